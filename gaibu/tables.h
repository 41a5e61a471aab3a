// Appending to the entity tables and finding a held record, shared by the reader,
// the builders and the re-emission. Internal to gaibu/.
#pragma once

#include <cstddef>
#include <vector>

#include "gaibu/JwwGaibu.h"

namespace gaibu {

// Order entry, a new slot, the pending attributes: the same three steps for every
// entity the reader or a builder stores. Returns the new record.
template <class T>
T& AppendEntity(TJGdata& g, int kind, std::vector<T>& table, int& count) {
  g.SetEntNo(kind, count);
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
