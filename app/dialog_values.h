// The value half of the dialog model held in memory, starting from the designed
// content and following the controls' own selection rules. A model without real
// controls (the headless one) derives from it and adds the visible operations.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/dialog_model.h"

namespace app {

class DialogValues : public DialogModel {
 public:
  DialogValues();  // every control at its designed content, window at (0, 0)

  int ItemIndex(ControlId c) const override;
  void SetItemIndex(ControlId c, int index) override;
  std::u16string Text(ControlId c) const override;
  void SetText(ControlId c, const std::u16string& text) override;
  bool Checked(ControlId c) const override;
  void SetChecked(ControlId c, bool checked) override;
  void ClearStyleItems() override;
  void AddStyleItem(const std::u16string& item) override;
  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override { left_ = left; }
  void SetTop(int top) override { top_ = top; }

  // The items of the text-style list, as built.
  const std::vector<std::u16string>& StyleItems() const { return styleItems_; }

 private:
  struct Value {
    int itemIndex = -1;
    std::u16string text;
    bool checked = false;
  };
  int ItemCount(ControlId c) const;

  std::array<Value, kControlCount> values_;
  std::vector<std::u16string> styleItems_;
  int left_ = 0;
  int top_ = 0;
};

}  // namespace app
