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

  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

  // Decodes the next line into line (its old content replaced, its capacity reused).
  // False, with line emptied, when no line is left.
  bool Next(std::u16string& line);

 private:
  bool NextBytes(std::u16string& line);
  bool NextUtf16(std::u16string& line);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  TextEncoding encoding_ = TextEncoding::Legacy;
  std::size_t nextCr_ = kUnknown;  // where the next CR, LF lies (bytes_.size(): none)
  std::size_t nextLf_ = kUnknown;
};

}  // namespace platform
