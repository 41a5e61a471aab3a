// Text files as the host and this tool write them: an optional byte-order mark
// chooses the encoding, and the bytes are handed out one line at a time, so a
// large file is never held whole, neither as bytes nor as a list of UTF-16 lines.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Encoding chosen by the mark: EF BB BF UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE;
// anything else is the legacy code page (see codepage.h).
enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Legacy };

// The encoding that the first bytes of a file announce.
TextEncoding DetectEncoding(std::string_view bytes);

// Where the bytes of a text come from when they are not in memory whole: a file
// read from its start (see files.h), or a test's bytes cut into small blocks.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads the next bytes into buffer, at most size of them, and sets got to their
  // number: 0 only at the end of the text. False when the bytes cannot be read.
  virtual bool Read(char* buffer, std::size_t size, std::size_t& got) = 0;
  // Back to the text's first byte; false when it cannot be read again.
  virtual bool Rewind() = 0;
};

// Walks the lines of a text. Lines end at CR LF, a lone CR or a lone LF; a last
// line without a break counts, a break at the very end adds no empty line, and the
// mark is not part of the first line. Invalid bytes become U+FFFD (a truncated
// final UTF-16 byte too).
//
// The text is either in memory whole, and only viewed (the bytes must outlive the
// reader), or read from a source a block at a time. Then a line cut by the end of
// a block is carried over whole into the next read, whatever cut it: a CR whose LF
// comes next, a multi-byte character, a surrogate pair, an odd UTF-16 byte. Only
// the line being read is held; a line longer than a block widens the buffer.
class TextLineReader {
 public:
  // Bytes read from a source at a time, unless a test asks for fewer.
  static constexpr std::size_t kBlockSize = std::size_t{1} << 17;

  explicit TextLineReader(std::string_view bytes);
  // Reads the first bytes at once, for the mark; a blockSize of 0 counts as 1.
  explicit TextLineReader(ByteSource& source, std::size_t blockSize = kBlockSize);
  TextLineReader(const TextLineReader&) = delete;
  TextLineReader& operator=(const TextLineReader&) = delete;

  TextEncoding Encoding() const { return encoding_; }

  // True once the source failed to read: the lines handed out end early.
  bool Failed() const { return failed_; }

  // Decodes the next line into line (its old content replaced; its capacity reused
  // for ASCII lines, a non-ASCII line of UTF-8 or the code page taking a new buffer).
  // False, with line emptied, when no line is left.
  bool Next(std::u16string& line);

  enum class LineForm { End, Ascii, Decoded };

  // The next line, without decoding where none is needed: a pure ASCII line of a
  // UTF-8 or legacy file comes back as its bytes in ascii (Ascii; each byte is one
  // character, and the view lives until the next call); any other line is decoded
  // into line as Next does (Decoded). End, with line emptied, when no line is left.
  LineForm NextLine(std::string_view& ascii, std::u16string& line);

  // The bytes of the line the last Next or NextLine handed out, its break left out,
  // for UTF-8 and legacy texts (empty for UTF-16 and at the end); valid until the
  // next call.
  std::string_view LineBytes() const { return lineBytes_; }

  // For UTF-8 and legacy texts: the bytes of the next whole lines at once, breaks
  // included, valid until the next call; empty at the end. Where a block ends
  // between the CR and the LF of one break, the LF begins the next run and reads
  // as an empty line there.
  std::string_view NextLines();

  // Back to the first line, when every byte of the text is still at hand (a text
  // in memory, or one that a single read took whole); false, with nothing
  // changed, when the text must be read again from its start.
  bool Restart();

 private:
  void Start();
  // Reads a block after the bytes at hand, first moving those from pos_ on to the
  // buffer's front (or widening it) when no block fits after them; at the end of
  // the source, or on a failure, sets final_ instead.
  void Refill();
  LineForm NextBytes(std::string_view& ascii, std::u16string& line);
  bool NextUtf16(std::u16string& line);

  ByteSource* source_ = nullptr;
  std::size_t blockSize_ = kBlockSize;
  std::unique_ptr<char[]> buffer_;  // a source's bytes: those of bytes_, then room
  std::size_t capacity_ = 0;
  std::string_view bytes_;  // the bytes at hand: the whole text, or the read ones
  std::size_t pos_ = 0;     // the start of the next line in bytes_
  std::string_view lineBytes_;  // the last line's, in bytes_
  bool final_ = true;       // no byte of the text follows those in bytes_
  bool whole_ = true;       // bytes_ begins with the text's first byte
  bool failed_ = false;
  TextEncoding encoding_ = TextEncoding::Legacy;
};

}  // namespace platform
