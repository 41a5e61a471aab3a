#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/byte_words.h"
#include "gaibu/reader_fields.h"
#include "platform/memory.h"
#include "platform/text_lines.h"

namespace gaibu {

namespace {

// Records each entity table will hold, by kind code (index 0 unused).
using KindCounts = std::array<std::size_t, 16>;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The first CR or LF at or after pos, or the end of the bytes.
std::size_t BreakAt(std::string_view bytes, std::size_t pos) {
  while (pos < bytes.size() && bytes[pos] != '\r' && bytes[pos] != '\n') ++pos;
  return pos;
}

// The last byte of the break that ends the line at pos: LF, a lone CR, or the LF of
// CR LF; the end of the bytes after the last line.
std::size_t LineEnd(std::string_view bytes, std::size_t pos) {
  std::size_t end = BreakAt(bytes, pos);
  if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') ++end;
  return end;
}

struct LineScan {
  std::size_t end;  // the last byte of the line's break, or the end of the bytes
  int fields;       // N as the reader's split counts it
};

// Finds the end of the line that starts at pos and counts its fields on the way:
// a blank after a visible character begins the next field; '"' and '=' end the
// splitting, whatever follows belongs to the last field. Multi-byte characters of
// UTF-8 and code page 932 have no byte that is a blank, '"', '=', CR or LF. Control
// characters other than CR and LF, which the reader drops, count as blanks here;
// a host writes none. Word by word, as blanks and digits alternate at random.
LineScan ScanLine(std::string_view bytes, std::size_t pos) {
  using namespace words;
  int done = 0;
  std::uint64_t carry = 0;  // the last byte of the previous word was visible
  for (;;) {
    const std::size_t n = std::min<std::size_t>(8, bytes.size() - pos);
    const std::uint64_t w = LoadPadded(bytes.data(), pos, bytes.size());
    const std::uint64_t lineBreak = Equal(w, '\n') | Equal(w, '\r');
    const std::uint64_t stop = Equal(w, '"') | Equal(w, '=');
    const std::uint64_t end = lineBreak | stop;
    const std::uint64_t visible = Visible(w);
    std::uint64_t before = ~std::uint64_t{0} >> (8 * (8 - n));
    int at = 8;
    if (end != 0) {
      at = std::countr_zero(end) / 8;
      before = at == 0 ? 0 : ~std::uint64_t{0} >> (64 - 8 * at);
    }
    done += CountFlags(~visible & before & kHigh & ((visible << 8) | carry));
    if (end != 0) return {LineEnd(bytes, pos + static_cast<std::size_t>(at)), done + 1};
    if (pos + n == bytes.size()) return {bytes.size(), done + 1};
    carry = (visible >> 56) & 0x80;
    pos += 8;
  }
}

class EntityCounter {
 public:
  // Counts the entity the line starting at pos will become, if any: each line at
  // most once, in the table the reader most likely puts it in, and only when it
  // has the fields that row asks for. A solid whose corners coincide lands in a
  // smaller table than counted; that table then grows as it goes. Returns the last
  // byte of the line's break (or the end of the bytes).
  std::size_t Count(std::string_view bytes, std::size_t pos) {
    while (pos < bytes.size() && IsBlank(bytes[pos])) ++pos;
    if (pos == bytes.size()) return pos;
    const char c0 = bytes[pos];
    if ((c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.') {
      // Four numbers while a dimension is pending are its line, not an entity.
      if (dimPending_) return LineEnd(bytes, pos);
      const LineScan line = ScanLine(bytes, pos);
      if (line.fields == 4) ++n_[kEntLine];
      return line.end;
    }
    // The key ends at a blank, at a line break, or where quote mode begins.
    std::size_t keyEnd = pos;
    while (keyEnd < bytes.size() && static_cast<unsigned char>(bytes[keyEnd]) > ' ' &&
           bytes[keyEnd] != '"' && bytes[keyEnd] != '=')
      ++keyEnd;
    const std::string_view key = bytes.substr(pos, keyEnd - pos);
    if (key == "msg" || key == "pl" || key == "#") {
      dimPending_ = key == "msg";
    } else if (key.size() == 2) {
      const LineScan line = ScanLine(bytes, pos);
      CountKeyed(key, line.fields);
      return line.end;
    }
    return LineEnd(bytes, keyEnd);
  }

  const KindCounts& Counts() const { return n_; }

 private:
  void CountKeyed(std::string_view key, int n) {
    int kind = 0;  // none
    if (key == "ci") {
      kind = n == 4 ? kEntCirc : n >= 8 ? kEntArc : 0;
    } else if (key == "pt") {
      kind = n == 3 ? kEntPnt : n >= 6 ? kEntMark : 0;
    } else if (key == "BL") {
      kind = n >= 4 ? kEntBlk : 0;
    } else if (key == "sl") {
      kind = n == 5 ? kEntSld2 : n == 7 ? kEntSld3 : n >= 9 ? kEntSld4 : 0;
    } else if (key == "sc" || key == "se" || key == "so" || key == "sg") {
      constexpr int kinds[] = {kEntSldC, kEntSldE, kEntSldO, kEntSldG};
      kind = n >= 9 ? kinds[std::string_view("ceog").find(key[1])] : 0;
    } else if (key[0] == 'c' && std::string_view("hvsroptkz2").find(key[1]) != std::string_view::npos) {
      kind = n < 6 ? 0 : key == "cs" && dimPending_ ? kEntDim : kEntText;
    }
    if (kind == 0) return;
    ++n_[static_cast<std::size_t>(kind)];
    dimPending_ = false;
  }

  KindCounts n_{};
  bool dimPending_ = false;
};

// Room for more records on top of those a table already holds. The count is
// exact for what a host writes, so the room is all filled soon: it is readied
// whole at once.
template <class T>
void Reserve(std::vector<T>& table, std::size_t more) {
  if (more == 0) return;
  table.reserve(table.size() + more);
  platform::PrepareToFill(table.data() + table.size(), more * sizeof(T));
}

}  // namespace

// Reserved room is committed memory on some systems, so it follows what the file
// will really store, never what a key alone might become. When even that does not
// fit, the tables simply grow as they go.
void ReserveForText(TJGdata& g, platform::TextLineReader& lines) {
  EntityCounter counter;
  for (std::string_view run; !(run = lines.NextLines()).empty();) {
    std::size_t pos = 0;
    while (pos < run.size()) pos = counter.Count(run, pos) + 1;
  }
  try {
    const KindCounts& n = counter.Counts();
    std::size_t entities = 0;
    for (std::size_t count : n) entities += count;
    Reserve(g.EntNo, entities);
    for (int kind = 1; kind < static_cast<int>(n.size()); ++kind) {
      WithEntityTable(g, kind,
                      [&](auto& table, int) { Reserve(table, n[static_cast<std::size_t>(kind)]); });
    }
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

}  // namespace gaibu
