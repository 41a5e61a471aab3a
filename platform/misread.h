// Where the bytes of a line are not read as they stand: the runs of bytes that the
// decoding of codepage.h replaces, and what it stores in their place. A tool that
// writes texts needs to know when a file it reads holds such bytes, for the host
// draws what was stored, not what the bytes looked like in an editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Adjacent bytes of a line read other than as written, and the characters stored
// for them: U+FFFD for an invalid or truncated sequence (one for each such byte of
// code page 932, one for each maximal ill-formed subpart of UTF-8), U+0080 and
// U+F8F0 to U+F8F3 for the single bytes 0x80, 0xA0 and 0xFD to 0xFF of code page 932.
struct MisreadBytes {
  std::size_t offset = 0;  // of the first byte, from the line's first byte (0)
  std::size_t length = 0;
  std::u16string stored;
};

// The runs of bytes (a line without its break) that decoded does not hold as
// written; decoded is what Utf8ToUtf16 (utf8) or LegacyToUtf16 made of bytes.
std::vector<MisreadBytes> MisreadIn(std::string_view bytes, std::u16string_view decoded, bool utf8);

// The characters of a text that its conversion for a file does not keep: those
// Utf16ToLegacy writes as "?" (the code page has no form for them; a surrogate pair
// or a lone surrogate), or with utf8 those Utf16ToUtf8 writes as U+FFFD (lone
// surrogates). A "?" of the text itself is kept.
struct TextLoss {
  std::size_t count = 0;
  std::size_t first = std::u16string_view::npos;  // the first one's first code unit
};
TextLoss LostIn(std::u16string_view text, bool utf8);

}  // namespace platform
