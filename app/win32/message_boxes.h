// The two modal boxes the run flow shows: the OK check's message and the
// construction's confirmation. Both have a single OK button.
#pragma once

#include <windows.h>

#include <string>

namespace app::win32 {

// A plain box captioned with the application title, owned by owner (none: nullptr).
void ShowPlainBox(HWND owner, const std::u16string& text);

// The confirmation box: caption "確認", question icon, centred on the screen that
// holds owner, or on the primary screen when owner is nullptr (quick mode, where no
// window exists; the box then comes to the front by itself).
void ShowConfirmBox(HWND owner, const std::u16string& text);

}  // namespace app::win32
