// Setting controls by name in tests, the way the headless script does.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "app/dialog_design.h"
#include "app/dialog_model.h"
#include "app/headless/scripted_dialog.h"

namespace app_test {

struct Setting {
  std::string_view control;  // "Edit1", "ComboBox3", ...
  std::u16string_view value;  // edit text, or a decimal index / 0 or 1
};

inline int SmallInt(std::u16string_view v) {
  int sign = 1, n = 0;
  if (!v.empty() && v[0] == u'-') sign = -1, v.remove_prefix(1);
  for (char16_t ch : v) n = n * 10 + (ch - u'0');
  return sign * n;
}

inline void Apply(app::DialogModel& d, const Setting& s) {
  const app::ControlDesign* c = app::FindControl(s.control);
  if (!c) throw std::invalid_argument(std::string(s.control));
  switch (c->kind) {
    case app::ControlKind::Edit:
      d.SetText(c->id, std::u16string(s.value));
      break;
    case app::ControlKind::CheckBox:
      d.SetChecked(c->id, SmallInt(s.value) != 0);
      break;
    default:
      d.SetItemIndex(c->id, SmallInt(s.value));
  }
}

// A headless dialog whose visible lines are collected in a string.
struct Dialog {
  std::ostringstream out;
  app::headless::ScriptedDialog model{out};
  // Fills the text-style list with n items, as FormShow does from the exchange state.
  void AddStyles(int n = 11) {
    for (int i = 0; i < n; ++i) model.AddStyleItem(u"style");
  }
};

}  // namespace app_test
