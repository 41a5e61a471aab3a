// Conversions at the edges of the core: file bytes in the legacy code page or in
// UTF-8 to UTF-16 and back. The core itself only ever holds UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Legacy code page of files without a byte-order mark: code page 932 through
// iconv off Windows, the system ANSI code page (CP_ACP) on Windows. Invalid or
// truncated byte sequences become U+FFFD.
std::u16string LegacyToUtf16(std::string_view bytes);

// UTF-16 to the legacy code page. Characters it cannot hold, lone surrogates
// included, become "?", without best fit where the code page allows it; with the
// ANSI code page set to UTF-8 (Windows) everything is held and a lone surrogate
// becomes U+FFFD.
std::string Utf16ToLegacy(std::u16string_view text);

// UTF-8 to UTF-16; each maximal subpart of an ill-formed sequence (a truncated
// sequence once, any other invalid byte on its own) becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace platform
