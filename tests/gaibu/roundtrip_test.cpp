// What the writer stores, the reader reads back as the same entities with the same
// attributes, in both encodings of the exchange file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"

namespace gaibu {
namespace {

namespace fs = std::filesystem;

// The bool parameter is the MojiCode the writer uses: false is named Legacy and true Utf8 at the
// bottom. The fixture makes a new directory for each test and removes it afterwards, so a test
// reads only the file it stored itself.
class WriterRoundTrip : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock count keeps directory names apart, so files left by an earlier test are not picked
    // up.
    dir_ = fs::temp_directory_path() / ("k482_roundtrip_" + std::to_string(stamp));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload reports a failed removal through ec instead of throwing out of
    // TearDown.
    fs::remove_all(dir_, ec);
  }

  // Stores w's buffer and reads the file into r.
  void StoreAndRead(TJGdata& w, TJGdata& r) {
    const std::u16string fn = (dir_ / "JWC_TEMP.TXT").u16string();
    // ASSERT_TRUE returns from the enclosing function, which is why this helper has to be void. On
    // a failed save r is never opened.
    ASSERT_TRUE(w.SaveTempFile(fn));
    r.OpenTempFile(fn);
  }

  fs::path dir_;
};

// One drawing's worth of commands, every entity kind the writer has.
void WriteDrawing(TJGdata& w) {
  // S_Area takes no arguments, so the four corner fields have to be set before it is called.
  w.AreaX1 = -10.5;
  w.AreaY1 = 0;
  w.AreaX2 = 420;
  w.AreaY2 = 297;
  w.S_Area();
  w.S_LGrp(2);
  w.S_Lay(10);
  w.S_Col(3, 0);
  w.S_Ltp(2, 0);
  w.S_Line(0, 0, 100, 50.25);
  // The flag lasts for one entity: the circle reads back with Attr 4 and the arc after it with 0.
  w.S_Attr(4);
  w.S_Circle(1.5, -2, 3);
  w.S_Arc(0, 0, 5, 10, 80, 0.5, 30);
  w.S_PCol(5, 0);
  w.S_Ten(1, 2);
  w.S_Mark(3, 4, 2, 45, 3);
  // Style 0 carries its own width 2.5, height 3, spacing 0.5 and colour 4, and the text below
  // reads back with these values.
  w.S_Mjs(0, 2.5, 3, 0.5, 4, 0);
  w.S_Font(u"ＭＳ 明朝");
  w.S_Mbs(2);
  // The blanks at both ends, the inner quotes and the non-ASCII characters must all come back
  // unchanged.
  w.S_Text(1, 10, 20, 1, 0, u" 寸法 \"A\" ");
  // The dimension's text reads back as "100", the length of its line from (0, 20) to (100, 20).
  w.S_Dim(0, 20, 100, 20, 47.5, 20.5, 10, 0, u"");
  // Each call gives one segment, and the second starts at (1, 0) where the first ends. Both read
  // back as ordinary lines sharing CrvNo 1, while the single line drawn earlier has 0.
  w.S_PLineSet(0, 0, 1, 0);
  w.S_PLineSet(1, 0, 1, 1);
  w.S_PLine();
  // Set once, this colour holds for the solids that follow: the first and the last of them both
  // read back with 255.
  w.S_SCol(255);
  w.S_Solid2(0, 0, 10, 0);
  w.S_Solid3(0, 0, 10, 0, 10, 10);
  w.S_Solid4(0, 0, 10, 0, 10, 10, 0, 10);
  w.S_SolidC(0, 0, 5, 1, 0, 0, 360, 5);
  w.S_SolidD(0, 0, 5, 1, 0, 0, 90, 100);
  w.S_SolidO(0, 0, 5, 1, 0, 0, 360, 2);
  w.S_SolidG(0, 0, 5, 0.5, 15, 0, 90, 2);
}

