// What the reader tells a listener of each line of a file it reads
// (TJGdata::SetReadListener): the lines read, ignored, in doubt, and those whose
// bytes it does not take as written. Reached through gaibu/JwwGaibu.h.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gaibu {

// Why the reader left a line alone (see ReadListener).
enum class IgnoredBecause {
  UnknownKey,    // its first field is no key the reader knows, and it does not have
                 // the four fields of a line
  TooFewFields,  // its key is known, but every form of that key needs more fields
  FieldCount,    // its key is known, but no form of that key has this many fields
};

// How many fields a form of a key takes, the key itself counted: min to max, max
// being the largest int when any number from min on will do.
struct FieldCountRange {
  int min = 0;
  int max = 0;
};

// A line the reader ignored. The views are valid during the call only.
struct IgnoredLine {
  long long number = 0;         // its line number, from 1, as an editor counts lines
  std::u16string_view text;     // the whole line as decoded
  IgnoredBecause reason = IgnoredBecause::UnknownKey;
  std::u16string_view key;      // its first field
  int fields = 0;               // its number of fields, the key counted
  bool emptyLastField = false;  // blanks at its end added an empty last field
  // The forms its key takes, in the reader's order; for an unknown key, the one of
  // a line of four fields.
  std::vector<FieldCountRange> forms;
};

// What became of the value a key carries in its own field ("lc2", "lg0", "hp3").
enum class ValueInKey {
  AsWritten,           // read as written, or the key carries none
  Missing,             // nothing follows the key ("lc", or "lc 2" with a blank): read as 0
  Unreadable,          // what follows is no value the key takes ("lcx"): read as 0
  OutOfRange,          // a value beyond what the key takes: read as 0 ("cc9"), or, for
                       // an indicated point, nothing stored ("hp0", "hp100")
  FirstCharacterOnly,  // the key takes one character of value, and more follow ("lg12"
                       // is layer group 1)
};

// A field a row read as a number that holds none: it was read as 0.
struct UnreadNumber {
  int field = 0;       // its index, the key's field being 0
  bool whole = false;  // the row takes a whole number there ("1.5" is none)
};

// A line a row of the reader took, which reads other than it may look. The views are
// valid during the call only.
struct DoubtfulLine {
  long long number = 0;      // its line number, from 1
  std::u16string_view text;  // the whole line as decoded
  // The key of the row that took it ("ch", "lc", "pt" ...); "" for four fields without
  // a key, read as a line.
  std::u16string_view key;
  std::vector<std::u16string_view> fields;  // its fields, field 0 first
  // How many fields the row read, field 0 counted: the fields after them are dropped
  // (those that hold something make the line doubtful; a blank at its end adds an
  // empty one, which is not).
  int fieldsRead = 0;
  bool lastReadIsText = false;  // the last field read is a text: a text's, a block's
                                // name, a layer's name
  std::vector<UnreadNumber> unreadNumbers;
  ValueInKey keyValue = ValueInKey::AsWritten;
  // The forms of the rows keyed by field 0, in the reader's order: for four fields read
  // as a line although field 0 is a key with other forms ("pt 1 2 3"); else empty.
  std::vector<FieldCountRange> keyForms;
};

// Bytes of a line that the reader does not take as written, and what it stores in
// their place: U+FFFD for an invalid or truncated sequence of the file's encoding
// (a code page 932 lead byte without its trail byte, a byte UTF-8 does not allow),
// U+0080 and U+F8F0 to U+F8F3 for the single bytes 0x80, 0xA0 and 0xFD to 0xFF of
// code page 932, nothing for a control character the fields drop (any but a tab
// before the first '"' or '=', any after it).
struct BytesReadOtherwise {
  std::size_t offset = 0;  // of the first byte, from the line's first byte (0); in a
                           // UTF-16 file, two bytes a code unit
  std::size_t length = 0;  // bytes
  std::u16string stored;   // empty: dropped
};

// A line with bytes read otherwise. The view is valid during the call only.
struct MisreadLine {
  long long number = 0;      // its line number, from 1
  std::u16string_view text;  // the whole line as decoded
  std::vector<BytesReadOtherwise> bytes;  // in the order they stand
};

// Told by the reader what it made of each line of a file (TJGdata::SetReadListener).
// Lines that hold nothing (empty, blanks or control characters only, a lone '"') are
// told as neither.
// The calls must not throw; std::bad_alloc counts as memory running out.
class ReadListener {
 public:
  virtual ~ReadListener() = default;
  // The line of that number (from 1) was acted on by the reader's row for key:
  // "lc", "cn$", "hp", "ci" ...; "" for four fields without a key (a line, or the
  // line of a dimension).
  virtual void LineRead(long long number, std::u16string_view key) = 0;
  // A line no row of the reader takes: it changes nothing.
  virtual void LineIgnored(const IgnoredLine& line) = 0;
  // A line just told to LineRead that the reader may not have read as its writer
  // meant: fields after those its row reads hold something (a text whose '"' was
  // forgotten keeps its first word alone), a field read as a number holds none, or
  // the value a key carries is missing or beyond it (see DoubtfulLine). A line a host
  // writes is never told here.
  virtual void LineDoubtful(const DoubtfulLine& line) { (void)line; }
  // Any line, held or not, some of whose bytes the reader does not take as written
  // (see BytesReadOtherwise); told after the calls above for that line. A line a host
  // or this library's writer writes is never told here.
  virtual void LineMisread(const MisreadLine& line) { (void)line; }
};

}  // namespace gaibu
