#include "platform/codepage.h"
#include "platform/codepage_932.h"
#include "platform/unicode.h"

#include <windows.h>

#include <climits>
#include <string>

namespace platform {

namespace {

// With the system-wide UTF-8 option the ANSI code page is UTF-8, which the code
// page functions refuse to combine with a default character; our own UTF-8
// converters take over (a lone surrogate then becomes U+FFFD, not "?").
bool AnsiIsUtf8() { return GetACP() == CP_UTF8; }

// The whole text in one call; false when any byte sequence is invalid.
bool DecodeStrict(std::string_view bytes, std::u16string& out) {
  if (bytes.size() > INT_MAX) return false;
  int size = static_cast<int>(bytes.size());
  int units = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (units == 0) return false;
  out.resize(units);
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size,
                             reinterpret_cast<wchar_t*>(out.data()), units) == units;
}

// Character by character: the shortest valid sequence at each position wins
// (one byte, then a lead byte with its trail byte, and so on); a byte that starts
// none becomes U+FFFD, but for the single bytes that code page 932 reads as
// characters of their own without the strict flag. Without MB_ERR_INVALID_CHARS
// Windows would put its own default character everywhere else.
std::u16string DecodeLenient(std::string_view bytes) {
  const bool is932 = GetACP() == 932;
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    wchar_t units[4];
    int count = 0;
    std::size_t length = 1;
    for (; length <= 4 && pos + length <= bytes.size(); ++length) {
      count = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data() + pos,
                                  static_cast<int>(length), units, 4);
      if (count > 0) break;
    }
    if (count > 0) {
      out.append(units, units + count);
      pos += length;
    } else {
      char16_t single = is932 ? cp932::SingleByteUnit(static_cast<unsigned char>(bytes[pos])) : 0;
      out += single != 0 ? single : kReplacementCharacter;
      ++pos;
    }
  }
  return out;
}

// Lone surrogates become "?" before the conversion sees them. In a code page of
// at most two bytes a character (932 among them) nothing beyond the BMP exists,
// so a surrogate pair also becomes a single "?", as on other systems.
std::wstring PrepareForCodePage(std::u16string_view text) {
  CPINFO info{};
  bool bmpOnly = GetCPInfo(CP_ACP, &info) && info.MaxCharSize <= 2;
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    bool pair = SurrogatePairAt(text, i);
    if (pair && !bmpOnly) {
      wide += static_cast<wchar_t>(u);
      wide += static_cast<wchar_t>(text[++i]);
    } else if (IsSurrogate(u)) {
      if (pair) ++i;
      wide += L'?';
    } else {
      wide += static_cast<wchar_t>(u);
    }
  }
  return wide;
}

// Some code pages (GB18030 among them) reject the no-best-fit flag and a default
// character; they get the plain conversion.
std::string Encode(const std::wstring& wide) {
  if (wide.empty() || wide.size() > INT_MAX / 4) return {};
  int size = static_cast<int>(wide.size());
  DWORD flags = WC_NO_BEST_FIT_CHARS;
  const char* defaultChar = "?";
  int bytes = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, defaultChar, nullptr);
  if (bytes == 0) {
    flags = 0;
    defaultChar = nullptr;
    bytes = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr, nullptr);
  }
  if (bytes == 0) return std::string(wide.size(), '?');
  std::string out(bytes, '\0');
  WideCharToMultiByte(CP_ACP, flags, wide.data(), size, out.data(), bytes, defaultChar, nullptr);
  return out;
}

}  // namespace

std::u16string LegacyToUtf16(std::string_view bytes) {
  if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  if (AnsiIsUtf8()) return Utf8ToUtf16(bytes);
  std::u16string out;
  if (DecodeStrict(bytes, out)) return out;
  return DecodeLenient(bytes);
}

std::string Utf16ToLegacy(std::u16string_view text) {
  if (AnsiIsUtf8()) return Utf16ToUtf8(text);
  return Encode(PrepareForCodePage(text));
}

}  // namespace platform
