// The child-window identifiers of the settings window. The end-to-end driver
// finds every control through them, so they are part of the window's face.
#pragma once

#include "app/dialog_design.h"

namespace app::win32 {

inline constexpr int kOkId = 1;        // Button1, the default button (IDOK)
inline constexpr int kCancelId = 2;    // Button2, the cancel button (IDCANCEL)
inline constexpr int kPanel1Id = 801;
inline constexpr int kPanel2Id = 802;
inline constexpr int kChainPanelId = 803;  // the chain settings, beside the designed window
inline constexpr int kChainGroupId = 903;  // the group box around them
inline constexpr int kPreviewId = 904;     // the preview; its window text is its message
inline constexpr int kMemoId = 901;
inline constexpr int kStatusId = 902;  // LabelM
inline constexpr int kFirstInputId = 1000;  // + ControlId, in tab order; a chain setting
                                            // (ControlDesign::chainOnly) in the chain panel
// A radio group is its group box (the input's id) and one button per item.
inline constexpr int kFirstRadioItemId = 1100;  // + ControlId * 10 + item

inline constexpr int InputId(ControlId c) { return kFirstInputId + static_cast<int>(c); }
// The panel that holds an input control.
inline int InputPanelId(ControlId c) {
  return DesignOf(c).chainOnly ? kChainPanelId : kPanel1Id;
}
inline constexpr int RadioItemId(ControlId c, int item) {
  return kFirstRadioItemId + static_cast<int>(c) * 10 + item;
}

// Class name of the main window, for FindWindow.
inline constexpr wchar_t kWindowClass[] = L"K482SettingsWindow";

// The message the window posts itself once shown, to draw its first preview then
// rather than before it shows.
inline constexpr unsigned kFirstPreviewMessage = 0x8000 + 1;  // WM_APP + 1

}  // namespace app::win32
