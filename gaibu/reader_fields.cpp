// The field splitter of the reader: one line of the host's file cut into fields by
// the host's rules (reader_fields.h), for the reading pass and the sizing pass.
#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "gaibu/reader_fields.h"
#include "myfunc/float_parse.h"
#include "myfunc/int_text.h"

namespace gaibu {

// The reference splitter: the host's rule read one character at a time, as plainly
// as it can be written. The other splitters here (SplitInPlace, LineShape::Key and
// LineShape::Count) are shortcuts for the common lines, each of which must give the
// fields, the N and the key this one gives, for any line it accepts;
// tests/support/splitters.h holds them to it, in the unit tests and the reader's
// fuzz target.
//
// Kept characters are copied one by one into text_, which holds a whole line: the
// fields of a host line are short, so a call per run would cost more than the copy.
template <class Unit>
void LineFields::SplitUnits(const Unit* p, const Unit* end) {
  const auto size = static_cast<std::size_t>(end - p);
  if (text_.size() < size) text_.resize(size);
  bytes_ = nullptr;
  char16_t* text = text_.data();
  std::size_t len = 0;
  int cur = 0;
  begin_[0] = 0;
  while (p < end) {
    char16_t c = static_cast<std::make_unsigned_t<Unit>>(*p++);
    if (c > u' ' && c != u'"' && c != u'=') {
      text[len++] = c;
    } else if (c == u'=') {  // kept in the field; ends the splitting
      text[len++] = c;
      break;
    } else if (c == u'"') {
      break;
    } else if ((c == u' ' || c == u'\t') && len > begin_[cur]) {
      end_[cur] = len;
      // The 400th field ends at its separator; what follows is never seen.
      if (cur + 1 == kMaxFields) {
        n_ = kMaxFields;
        return;
      }
      begin_[++cur] = len;
    }
  }
  // After the first '"' or '=': blanks kept, control characters dropped.
  for (; p < end; ++p) {
    char16_t c = static_cast<std::make_unsigned_t<Unit>>(*p);
    text[len] = c;
    len += c >= u' ';
  }
  end_[cur] = len;
  n_ = cur + 1;
}

// Both widths stand here for the tests' way in (TJGdataAccess::Splitters), which
// splits bytes by the reference alone.
template void LineFields::SplitUnits(const char*, const char*);
template void LineFields::SplitUnits(const char16_t*, const char16_t*);

namespace {

// The bytes of a line sixteen at a time, each byte's class a bit of a mask (bit j
// for byte j): SSE2, which every x86-64 processor has, both builds being x86-64.
constexpr std::size_t kChunk = 16;

// The 16 bytes of s (size bytes) from i on; bytes past the end read as blanks, and
// none past it is touched.
__m128i LoadChunk(const char* s, std::size_t i, std::size_t size) {
  if (size - i >= kChunk) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
  alignas(16) char padded[kChunk];
  std::memset(padded, ' ', kChunk);
  std::memcpy(padded, s + i, size - i);
  return _mm_load_si128(reinterpret_cast<const __m128i*>(padded));
}

unsigned Mask(__m128i bytes) { return static_cast<unsigned>(_mm_movemask_epi8(bytes)); }

unsigned Equal(__m128i v, char c) { return Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))); }

// Bytes above the blank other than '"' and '=': the characters of a field (every
// byte of a multi-byte character among them).
unsigned FieldBytes(__m128i v) {
  const __m128i blank = _mm_set1_epi8(' ');
  const unsigned atMostBlank = Mask(_mm_cmpeq_epi8(_mm_min_epu8(v, blank), v));
  return ~(atMostBlank | Equal(v, '"') | Equal(v, '=')) & 0xFFFF;
}

int Bits(unsigned mask) {
  mask = mask - ((mask >> 1) & 0x5555);
  mask = (mask & 0x3333) + ((mask >> 2) & 0x3333);
  mask = (mask + (mask >> 4)) & 0x0F0F;
  return static_cast<int>((mask + (mask >> 8)) & 0x1F);
}

// Where a scan of a line's chunks ended: at the line's end (or, when asked for, at
// a CR or LF), at a '"' or '=', which end the splitting, or at any other byte below
// the blank but a tab.
struct ScanEnd {
  enum Kind { End, Stop, Other } kind = End;
  std::size_t at = 0;
};

