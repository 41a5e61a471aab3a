// The check that OK runs before the window may close for the construction.
#pragma once

#include <optional>
#include <string_view>

#include "app/dialog_model.h"

namespace app {

struct OkCheckFailure {
  std::u16string_view message;  // shown in a plain message box
  ControlId focus;              // where the keyboard focus goes
};

// The first of the thirteen tests, in their fixed order, that the dialog's values
// fail; nullopt when all pass. Edit values are StrToFloatZero of the text.
std::optional<OkCheckFailure> FirstFailedCheck(const DialogModel& d);

}  // namespace app
