#include "dimension/stages.h"
#include "myfunc/MyFunc.h"

namespace dimension {

double LayerGroupScale(const gaibu::TJGdata& g) {
  // CurLGrp is a public field; a value outside the table must not index it.
  if (g.CurLGrp < 0 || g.CurLGrp >= static_cast<int>(g.LGrpScale.size())) return 1;
  return g.LGrpScale[static_cast<size_t>(g.CurLGrp)];
}

namespace {

std::u16string BlankRule(const std::u16string& s) {
  return myfunc::StripBlanks(s).empty() ? std::u16string() : s;
}

}  // namespace

DimSettings PrepareSettings(const DimSettings& typed, double s) {
  DimSettings p = typed;
  p.prefix = BlankRule(typed.prefix);
  p.suffix = BlankRule(typed.suffix);
  p.valueOffset = typed.valueOffset * s;
  p.pointGap = typed.pointGap * s;
  p.extensionOvershoot = typed.extensionOvershoot * s;
  p.reverseOvershoot = typed.reverseOvershoot * s;
  return p;
}

}  // namespace dimension
