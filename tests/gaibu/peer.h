// The tests' window onto the exchange state's private pending attributes and its
// line reader, so that every dispatch rule can be checked on its own.
#pragma once

#include <string_view>

#include "gaibu/JwwGaibu.h"

namespace gaibu {

struct TJGdataPeer {
  static void ReadTempLine(TJGdata& g, std::u16string_view s) { g.ReadTempLine(s); }

#define K482_PEER_FIELD(name) \
  static auto& name(TJGdata& g) { return g.name; }
  K482_PEER_FIELD(w_FlgLGrp)
  K482_PEER_FIELD(w_FlgLay)
  K482_PEER_FIELD(w_FlgCol)
  K482_PEER_FIELD(w_FlgLtp)
  K482_PEER_FIELD(w_FlgWid)
  K482_PEER_FIELD(w_FlgMjs)
  K482_PEER_FIELD(w_FlgMbs)
  K482_PEER_FIELD(w_FlgFont)
  K482_PEER_FIELD(w_FlgPCol)
  K482_PEER_FIELD(w_FlgSCol)
  K482_PEER_FIELD(w_IPNo)
  K482_PEER_FIELD(w_LGrp)
  K482_PEER_FIELD(w_Lay)
  K482_PEER_FIELD(w_Col)
  K482_PEER_FIELD(w_Ltp)
  K482_PEER_FIELD(w_Wid)
  K482_PEER_FIELD(w_Mjs)
  K482_PEER_FIELD(w_MjsW)
  K482_PEER_FIELD(w_MjsH)
  K482_PEER_FIELD(w_MjsD)
  K482_PEER_FIELD(w_MjsC)
  K482_PEER_FIELD(w_Mbs)
  K482_PEER_FIELD(w_Font)
  K482_PEER_FIELD(w_Attr)
  K482_PEER_FIELD(w_CrvNo)
  K482_PEER_FIELD(w_CrvFl)
  K482_PEER_FIELD(w_DimFl)
  K482_PEER_FIELD(w_PtCol)
  K482_PEER_FIELD(w_SlCol)
#undef K482_PEER_FIELD
};

}  // namespace gaibu
