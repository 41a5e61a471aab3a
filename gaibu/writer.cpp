// The output buffer of command lines and its storage as the host's exchange file.
#include <algorithm>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>

#include "gaibu/JwwGaibu.h"

#include "gaibu/tables.h"
#include "myfunc/MyFunc.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/misread.h"
#include "platform/unicode.h"

namespace gaibu {

namespace {

// Lines are converted in batches of about this many code units: few calls into the
// code-page converter, yet no second copy of a large buffer in UTF-16.
constexpr std::size_t kBatchUnits = 1 << 16;

void AppendEncoded(std::string& out, std::u16string_view text, bool utf8) {
  out += utf8 ? platform::Utf16ToUtf8(text) : platform::Utf16ToLegacy(text);
}

// The whole file as bytes: every line followed by CR LF, "hq" alone when nothing
// is buffered. Batches end after a CR LF, so no surrogate pair is ever split.
std::string EncodeLines(const std::vector<std::u16string>& lines, std::size_t n, bool utf8) {
  std::string out;
  // Exact for ASCII lines, the common case; other text grows the buffer once or twice.
  std::size_t units = platform::kUtf8Mark.size() + 4;
  for (std::size_t i = 0; i < n; ++i) units += lines[i].size() + 2;
  out.reserve(units);
  if (utf8) out += platform::kUtf8Mark;
  if (n == 0) {
    AppendEncoded(out, u"hq\r\n", utf8);
    return out;
  }
  std::u16string batch;
  batch.reserve(kBatchUnits + 256);
  for (std::size_t i = 0; i < n; ++i) {
    batch += lines[i];
    batch += u"\r\n";
    if (batch.size() >= kBatchUnits) {
      AppendEncoded(out, batch, utf8);
      batch.clear();
    }
  }
  AppendEncoded(out, batch, utf8);
  return out;
}

// The bytes to store; false when memory ran out. The host must then find no file
// rather than the old one, so the callers delete it.
bool EncodeFile(const TJGdata& g, std::string& bytes) {
  try {
    bytes = EncodeLines(g.t_Mem, InUse(g.t_MemN, g.t_Mem.size()), g.MojiCode);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

void TJGdata::PushLine(std::u16string&& line) {
  // The host splits the file at every CR and LF: a break inside a text would end
  // the command there and have the rest carried out as commands of its own.
  if (line.find_first_of(u"\r\n") != std::u16string::npos) {
    std::erase_if(line, [](char16_t c) { return c == u'\r' || c == u'\n'; });
  }
  TrimToCount(t_Mem, t_MemN);
  t_Mem.push_back(std::move(line));
  t_MemN = static_cast<int>(t_Mem.size());
}

void TJGdata::SendMem(const std::u16string& s) { PushLine(std::u16string(s)); }

void TJGdata::S_Init() { ResetPendingAttributes(); }

void TJGdata::S_Comment(const std::u16string& s) { PushLine(u"h#" + s); }

void TJGdata::S_Area() {
  std::u16string line = u"hn";
  for (double v : {AreaX1, AreaY1, AreaX2, AreaY2}) {
    line += u' ';
    line += myfunc::FloatToText(v);
  }
  PushLine(std::move(line));
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  t_Mem.clear();
}

TJGdata::TextLoss TJGdata::LostCharacters() const {
  TextLoss loss;
  const std::size_t n = InUse(t_MemN, t_Mem.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::u16string& line = t_Mem[i];
    const platform::TextLoss lost = platform::LostIn(line, MojiCode);
    if (lost.count == 0) continue;
    if (loss.characters == 0) {
      loss.line = static_cast<int>(i);
      loss.first = platform::SurrogatePairAt(line, lost.first)
                       ? platform::CodePointOfPair(line[lost.first], line[lost.first + 1])
                       : line[lost.first];
    }
    loss.characters += static_cast<long long>(lost.count);
  }
  return loss;
}

bool TJGdata::SaveTempFile(const std::u16string& fn) {
  std::string bytes;
  if (EncodeFile(*this, bytes)) return platform::WriteFileAtomic(fn, bytes);
  myfunc::DeleteFileSafe(fn);
  return false;
}

bool TJGdata::TempFileBytes(std::string& bytes) const {
  if (EncodeFile(*this, bytes)) return true;
  bytes.clear();
  return false;
}

bool TJGdata::SaveTempPath(const std::filesystem::path& fn) {
  std::string bytes;
  if (EncodeFile(*this, bytes)) return platform::WriteFileAtomicAt(fn, bytes);
  platform::RemoveFileAt(fn);
  return false;
}

}  // namespace gaibu
