// The sizing pass: what the reading pass will store, counted from the reader's own
// rows before it runs, so that each table is allocated once.
#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/reader_fields.h"
#include "platform/memory.h"
#include "platform/text_lines.h"

namespace gaibu {

namespace {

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

// A line's bytes are split as they stand: a byte of a multi-byte character is a
// character of its field, as the decoded character is in the reading pass, and no
// byte of one is a blank, a tab, '"', '=', CR or LF.
KindCounts CountEntities(platform::TextLineReader& lines) {
  KindCounts n{};
  auto fields = std::make_unique<LineFields>();
  bool dimension = false;
  for (std::string_view run; !(run = lines.NextLines()).empty();) {
    for (std::size_t pos = 0; pos < run.size();) {
      const LineShape shape(*fields, run, pos);
      const ReadRow<LineFields>* row = shape.Empty() ? nullptr : RowFor(shape);
      const std::size_t end = shape.End();
      pos = end + (run.substr(end, 2) == "\r\n" ? 2 : 1);
      if (row == nullptr) continue;
      if (row == nullptr) continue;
      const RowCount& c = row->count;
      ++n[static_cast<std::size_t>(dimension ? c.kindInDimension : c.kind)];
      if (c.dimension != Dimension::Keep) dimension = c.dimension == Dimension::Begin;
    }
  }
  n[0] = 0;  // the lines that store no record
  return n;
}

// Reserved room is committed memory on some systems, so it follows what the file
// will really store, never what a key alone might become. When even that does not
// fit, the tables simply grow as they go.
void ReserveForText(TJGdata& g, platform::TextLineReader& lines) {
  const KindCounts n = CountEntities(lines);
  try {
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
