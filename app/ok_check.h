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

// What one run of the program draws: one dimension from four points, or a chain
// of dimensions on one line from a row of points.
enum class RunKind { Single, Chain };

// The first of the thirteen tests, in their fixed order, that the dialog's values
// fail; in a chain run, then the fourteenth (with the overall dimension checked,
// its spacing above 0) and the fifteenth (a choice for values that do not fit).
// nullopt when all pass. Edit values are StrToFloatZero of the text.
std::optional<OkCheckFailure> FirstFailedCheck(const DialogModel& d, RunKind kind = RunKind::Single);

}  // namespace app