TEST_P(WriterRoundTrip, EntitiesReadBackAsWritten) {
  TJGdata w;
  w.MojiCode = GetParam();
  w.S_Init();
  WriteDrawing(w);
  TJGdata r;
  StoreAndRead(w, r);

  // r is never told the encoding, so a true here must come from the file.
  EXPECT_EQ(r.MojiCode, GetParam());
  EXPECT_EQ(r.AreaX1, -10.5);
  EXPECT_EQ(r.AreaY2, 297);

  std::vector<int> kinds;
  for (int i = 0; i < r.EntN; ++i) kinds.push_back(r.EntNo[i].yn);
  // Kinds are listed in drawing order. The two 1s after the 7 are the polyline's segments.
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 5, 6, 4, 7, 1, 1, 9, 10, 11, 12, 13, 14, 15}));

  // The counts are asserted, not just expected, so that a missing entity ends the test before its
  // table is indexed.
  ASSERT_EQ(r.EntLineN, 3);
  const TJwwEntLine& line = r.EntLine[0];
  EXPECT_EQ(line.att.LGrp, 2);
  EXPECT_EQ(line.att.Lay, 10);
  EXPECT_EQ(line.att.Col, 3);
  EXPECT_EQ(line.att.Ltp, 2);
  EXPECT_EQ(line.att.Attr, 0);
  EXPECT_EQ(line.CrvNo, 0);
  EXPECT_EQ(line.y2, 50.25);
  EXPECT_EQ(r.EntLine[1].CrvNo, 1);
  EXPECT_EQ(r.EntLine[2].CrvNo, 1);
  EXPECT_EQ(r.EntLine[2].y2, 1);

  ASSERT_EQ(r.EntCircN, 1);
  EXPECT_EQ(r.EntCirc[0].att.Attr, 4);
  EXPECT_EQ(r.EntCirc[0].cx, 1.5);
  EXPECT_EQ(r.EntCirc[0].cy, -2);
  ASSERT_EQ(r.EntArcN, 1);
  EXPECT_EQ(r.EntArc[0].att.Attr, 0);
  EXPECT_EQ(r.EntArc[0].sa, 10);
  EXPECT_EQ(r.EntArc[0].ea, 80);
  EXPECT_EQ(r.EntArc[0].he, 0.5);
  EXPECT_EQ(r.EntArc[0].ka, 30);

  ASSERT_EQ(r.EntPntN, 1);
  // Points take their colour from S_PCol, not from the 3 set with S_Col.
  EXPECT_EQ(r.EntPnt[0].att.Col, 5);
  ASSERT_EQ(r.EntMarkN, 1);
  EXPECT_EQ(r.EntMark[0].bai, 2);
  EXPECT_EQ(r.EntMark[0].ang, 45);
  EXPECT_EQ(r.EntMark[0].cod, 3);

  ASSERT_EQ(r.EntTextN, 1);
  const TJwwEntText& text = r.EntText[0];
  EXPECT_EQ(text.no, 1);
  EXPECT_EQ(text.cc, 2);
  EXPECT_EQ(text.cn, 0);
  EXPECT_EQ(text.mw, 2.5);
  EXPECT_EQ(text.mh, 3);
  EXPECT_EQ(text.md, 0.5);
  // The 4 comes from S_Mjs; the line colour 3 plays no part in text.
  EXPECT_EQ(text.att.Col, 4);
  EXPECT_EQ(text.fo, u"ＭＳ 明朝");
  EXPECT_EQ(text.st, u" 寸法 \"A\" ");
  EXPECT_EQ(text.x1, 10);

  ASSERT_EQ(r.EntDimN, 1);
  const TJwwEntDim& dim = r.EntDim[0];
  EXPECT_EQ(dim.lin.y1, 20);
  EXPECT_EQ(dim.lin.x2, 100);
  EXPECT_EQ(dim.txt.no, 2);
  EXPECT_EQ(dim.txt.st, u"100");
  EXPECT_EQ(dim.txt.x1, 47.5);

  ASSERT_EQ(r.EntSld2N, 1);
  EXPECT_EQ(r.EntSld2[0].Color, 255);
  ASSERT_EQ(r.EntSld3N, 1);
  EXPECT_EQ(r.EntSld3[0].y3, 10);
  ASSERT_EQ(r.EntSld4N, 1);
  EXPECT_EQ(r.EntSld4[0].x4, 0);
  EXPECT_EQ(r.EntSld4[0].y4, 10);
  ASSERT_EQ(r.EntSldCN, 1);
  EXPECT_EQ(r.EntSldC[0].fl, 5);
  ASSERT_EQ(r.EntSldEN, 1);
  EXPECT_EQ(r.EntSldE[0].fl, 100);
  EXPECT_EQ(r.EntSldE[0].da, 90);
  ASSERT_EQ(r.EntSldON, 1);
  EXPECT_EQ(r.EntSldO[0].ri, 2);
  ASSERT_EQ(r.EntSldGN, 1);
  EXPECT_EQ(r.EntSldG[0].he, 0.5);
  EXPECT_EQ(r.EntSldG[0].ka, 15);
  EXPECT_EQ(r.EntSldG[0].Color, 255);
}

TEST_P(WriterRoundTrip, NumbersSurviveTheirText) {
  // Fifteen significant digits: values with at most that many read back exactly.
  const std::vector<double> values = {0.1, -0.3, 123456.789012345, 1e-5, 1.5e-7, 9.99e14,
                                      1e15, 2.5e100, -4e-300};
  TJGdata w;
  w.MojiCode = GetParam();
  // Writing v with its negation puts both signs of each magnitude through the text form.
  for (double v : values) w.S_Ten(v, -v);
  TJGdata r;
  StoreAndRead(w, r);
  ASSERT_EQ(r.EntPntN, static_cast<int>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(values[i]);
    EXPECT_EQ(r.EntPnt[i].px, values[i]);
    EXPECT_EQ(r.EntPnt[i].py, -values[i]);
  }
}

// The generator turns the parameter into a readable suffix, and gtest requires these suffixes to
// be unique.
INSTANTIATE_TEST_SUITE_P(Encodings, WriterRoundTrip, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Utf8" : "Legacy"; });

}  // namespace
}  // namespace gaibu