// A host's line of numbers is fields and blanks alone: its fields begin and end
// where the class of a byte changes, found sixteen bytes at a time from byte from
// of s. take(i, first, past) is handed, for the chunk at byte i, the bytes where a
// field begins and those where one has just ended (bit j: byte i + j); it returns
// false to stop (the scan then ends as Other at i). The scan ends at the first byte
// that is neither a field's nor a blank or tab; kToBreak makes a CR or LF the
// line's end. carry tells at the line's end whether the line ends in a field.
template <bool kToBreak, class Take>
ScanEnd ScanFields(const char* s, std::size_t size, std::size_t from, Take&& take,
                   unsigned& carry) {
  carry = 0;  // the last byte of the previous chunk belongs to a field
  for (std::size_t i = from; i < size; i += kChunk) {
    const std::size_t n = std::min(kChunk, size - i);
    const __m128i v = LoadChunk(s, i, size);
    const unsigned field = FieldBytes(v);
    const unsigned special = ~(field | Equal(v, ' ') | Equal(v, '\t')) & 0xFFFF;
    const unsigned before = ((field << 1) | carry) & 0xFFFF;
    unsigned inLine = n == kChunk ? 0xFFFFu : (1u << n) - 1;
    if constexpr (!kToBreak) {
      if (special != 0) return {ScanEnd::Other, i};
    } else if (special != 0) {
      const int k = std::countr_zero(special);  // bytes past the end are blanks
      inLine = (1u << k) - 1;
      if (!take(i, field & ~before & inLine, ~field & before & inLine)) return {ScanEnd::Other, i};
      const char c = s[i + static_cast<std::size_t>(k)];
      const ScanEnd::Kind kind = c == '\r' || c == '\n'   ? ScanEnd::End
                                 : c == '"' || c == '=' ? ScanEnd::Stop
                                                        : ScanEnd::Other;
      return {kind, i + static_cast<std::size_t>(k)};
    }
    if (!take(i, field & ~before & inLine, ~field & before & inLine)) return {ScanEnd::Other, i};
    carry = (field >> (n - 1)) & 1;
  }
  return {ScanEnd::End, size};
}

// The first CR or LF at or after pos, or the end of the bytes.
std::size_t BreakAt(std::string_view bytes, std::size_t pos) {
  const std::size_t size = bytes.size();
  for (; pos < size; pos += kChunk) {
    const __m128i v = LoadChunk(bytes.data(), pos, size);
    const unsigned lineBreak = Equal(v, '\n') | Equal(v, '\r');
    if (lineBreak != 0) return std::min(size, pos + static_cast<std::size_t>(std::countr_zero(lineBreak)));
  }
  return size;
}

}  // namespace

// Must agree with SplitUnits, the reference, on every line it accepts. Each end
// closes a field and opens the next, so N is one more than the ends; a line ending
// in a field closes it at its end. Any other byte ('"', '=', a control character),
// or more than 400 fields, leaves the line to SplitUnits: few lines of a host's file
// have one (a text, a file name), and their copy costs the read nothing measurable.
bool LineFields::SplitInPlace(std::string_view ascii) {
  const std::size_t size = ascii.size();
  std::size_t starts = 0, ends = 0;
  unsigned carry = 0;
  const ScanEnd end = ScanFields<false>(
      ascii.data(), size, 0,
      [&](std::size_t i, unsigned first, unsigned past) {
        if (starts + kChunk > kMaxFields && starts + static_cast<std::size_t>(Bits(first)) > kMaxFields)
          return false;
        for (; first != 0; first &= first - 1) begin_[starts++] = i + std::countr_zero(first);
        for (; past != 0; past &= past - 1) end_[ends++] = i + std::countr_zero(past);
        return true;
      },
      carry);
  if (end.kind != ScanEnd::End) return false;
  if (ends == kMaxFields) {
    n_ = kMaxFields;
  } else {
    if (carry == 0) begin_[ends] = size;  // the empty field after the last blank
    end_[ends] = size;
    n_ = static_cast<int>(ends) + 1;
  }
  bytes_ = ascii.data();
  if (text_.size() < size) text_.resize(size);
  return true;
}

// Must agree with LineFields::SplitUnits, the reference, on field 0 of every line.
// Field 0 by the bytes as they stand: after the blanks and tabs, the bytes up to the
// first that is none of a field's. Where that byte is a '"', a '=' or a control
// character other than CR and LF, the field would not end there: the line is split.
std::string_view LineShape::Key() const {
  if (keyBegin_ == kUnknown) {
    const std::size_t size = run_.size();
    std::size_t i = pos_;
    while (i < size && (run_[i] == ' ' || run_[i] == '\t')) ++i;
    keyBegin_ = i;
    while (i < size && IsFieldByte(run_[i])) ++i;
    keyEnd_ = i;
    const char c = i < size ? run_[i] : '\n';
    if (c == '\r' || c == '\n') {
      if (keyEnd_ == keyBegin_) {  // blanks alone: one empty field
        n_ = 1;
        end_ = i;
      }
    } else if (c != ' ' && c != '\t') {
      SplitWhole();
    }
  }
  return n_ >= 0 && !own_.empty() ? std::string_view(own_)
                                  : run_.substr(keyBegin_, keyEnd_ - keyBegin_);
}

