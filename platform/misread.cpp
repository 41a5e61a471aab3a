#include "platform/misread.h"

#include "platform/codepage.h"
#include "platform/codepage_932.h"
#include "platform/unicode.h"

namespace platform {

namespace {

// How many bytes from p form a well-formed UTF-8 sequence (its full length), or,
// where they do not, how many form its maximal ill-formed subpart (at least one):
// the part that Utf8ToUtf16 turns into one U+FFFD.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t p, bool& valid) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = at(p);
  valid = true;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    valid = false;
    return 1;
  }
  for (std::size_t k = 1; k < length; ++k) {
    const bool inRange = p + k < bytes.size() && at(p + k) >= (k == 1 ? low : 0x80) &&
                         at(p + k) <= (k == 1 ? high : 0xBF);
    if (!inRange) {
      valid = false;
      return k;
    }
  }
  return length;
}

void Add(std::vector<MisreadBytes>& runs, std::size_t offset, std::size_t length, char16_t stored) {
  if (!runs.empty() && runs.back().offset + runs.back().length == offset) {
    runs.back().length += length;
    runs.back().stored += stored;
    return;
  }
  runs.push_back({offset, length, std::u16string(1, stored)});
}

}  // namespace

std::vector<MisreadBytes> MisreadIn(std::string_view bytes, std::u16string_view decoded, bool utf8) {
  std::vector<MisreadBytes> runs;
  if (utf8) {
    for (std::size_t p = 0; p < bytes.size();) {
      bool valid = true;
      const std::size_t n = Utf8Sequence(bytes, p, valid);
      if (!valid) Add(runs, p, n, kReplacementCharacter);
      p += n;
    }
    return runs;
  }
  // Code page 932 decodes a character at a time: a single byte (ASCII, half-width
  // katakana, the five bytes of its own) or a lead byte with its trail byte is one
  // unit; a byte that starts no character is one unit on its own.
  std::size_t p = 0;
  for (char16_t u : decoded) {
    if (p >= bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[p]);
    if (u == kReplacementCharacter || (u >= 0x80 && cp932::SingleByteFor(u) == b && b != 0)) {
      Add(runs, p, 1, u);
      ++p;
    } else {
      p += (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) ? 1 : 2;
    }
  }
  return runs;
}

TextLoss LostIn(std::u16string_view text, bool utf8) {
  TextLoss loss;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u < 0x80) continue;
    const bool pair = SurrogatePairAt(text, i);
    bool lost = false;
    if (utf8) {
      lost = IsSurrogate(u) && !pair;
    } else {
      // One character converted alone, as the whole text converts it: the code
      // page's conversion keeps no state from one character to the next.
      lost = Utf16ToLegacy(text.substr(i, pair ? 2 : 1)) == "?";
    }
    if (lost) {
      if (loss.count++ == 0) loss.first = i;
    }
    if (pair) ++i;
  }
  return loss;
}

}  // namespace platform
