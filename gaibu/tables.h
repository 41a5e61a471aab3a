// Appending to the entity tables and finding a held record, shared by the reader,
// the builders and the re-emission. Internal to gaibu/.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "gaibu/JwwGaibu.h"

namespace gaibu {

// Entries in use: the public count, within what the table holds. Counts and tables
// are public and a caller may have set either.
inline std::size_t InUse(int count, std::size_t size) {
  return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), size);
}

// Appending writes at index count: entries a caller left beyond the count are
// dropped first, so that count and table agree again.
template <class T>
void TrimToCount(std::vector<T>& table, int count) {
  const std::size_t n = InUse(count, table.size());
  if (n != table.size()) table.resize(n);
}

// Order entry, a new slot, the pending attributes: the same three steps for every
// entity the reader or a builder stores. Returns the new record.
template <class T>
T& AppendEntity(TJGdata& g, int kind, std::vector<T>& table, int& count) {
  TrimToCount(table, count);
  g.SetEntNo(kind, static_cast<int>(table.size()));
  table.emplace_back();
  count = static_cast<int>(table.size());
  g.SetEntAttr(table.back().att);
  return table.back();
}

// The record at index i, or nullptr when i names none: valid indexes lie below both
// the count and the size of the table, as the two are public and a caller may
// have set either.
template <class T>
const T* Held(const std::vector<T>& table, int count, int i) {
  if (i < 0 || i >= count || static_cast<std::size_t>(i) >= table.size()) return nullptr;
  return &table[static_cast<std::size_t>(i)];
}

}  // namespace gaibu
