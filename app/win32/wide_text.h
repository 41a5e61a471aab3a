// The core's UTF-16 text as the wide strings the Win32 calls take: on Windows
// wchar_t is one UTF-16 code unit, so the units pass over unchanged.
#pragma once

#include <string>
#include <string_view>

namespace app::win32 {

inline std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

}  // namespace app::win32
