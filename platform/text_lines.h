// Text files as the host and this tool write them: an optional byte-order mark
// chooses the encoding, and the bytes are handed out one decoded line at a time, so
// a large file is never held as a list of UTF-16 lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Encoding chosen by the mark: EF BB BF UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE;
// anything else is the legacy code page (see codepage.h).
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Legacy };

// The encoding that the first bytes of a file announce.
TextEncoding DetectEncoding(std::string_view bytes);

// Walks the lines of a file's bytes. Lines end at CR LF, a lone CR or a lone LF; a
// last line without a break counts, a break at the very end adds no empty line, and
// the mark is not part of the first line. Invalid bytes become U+FFFD (a truncated
// final UTF-16 byte too). The reader only views bytes: they must outlive it.
class TextLineReader {
 public:
  explicit TextLineReader(std::string_view bytes);

  TextEncoding Encoding() const { return encoding_; }

  // Decodes the next line into line (its old content replaced, its capacity reused).
  // False, with line emptied, when no line is left.
  bool Next(std::u16string& line);

  enum class LineForm { End, Ascii, Decoded };

  // The next line, without decoding where none is needed: a pure ASCII line of a
  // UTF-8 or legacy file comes back as its bytes in ascii (Ascii; each byte is one
  // character, and the view lives as long as the file's bytes); any other line is
  // decoded into line as Next does (Decoded). End, with line emptied, when no line
  // is left.
  LineForm NextLine(std::string_view& ascii, std::u16string& line);

 private:
  LineForm NextBytes(std::string_view& ascii, std::u16string& line);
  bool NextUtf16(std::u16string& line);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  TextEncoding encoding_ = TextEncoding::Legacy;
};

}  // namespace platform
