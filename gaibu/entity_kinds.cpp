/*
 * Maps an entity's kind code to a plural label, with codes 1..15 indexing the table directly.
 */
#include <array>

#include "gaibu/JwwGaibu.h"

namespace gaibu {

std::string_view EntityKindName(int yn) {
  static constexpr std::array<std::string_view, 16> kNames = {
      "",
      "lines",
      "circles",
      "arcs",
      "texts",
      "points",
      "point markers",
      "dimensions",
      "blocks",
      "two-point solids",
      "solid triangles",
      "solid quadrilaterals",
      "solid sectors (sc)",
      "solid segments (se)",
      "solid rings (so)",
      "solid ring sectors (sg)",
  };
  // Slot 0 is only filler; 0, negatives and 16 upwards give an empty view.
  return yn >= 1 && yn < static_cast<int>(kNames.size()) ? kNames[static_cast<std::size_t>(yn)]
                                                         : std::string_view();
}

}  // namespace gaibu
