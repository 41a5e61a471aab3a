// Removing held entities: records leave their tables, and the order list, which
// names records by their index, is renumbered with them, so that the re-emission
// writes exactly what is left, in the order it was read or built.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/tables.h"

namespace gaibu {

namespace {

constexpr int kKinds = 16;  // kind codes 1..15 index these arrays directly
constexpr int kGone = -1;

bool IsKind(int yn) { return yn >= 1 && yn < kKinds; }

}  // namespace

int TJGdata::RemoveEnts(const std::function<bool(const TJwwEntNo&)>& drop) {
  if (!drop) return 0;  // an empty function answers nothing, so nothing goes
  const std::size_t n = InUse(EntN, EntNo.size());

  // Every entry is asked first, while the records are still where it names them.
  std::vector<bool> dropped(n);
  for (std::size_t k = 0; k < n; ++k) dropped[k] = drop(EntNo[k]);

  // newIndex[kind][i]: where record i of the kind's table ends up, kGone for a
  // record that leaves. Tables no dropped entry names stay as they are.
  std::vector<int> newIndex[kKinds];
  for (std::size_t k = 0; k < n; ++k) {
    const TJwwEntNo& e = EntNo[k];
    if (!dropped[k] || !IsKind(e.yn)) continue;
    WithEntityTable(*this, e.yn, [&](auto& table, int& count) {
      std::vector<int>& map = newIndex[e.yn];
      if (map.empty()) map.assign(InUse(count, table.size()), 0);
      if (e.no >= 0 && static_cast<std::size_t>(e.no) < map.size()) {
        map[static_cast<std::size_t>(e.no)] = kGone;
      }
    });
  }
  for (int kind = 1; kind < kKinds; ++kind) {
    std::vector<int>& map = newIndex[kind];
    if (map.empty()) continue;
    WithEntityTable(*this, kind, [&](auto& table, int& count) {
      TrimToCount(table, count);  // the valid records, as many as map holds
      std::size_t kept = 0;
      for (std::size_t i = 0; i < table.size(); ++i) {
        if (map[i] == kGone) continue;
        map[i] = static_cast<int>(kept);
        if (kept != i) table[kept] = std::move(table[i]);
        ++kept;
      }
      table.resize(kept);
      count = static_cast<int>(kept);
    });
  }

  // The order list keeps the entries of the records that stay, renumbered; an entry
  // that named no record keeps what it said unless it was dropped itself.
  std::size_t kept = 0;
  for (std::size_t k = 0; k < n; ++k) {
    TJwwEntNo e = EntNo[k];
    if (dropped[k]) continue;
    if (IsKind(e.yn) && !newIndex[e.yn].empty() && e.no >= 0 &&
        static_cast<std::size_t>(e.no) < newIndex[e.yn].size()) {
      const int to = newIndex[e.yn][static_cast<std::size_t>(e.no)];
      if (to == kGone) continue;  // another entry named the same record and dropped it
      e.no = to;
    }
    EntNo[kept++] = e;
  }
  EntNo.resize(kept);
  EntN = static_cast<int>(kept);
  return static_cast<int>(n - kept);
}

}  // namespace gaibu
