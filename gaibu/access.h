// The one way into the private state of TJGdata, for the library's own files (the
// reader's dispatch rows, the JSON dump) and for its tests. Not part of the public
// face: programs that use the library see only gaibu/JwwGaibu.h.
#pragma once

#include <cstddef>
#include <string_view>

#include "gaibu/JwwGaibu.h"
#include "platform/text_lines.h"

namespace gaibu {

// Every pending field of TJGdata, in the order it declares them: X(name) for each.
// The accessors below and the state's dump are made from this one list.
#define K482_GAIBU_PENDING_FIELDS(X)                                                      \
  X(w_FlgLGrp) X(w_FlgLay) X(w_FlgCol) X(w_FlgLtp) X(w_FlgWid) X(w_FlgMjs) X(w_FlgMbs)    \
  X(w_FlgFont) X(w_FlgPCol) X(w_FlgSCol) X(w_IPNo) X(w_LGrp) X(w_Lay) X(w_Col) X(w_Ltp)  \
  X(w_Wid) X(w_Mjs) X(w_MjsW) X(w_MjsH) X(w_MjsD) X(w_MjsC) X(w_Mbs) X(w_Font) X(w_Attr) \
  X(w_CrvNo) X(w_CrvFl) X(w_DimFl) X(w_PtCol) X(w_SlCol)

struct TJGdataAccess {
  // The pending attribute fields, by their own names.
#define K482_GAIBU_FIELD(name)                                   \
  static auto& name(TJGdata& g) { return g.name; }               \
  static const auto& name(const TJGdata& g) { return g.name; }
  K482_GAIBU_PENDING_FIELDS(K482_GAIBU_FIELD)
#undef K482_GAIBU_FIELD

  // One line of an exchange file, as the reader acts on it.
  static void ReadTempLine(TJGdata& g, std::u16string_view s) { g.ReadTempLine(s); }

  // What TJGdata::LoadTempPath does once the file is open: reads the text of
  // source, blockSize bytes at a time (at least 1), so that tests can put a
  // block's end anywhere and make a read fail. Read, OutOfMemory, or Unreadable
  // when the source failed; either failure leaves the initial state.
  static TempFileStatus ReadTempSource(TJGdata& g, platform::ByteSource& source,
                                       std::size_t blockSize);

  // The text style a new text takes from the pending attributes: code, style number,
  // sizes and colour (from Mojisyu for styles 1..10), font. Shared by the reader
  // and the builders.
  static void SetTextStyle(const TJGdata& g, TJwwEntText& t);

  struct HeaderRows;  // the reader's header, attribute and point keys (reader.cpp)
  struct EntityRows;  // the reader's entity records (reader_entities.cpp)
  struct Splitters;   // the line splitters one by one (reader_fields.h)
};

}  // namespace gaibu
