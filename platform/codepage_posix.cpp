#include "platform/codepage.h"
#include "platform/codepage_932.h"
#include "platform/unicode.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

const char* const kLegacy = "CP932";
const char* const kUtf16 =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// An iconv descriptor that closes itself; invalid when the C library has no
// converter for the legacy code page.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Valid()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Forgets any shift state left by an earlier, interrupted conversion.
  void Reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Converts as much as it can; the result and errno are those of iconv(3).
  std::size_t Convert(const char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
    return iconv(cd_, const_cast<char**>(&in), &inLeft, &out, &outLeft);
  }

 private:
  iconv_t cd_;
};

// Opening a descriptor loads a converter module, far too slow to repeat for every
// line of a large exchange file; each thread keeps its own because they hold state.
Iconv& Decoder() {
  thread_local Iconv decoder(kUtf16, kLegacy);
  return decoder;
}

Iconv& Encoder() {
  thread_local Iconv encoder(kLegacy, kUtf16);
  return encoder;
}

// Without a converter only ASCII survives; everything else is invalid input.
std::u16string AsciiOnly(std::string_view bytes) {
  std::u16string out(bytes.size(), kReplacementCharacter);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) out[i] = b;
  }
  return out;
}

// Every code-page character is one or two bytes and becomes one UTF-16 unit, and
// every invalid byte one U+FFFD, so the result never has more units than bytes.
std::u16string Decode(Iconv& decoder, std::string_view bytes) {
  std::u16string out(bytes.size(), u'\0');
  const char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  char* const begin = reinterpret_cast<char*>(out.data());
  char* cursor = begin;
  std::size_t outLeft = out.size() * sizeof(char16_t);
  decoder.Reset();
  while (inLeft > 0) {
    if (decoder.Convert(in, inLeft, cursor, outLeft) != static_cast<std::size_t>(-1)) break;
    if (errno != EILSEQ && errno != EINVAL) break;
    std::size_t used = (cursor - begin) / sizeof(char16_t);
    char16_t single = cp932::SingleByteUnit(static_cast<unsigned char>(*in));
    out[used] = single != 0 ? single : kReplacementCharacter;
    cursor += sizeof(char16_t);
    outLeft -= sizeof(char16_t);
    if (errno == EINVAL) break;  // a lead byte without its trail byte at the end
    ++in;
    --inLeft;
  }
  out.resize((cursor - begin) / sizeof(char16_t));
  return out;
}

// What the encoding table holds for each UTF-16 unit.
constexpr std::uint16_t kUnknown = 0;
constexpr std::uint16_t kUnmappable = 0xFFFF;

// Code-page bytes for one BMP character, or kUnmappable. Only characters that
// convert back to themselves count: the C library also maps look-alikes
// (U+00A5 to the backslash byte, U+301C to the full-width tilde), which the
// Windows conversion without best fit turns into "?" instead.
std::uint16_t ProbeCode(char16_t c) {
  if (unsigned char single = cp932::SingleByteFor(c)) return single;
  const char* in = reinterpret_cast<const char*>(&c);
  std::size_t inLeft = sizeof c;
  char bytes[8];
  char* out = bytes;
  std::size_t outLeft = sizeof bytes;
  Iconv& encoder = Encoder();
  if (!encoder.Valid()) return kUnmappable;
  encoder.Reset();
  if (encoder.Convert(in, inLeft, out, outLeft) == static_cast<std::size_t>(-1)) return kUnmappable;
  std::string_view encoded(bytes, out - bytes);
  if (encoded.empty() || encoded.size() > 2) return kUnmappable;
  if (Decode(Decoder(), encoded) != std::u16string_view(&c, 1)) return kUnmappable;
  auto first = static_cast<unsigned char>(encoded[0]);
  if (encoded.size() == 1) return first;
  return static_cast<std::uint16_t>(first << 8 | static_cast<unsigned char>(encoded[1]));
}

// Per-thread table from UTF-16 unit to code-page bytes, filled on first use of
// each character: one table lookup per character instead of an iconv call.
std::uint16_t CodeFor(char16_t c) {
  thread_local std::vector<std::uint16_t> table(0x10000, kUnknown);
  std::uint16_t& code = table[c];
  if (code == kUnknown) code = ProbeCode(c);
  return code;
}

void AppendCode(std::string& out, std::uint16_t code) {
  if (code == kUnmappable) {
    out += '?';
    return;
  }
  if (code > 0xFF) out += static_cast<char>(code >> 8);
  out += static_cast<char>(code & 0xFF);
}

}  // namespace

std::u16string LegacyToUtf16(std::string_view bytes) {
  if (IsAscii(bytes)) return std::u16string(bytes.begin(), bytes.end());
  Iconv& decoder = Decoder();
  if (!decoder.Valid()) return AsciiOnly(bytes);
  return Decode(decoder, bytes);
}

std::string Utf16ToLegacy(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (IsSurrogate(u)) {
      // Nothing beyond the BMP is in the code page: a pair is one character, one "?".
      if (SurrogatePairAt(text, i)) ++i;
      out += '?';
    } else {
      AppendCode(out, CodeFor(u));
    }
  }
  return out;
}

}  // namespace platform
