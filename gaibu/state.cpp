#include "gaibu/JwwGaibu.h"

#include "gaibu/tables.h"

#include "gaibu/access.h"

namespace gaibu {

namespace {

// The font the host assumes for texts until a font line says otherwise; the angle
// brackets are part of the value.
constexpr char16_t kDefaultFont[] = u"<ＭＳ ゴシック>";

template <class T>
void Release(std::vector<T>& table) {
  std::vector<T>().swap(table);
}

}  // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::ResetPendingAttributes() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = w_Lay = w_Wid = w_Mbs = w_SlCol = 0;
  w_Col = w_Ltp = w_Mjs = w_MjsC = w_PtCol = 1;
  w_MjsW = w_MjsH = 2;
  w_MjsD = 0;
  w_Font = kDefaultFont;
}

void TJGdata::ResetPendingEntity() {
  w_IPNo = w_Attr = w_CrvNo = 0;
  w_CrvFl = w_DimFl = false;
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1;
}

// RGB is deliberately left as it is: only construction zeroes it.
void TJGdata::DataInit() {
  MojiCode = Zusun = WidF = false;
  Jikukaku = 0;
  ZumenFile.clear();
  CurFont.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189;
  ZumenYsize = 841;
  for (int k = 1; k <= 10; ++k) Mojisyu[k] = TJwwMojisyu{3, 3, 0, 2};
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;
  CurLGrp = CurLay = CurWid = 0;
  CurCol = CurLtp = CurMjs = CurMjsC = 1;
  CurMjsW = CurMjsH = 2;
  CurMjsD = 0;
  LGrpStat.fill(0);
  LayStat.fill(0);
  for (auto& name : LGrpName) name.clear();
  for (auto& name : LayName) name.clear();
  IPoints.fill(TJwwIndPoint{});
  IPointN = 0;

  ResetPendingAttributes();
  ResetPendingEntity();

  EntN = EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = 0;
  EntBlkN = EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  EntNo.clear();
  EntLine.clear();
  EntCirc.clear();
  EntArc.clear();
  EntText.clear();
  EntPnt.clear();
  EntMark.clear();
  EntDim.clear();
  EntBlk.clear();
  EntSld2.clear();
  EntSld3.clear();
  EntSld4.clear();
  EntSldC.clear();
  EntSldE.clear();
  EntSldO.clear();
  EntSldG.clear();
  t_MemN = t_PLineN = 0;
  t_Mem.clear();
  t_PLine.clear();
  aCol = aSCol = 0;
}

// Counts are left as they are, so afterwards they no longer match the tables: the
// destructor calls this, and a read that fails part way, which calls DataInit right
// after (reader.cpp).
void TJGdata::DataFree() {
  for (auto& name : LGrpName) std::u16string().swap(name);
  for (auto& name : LayName) std::u16string().swap(name);
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
  Release(t_Mem);
  Release(t_PLine);
}

void TJGdata::SetEntNo(int a_yn, int a_no) {
  TrimToCount(EntNo, EntN);
  EntNo.push_back(TJwwEntNo{a_yn, a_no});
  EntN = static_cast<int>(EntNo.size());
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) const { a1 = a2; }

// A style 1..10 brings its sizes and colour from the host's style table; any other
// number means the free-size style in force.
void TJGdataAccess::SetTextStyle(const TJGdata& g, TJwwEntText& t) {
  t.cc = g.w_Mbs;
  t.cn = g.w_Mjs;
  if (t.cn >= 1 && t.cn <= 10) {
    const TJwwMojisyu& m = g.Mojisyu[t.cn];
    t.mw = m.MjsW;
    t.mh = m.MjsH;
    t.md = m.MjsD;
    t.att.Col = m.MjsC;
  } else {
    t.mw = g.w_MjsW;
    t.mh = g.w_MjsH;
    t.md = g.w_MjsD;
    t.att.Col = g.w_MjsC;
  }
  t.fo = g.w_Font;
}

}  // namespace gaibu
