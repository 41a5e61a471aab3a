// The construction's settings as the dialog holds them.
#pragma once

#include "app/dialog_model.h"
#include "dimension/Dimension.h"

namespace app {

// Reads every setting once from d: selections and checked states as they are, edit
// texts through StrToFloatZero (text that is not a number gives 0), prefix and
// suffix as typed.
dimension::DimSettings ReadDimSettings(const DialogModel& d);

// The chain's own settings: the overall dimension's check box, and its row
// spacing through StrToFloatZero.
dimension::ChainSettings ReadChainSettings(const DialogModel& d);

}  // namespace app
