// The one way into the private state of TJGdata, for the library's own files (the
// reader's dispatch rows, the JSON dump) and for its tests. Not part of the public
// face: programs that use the library see only gaibu/JwwGaibu.h.
#pragma once

#include <string_view>

#include "gaibu/JwwGaibu.h"

namespace gaibu {

struct TJGdataAccess {
  // The pending attribute fields, by their own names.
#define K482_GAIBU_FIELD(name)                                   \
  static auto& name(TJGdata& g) { return g.name; }               \
  static const auto& name(const TJGdata& g) { return g.name; }
  K482_GAIBU_FIELD(w_FlgLGrp)
  K482_GAIBU_FIELD(w_FlgLay)
  K482_GAIBU_FIELD(w_FlgCol)
  K482_GAIBU_FIELD(w_FlgLtp)
  K482_GAIBU_FIELD(w_FlgWid)
  K482_GAIBU_FIELD(w_FlgMjs)
  K482_GAIBU_FIELD(w_FlgMbs)
  K482_GAIBU_FIELD(w_FlgFont)
  K482_GAIBU_FIELD(w_FlgPCol)
  K482_GAIBU_FIELD(w_FlgSCol)
  K482_GAIBU_FIELD(w_IPNo)
  K482_GAIBU_FIELD(w_LGrp)
  K482_GAIBU_FIELD(w_Lay)
  K482_GAIBU_FIELD(w_Col)
  K482_GAIBU_FIELD(w_Ltp)
  K482_GAIBU_FIELD(w_Wid)
  K482_GAIBU_FIELD(w_Mjs)
  K482_GAIBU_FIELD(w_MjsW)
  K482_GAIBU_FIELD(w_MjsH)
  K482_GAIBU_FIELD(w_MjsD)
  K482_GAIBU_FIELD(w_MjsC)
  K482_GAIBU_FIELD(w_Mbs)
  K482_GAIBU_FIELD(w_Font)
  K482_GAIBU_FIELD(w_Attr)
  K482_GAIBU_FIELD(w_CrvNo)
  K482_GAIBU_FIELD(w_CrvFl)
  K482_GAIBU_FIELD(w_DimFl)
  K482_GAIBU_FIELD(w_PtCol)
  K482_GAIBU_FIELD(w_SlCol)
#undef K482_GAIBU_FIELD

  // One line of an exchange file, as the reader acts on it.
  static void ReadTempLine(TJGdata& g, std::u16string_view s) { g.ReadTempLine(s); }

  // The text style a new text takes from the pending attributes: code, style number,
  // sizes and colour (from Mojisyu for styles 1..10), font. Shared by the reader
  // and the builders.
  static void SetTextStyle(const TJGdata& g, TJwwEntText& t);

  struct HeaderRows;  // the reader's header, attribute and point keys (reader.cpp)
  struct EntityRows;  // the reader's entity records (reader_entities.cpp)
};

}  // namespace gaibu
