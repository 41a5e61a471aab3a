// my-tool: an external transformation for the host CAD, made from the k482
// template. The host asks the user for one point (launcher.bat), writes
// JWC_TEMP.TXT beside this program, runs it, and when it has ended reads the same
// file back as drawing commands.
//
// This one draws a circle 5 mm across on paper around the point, in the host's
// current layer, colour and line type, and writes the point's coordinates beside
// it in the current text style.
#include <string>

#include "gaibu/JwwGaibu.h"
#include "myfunc/MyFunc.h"
#include "platform/files.h"

namespace {

// On paper; the current layer group's scale turns it into drawing units.
constexpr double kRadiusMm = 2.5;

}  // namespace

int main() {
  const std::u16string file = platform::ExecutableFolder() + u"JWC_TEMP.TXT";

  gaibu::TJGdata jg;
  // Whenever nothing is stored, the host reads back its own file, whose first line
  // "hq" tells it to draw nothing.
  if (jg.LoadTempFile(file) != gaibu::TempFileStatus::Read) return 1;
  const gaibu::TJwwIndPoint& p = jg.IPoints[1];
  if (!p.flg) return 1;
  const double r = kRadiusMm * jg.LGrpScale[jg.CurLGrp];

  jg.S_Init();
  // The host's current attributes; each command writes its line only when needed.
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(jg.CurCol, 0);
  jg.S_Ltp(jg.CurLtp, 0);
  jg.S_Wid(-1);
  jg.S_Circle(p.x, p.y, r);

  jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
  jg.S_Font(u"");
  const std::u16string where =
      u"(" + myfunc::FloatToText(p.x) + u", " + myfunc::FloatToText(p.y) + u")";
  jg.S_Text(0, p.x + r, p.y + r, 1, 0, where);

  return jg.SaveTempFile(file) ? 0 : 1;
}
