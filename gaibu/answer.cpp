// A transformation's answer read as the host carries it out: the host does not
// replay its own file's last lines before it, it starts from its current settings.
#include "gaibu/JwwGaibu.h"

namespace gaibu {

void TJGdata::BeginAnswer(const TJGdata& host) {
  if (&host == this) {
    RemoveEnts([](const TJwwEntNo&) { return true; });
    StopJwwGaibu();
  } else {
    DataInit();
    // Every field of the settings at once: one added to them is taken as well.
    static_cast<TJGdataSettings&>(*this) = host;
  }
  // The answer's attribute lines are not the host's current ones: they set what
  // the entities after them take, as if the first of each had been seen.
  ResetPendingAttributes();
  ResetPendingEntity();
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = false;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = false;
  w_LGrp = CurLGrp;
  w_Lay = CurLay;
  w_Col = CurCol;
  w_PtCol = CurCol;
  w_Ltp = CurLtp;
  w_Wid = CurWid;
  w_Mjs = CurMjs;
  w_MjsW = CurMjsW;
  w_MjsH = CurMjsH;
  w_MjsD = CurMjsD;
  w_MjsC = CurMjsC;
  if (!CurFont.empty()) w_Font = CurFont;
}

}  // namespace gaibu
