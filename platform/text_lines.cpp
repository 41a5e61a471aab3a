#include "platform/text_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/codepage.h"
#include "platform/unicode.h"

namespace platform {

namespace {

std::size_t MarkLength(TextEncoding e) {
  switch (e) {
    case TextEncoding::Utf8:
      return kUtf8Mark.size();
    case TextEncoding::Utf16LE:
      return kUtf16LEMark.size();
    case TextEncoding::Utf16BE:
      return kUtf16BEMark.size();
    case TextEncoding::Legacy:
      break;
  }
  return 0;
}

// The first CR or LF among the code units from pos on (size when none).
template <class UnitAt>
std::size_t FindBreak(std::size_t pos, std::size_t size, UnitAt unitAt) {
  while (pos < size && unitAt(pos) != u'\r' && unitAt(pos) != u'\n') ++pos;
  return pos;
}

// Whether a line whose break was searched up to end (size when none was found) is
// whole: it is unless the text goes on after size and either no break was found or
// the break is a CR whose LF may be the next unit.
template <class UnitAt>
bool LineIsWhole(std::size_t end, std::size_t size, bool final, UnitAt unitAt) {
  if (final) return true;
  return end < size && (end + 1 < size || unitAt(end) != u'\r');
}

// Where the line whose break is at end continues: past CR LF, a lone CR or LF.
template <class UnitAt>
std::size_t AfterBreak(std::size_t end, std::size_t size, UnitAt unitAt) {
  if (end >= size) return end;
  bool crlf = unitAt(end) == u'\r' && end + 1 < size && unitAt(end + 1) == u'\n';
  return end + (crlf ? 2 : 1);
}

// Widens a pure ASCII line: one loop, which the compiler vectorizes.
void WidenAscii(std::string_view bytes, std::u16string& line) {
  line.resize(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) line[i] = static_cast<unsigned char>(bytes[i]);
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }

// The first CR or LF at or after pos (bytes.size() when none), and in ascii whether
// every byte before it is below 0x80. Eight bytes are tested at a time for one
// below 0x0E, which finds CR and LF (and the odd tab, checked and passed over) in a
// single pass over the line.
std::size_t FindLineEnd(std::string_view bytes, std::size_t pos, bool& ascii) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x8080808080808080ull;
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = pos;
  std::uint64_t seen = 0;  // the bytes passed, ORed together
  if constexpr (std::endian::native == std::endian::little) {
    while (size - i >= 8) {
      std::uint64_t w;
      std::memcpy(&w, data + i, 8);
      // Exact for the lowest byte below 0x0E, which is the one used.
      std::uint64_t low = (w - kOnes * 0x0E) & ~w & kHigh;
      if (low == 0) {
        seen |= w;
        i += 8;
        continue;
      }
      int k = std::countr_zero(low) / 8;
      seen |= w & ((std::uint64_t{1} << (8 * k)) - 1);
      i += static_cast<std::size_t>(k);
      if (IsBreak(data[i])) break;
      seen |= static_cast<unsigned char>(data[i++]);
    }
  }
  for (; i < size && !IsBreak(data[i]); ++i) seen |= static_cast<unsigned char>(data[i]);
  ascii = (seen & kHigh) == 0;
  return i;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return TextEncoding::Utf8;
  if (bytes.starts_with(kUtf16LEMark)) return TextEncoding::Utf16LE;
  if (bytes.starts_with(kUtf16BEMark)) return TextEncoding::Utf16BE;
  return TextEncoding::Legacy;
}

TextLineReader::TextLineReader(std::string_view bytes) : bytes_(bytes) { Start(); }

TextLineReader::TextLineReader(ByteSource& source, std::size_t blockSize)
    : source_(&source), blockSize_(std::max<std::size_t>(blockSize, 1)), final_(false) {
  while (!final_ && bytes_.size() < kUtf8Mark.size()) Refill();
  Start();
}

void TextLineReader::Start() {
  encoding_ = DetectEncoding(bytes_);
  pos_ = MarkLength(encoding_);
}

bool TextLineReader::Restart() {
  if (!whole_ || !final_ || failed_) return false;
  pos_ = MarkLength(encoding_);
  return true;
}

// The buffer holds two blocks, so that the read after a short first one finds room
// without moving anything: a text that one read took whole stays whole (Restart).
// Its bytes are left uninitialised: a small file touches only the pages it fills.
void TextLineReader::Refill() {
  if (final_) return;
  std::size_t have = bytes_.size();
  if (capacity_ - have < blockSize_) {
    if (pos_ > 0) {
      have -= pos_;
      std::memmove(buffer_.get(), buffer_.get() + pos_, have);
      pos_ = 0;
      whole_ = false;
    }
    // A line longer than the buffer: grow by half, so that a long line is copied a
    // bounded number of times in all.
    if (capacity_ - have < blockSize_) {
      const std::size_t capacity = std::max(have + 2 * blockSize_, capacity_ + capacity_ / 2);
      std::unique_ptr<char[]> wider(new char[capacity]);
      if (have > 0) std::memcpy(wider.get(), buffer_.get(), have);
      buffer_ = std::move(wider);
      capacity_ = capacity;
    }
  }
  std::size_t got = 0;
  if (!source_->Read(buffer_.get() + have, std::min(blockSize_, capacity_ - have), got)) {
    failed_ = final_ = true;
    bytes_ = {};
    pos_ = 0;
    return;
  }
  final_ = got == 0;
  bytes_ = std::string_view(buffer_.get(), have + got);
}

bool TextLineReader::Next(std::u16string& line) {
  std::string_view ascii;
  LineForm form = NextLine(ascii, line);
  if (form == LineForm::Ascii) WidenAscii(ascii, line);
  return form != LineForm::End;
}

TextLineReader::LineForm TextLineReader::NextLine(std::string_view& ascii, std::u16string& line) {
  bool utf16 = encoding_ == TextEncoding::Utf16LE || encoding_ == TextEncoding::Utf16BE;
  lineBytes_ = {};
  LineForm form = utf16 ? (NextUtf16(line) ? LineForm::Decoded : LineForm::End)
                        : NextBytes(ascii, line);
  if (form == LineForm::End) line.clear();
  return form;
}

// UTF-8 and the legacy code page (932) never use CR or LF inside a multi-byte
// character, so the lines can be cut on bytes before decoding; and both read ASCII
// bytes as the same characters.
TextLineReader::LineForm TextLineReader::NextBytes(std::string_view& ascii, std::u16string& line) {
  auto byteAt = [this](std::size_t i) -> char16_t { return static_cast<unsigned char>(bytes_[i]); };
  bool isAscii = true;
  std::size_t scan = pos_;
  std::size_t end = 0;
  for (;;) {
    if (pos_ >= bytes_.size() && final_) return LineForm::End;
    bool partAscii = false;
    end = FindLineEnd(bytes_, scan, partAscii);
    isAscii = isAscii && partAscii;
    if (LineIsWhole(end, bytes_.size(), final_, byteAt)) break;
    // The searched part of the line is not searched again: only the new bytes are.
    std::size_t searched = end - pos_;
    Refill();
    scan = pos_ + searched;
  }
  std::string_view raw = bytes_.substr(pos_, end - pos_);
  lineBytes_ = raw;
  pos_ = AfterBreak(end, bytes_.size(), byteAt);
  if (isAscii) {
    ascii = raw;
    return LineForm::Ascii;
  }
  line = encoding_ == TextEncoding::Utf8 ? Utf8ToUtf16(raw) : LegacyToUtf16(raw);
  return LineForm::Decoded;
}

// Code units are taken as they stand, lone surrogates included; an odd last byte
// counts as one more unit, U+FFFD. Until the text's end, an odd byte waits for its
// partner.
bool TextLineReader::NextUtf16(std::u16string& line) {
  bool big = encoding_ == TextEncoding::Utf16BE;
  auto unitAt = [this, big](std::size_t i) -> char16_t {
    if (2 * i + 1 >= bytes_.size()) return kReplacementCharacter;
    auto b0 = static_cast<unsigned char>(bytes_[2 * i]);
    auto b1 = static_cast<unsigned char>(bytes_[2 * i + 1]);
    return static_cast<char16_t>(big ? (b0 << 8) | b1 : (b1 << 8) | b0);
  };
  std::size_t scan = pos_ / 2;
  std::size_t end = 0, units = 0;
  for (;;) {
    units = final_ ? (bytes_.size() + 1) / 2 : bytes_.size() / 2;
    if (pos_ / 2 >= units && final_) return false;
    end = FindBreak(scan, units, unitAt);
    if (LineIsWhole(end, units, final_, unitAt)) break;
    std::size_t searched = end - pos_ / 2;
    Refill();
    scan = pos_ / 2 + searched;
  }
  std::size_t unitPos = pos_ / 2;
  line.resize(end - unitPos);
  for (std::size_t i = unitPos; i < end; ++i) line[i - unitPos] = unitAt(i);
  pos_ = 2 * AfterBreak(end, units, unitAt);
  return true;
}

std::string_view TextLineReader::NextLines() {
  std::size_t searched = pos_;  // no break lies in bytes_ from pos_ to here
  for (;;) {
    if (final_) {
      std::string_view rest = bytes_.substr(std::min(pos_, bytes_.size()));
      pos_ = bytes_.size();
      return rest;
    }
    std::size_t last = bytes_.size();
    while (last > searched && !IsBreak(bytes_[last - 1])) --last;
    if (last > searched) {
      std::string_view lines = bytes_.substr(pos_, last - pos_);
      pos_ = last;
      return lines;
    }
    std::size_t offset = bytes_.size() - pos_;
    Refill();
    searched = pos_ + offset;
  }
}

}  // namespace platform