// Must agree with LineFields::SplitUnits, the reference, on N of every line.
// N by the split's word scan: one more than the ends of fields, up to the line's
// break or to a '"' or '=' after the first field (the field being filled is then
// the last). A control character, or more than 400 fields, splits the line whole.
int LineShape::Count() const {
  if (n_ >= 0) return n_;
  std::size_t ends = 0;
  unsigned carry = 0;
  const ScanEnd end = ScanFields<true>(
      run_.data(), run_.size(), pos_,
      [&](std::size_t, unsigned, unsigned past) {
        ends += static_cast<std::size_t>(Bits(past));
        return true;
      },
      carry);
  if (end.kind == ScanEnd::Other || (end.kind == ScanEnd::Stop && ends == 0) ||
      ends >= LineFields::kMaxFields) {
    end_ = end.kind == ScanEnd::End ? end.at : BreakAt(run_, end.at);
    SplitWhole();
    return n_;
  }
  n_ = static_cast<int>(ends) + 1;
  end_ = end.kind == ScanEnd::End ? end.at : BreakAt(run_, end.at);
  return n_;
}

std::size_t LineShape::End() const {
  if (end_ == kUnknown) end_ = BreakAt(run_, keyEnd_ != kUnknown ? keyEnd_ : pos_);
  return end_;
}

void LineShape::SplitWhole() const {
  if (end_ == kUnknown) end_ = BreakAt(run_, pos_);
  fields_.Split(run_.substr(pos_, end_ - pos_));
  n_ = fields_.Count();
  const std::u16string_view key = fields_.Field(0);
  own_.assign(key.begin(), key.end());  // characters of bytes: each below 0x100
  if (own_.empty()) {  // an empty first field: the line's own bytes hold it as well
    keyBegin_ = keyEnd_ = pos_;
  } else {
    keyBegin_ = keyEnd_ = 0;
  }
}

void LineFields::Split(std::u16string_view s) { SplitUnits(s.data(), s.data() + s.size()); }

// The split only ever drops characters, so it can write each kept one over the
// line's own buffer, at or before the place it was read from.
void LineFields::Take(std::u16string& line) {
  text_.swap(line);
  SplitUnits(text_.data(), text_.data() + text_.size());
}

void LineFields::Split(std::string_view ascii) {
  if (!SplitInPlace(ascii)) SplitUnits(ascii.data(), ascii.data() + ascii.size());
}

// A field of bytes is widened where it will stand in text_; asking twice writes
// the same characters again, so views handed out before stay as they were.
std::u16string_view LineFields::Field(int k) const {
  if (k < 0 || k >= n_) return {};
  const std::size_t b = begin_[k], e = end_[k];
  if (bytes_ != nullptr) {
    for (std::size_t i = b; i < e; ++i) text_[i] = static_cast<unsigned char>(bytes_[i]);
  }
  return std::u16string_view(text_.data() + b, e - b);
}

double LineFields::F(int k) const {
  const double value =
      bytes_ == nullptr || k < 0 || k >= n_
          ? myfunc::detail::ParseFloatZero(Field(k))
          : myfunc::detail::ParseFloatZero(std::string_view(bytes_ + begin_[k], end_[k] - begin_[k]));
  if (reads_ != nullptr) [[unlikely]] NoteNumber(k, false, value == 0);
  return value;
}

int LineFields::I(int k) const {
  const int value =
      bytes_ == nullptr || k < 0 || k >= n_
          ? myfunc::detail::ParseIntZero(Field(k))
          : myfunc::detail::ParseIntZero(std::string_view(bytes_ + begin_[k], end_[k] - begin_[k]));
  if (reads_ != nullptr) [[unlikely]] NoteNumber(k, true, value == 0);
  return value;
}

// A 0 may stand for a text that is no number; the rows read no field the line lacks.
void LineFields::NoteNumber(int k, bool whole, bool zero) const {
  reads_->Read(k, false);
  if (!zero || k < 0 || k >= n_) return;
  const std::u16string_view text = Field(k);
  if (!(whole ? myfunc::detail::ReadsAsInteger(text) : myfunc::detail::ReadsAsNumber(text)))
    reads_->unread.push_back(UnreadNumber{k, whole});
}

}  // namespace gaibu
