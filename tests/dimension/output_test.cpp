#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dim_fixture.h"

namespace dim_test {
namespace {

using dimension::Point;
using Lines_t = std::vector<std::string>;

using test_support::ReadBytes;

// The common case drawn by hand: measured line (0,0)-(100,0), dimension line 20 above,
// value "100" (4.5 mm long) centred, line arrows of 3 at 15 degrees. The hand-worked
// figures hold to four places. The exact lines pin the host's last digits: the
// extension direction comes out 90.00000000000009 from LineAngleDeg, and its cosine
// taken with the full pi leaves the tiny x offsets near 0.
const Lines_t kCompleteLines = {
    "z3", "-2.97640196948333E-15 2 -3.27404216643167E-14 22",
    "z3", "100 2 100 22",
    "z3", "-2.97640196948333E-14 20 100 20",
    "cn1", "cc0",
    "z3", "cs 47.75 20.5 10 0 \"100",
    "z3", "-2.97640196948333E-14 20 2.89777747886717 20.7764571353076",
    "z3", "-2.97640196948333E-14 20 2.89777747886718 19.2235428646924",
    "z3", "100 20 97.1022225211328 19.2235428646924",
    "z3", "100 20 97.1022225211328 20.7764571353076",
    "cn3"};

TEST_F(DimTest, CompleteCaseAsSeparateLineAndText) {
  ASSERT_TRUE(Run(Defaults()));
  const Lines_t all = Lines();
  ASSERT_EQ(all.size(), 25u);
  EXPECT_EQ(Lines_t(all.begin(), all.begin() + 6),
            (Lines_t{"lg0", "ly0", "lc1", "pn1", "lt1", "cn\"$ＭＳ ゴシック"}));
  const Lines_t d(all.begin() + 6, all.end());
  ExpectNumbers(d[1], {0, 2, 0, 22});
  ExpectNumbers(d[3], {100, 2, 100, 22});
  ExpectNumbers(d[5], {0, 20, 100, 20});
  ExpectNumbers(d[11], {0, 20, 2.8978, 20.7765});
  ExpectNumbers(d[13], {0, 20, 2.8978, 19.2235});
  ExpectNumbers(d[15], {100, 20, 97.1022, 19.2235});
  ExpectNumbers(d[17], {100, 20, 97.1022, 20.7765});
  EXPECT_EQ(d, kCompleteLines);
}

// Same dimension as one entity: no separate dimension line, no "z3" or "cc0" before
// the entity; extension lines and ends unchanged.
TEST_F(DimTest, CompleteCaseAsOneDimensionEntity) {
  DimSettings s = Defaults();
  s.dimensionEntity = true;
  ASSERT_TRUE(Run(s));
  Lines_t want(kCompleteLines.begin(), kCompleteLines.begin() + 4);
  want.insert(want.end(), {"cn1", "msg", "-2.97640196948333E-14 20 100 20",
                           "cs 47.75 20.5 10 0 \"100"});
  want.insert(want.end(), kCompleteLines.begin() + 10, kCompleteLines.end());
  EXPECT_EQ(Drawn(), want);
}

TEST_F(DimTest, ReportsProgressAndStoresTheFile) {
  ASSERT_TRUE(Run(Defaults()));
  EXPECT_EQ(host.progress, (Lines_t{"処理中です", "ファイル生成中です"}));
  EXPECT_TRUE(host.confirms.empty());
  const std::string stored = ReadBytes(dir_ / "JWC_TEMP.TXT");
  EXPECT_EQ(stored.rfind("lg0\r\nly0\r\n", 0), 0u);
  EXPECT_NE(stored.find("cs 47.75 20.5 10 0 \"100\r\n"), std::string::npos);
}

// Coinciding measured points (or nearly so) give no dimension: one confirmation, no
// progress, no command, and the host's own file left as it wrote it.
TEST_F(DimTest, ZeroLengthIsRefusedAndWritesNothing) {
  for (double gap : {0.0, 5e-11}) {
    SCOPED_TRACE(gap);
    gaibu::TJGdata fresh;
    fresh.IPoints[1] = {true, 5, 5, 0};
    fresh.IPoints[2] = {true, 5 + gap, 5, 0};
    fresh.IPoints[3] = {true, 5, 25, 0};
    fresh.S_Init();
    { std::ofstream(dir_ / "JWC_TEMP.TXT", std::ios::binary) << "hp1 5 5\r\n"; }
    RecordingHost h;
    EXPECT_FALSE(dimension::RunGaibuProc(Defaults(), fresh, h, ExchangeFile()));
    EXPECT_EQ(h.confirms, (Lines_t{"寸法が「0」になりますので作図出来ません"}));
    EXPECT_TRUE(h.progress.empty());
    EXPECT_EQ(fresh.t_MemN, 0);
    EXPECT_EQ(ReadBytes(dir_ / "JWC_TEMP.TXT"), "hp1 5 5\r\n");
  }
}

// Numbers that overflow must not reach the host as "INF" or "NAN": typed distances
// near the largest double, finite ones that overflow once scaled, and host points so
// far apart that their differences overflow. Refused like a zero length: one
// confirmation, no progress, no command, the host's file as it wrote it.
TEST_F(DimTest, OverflowingDimensionIsRefusedAndWritesNothing) {
  struct Case {
    const char* name;
    double scale = 1;
    double valueOffset = 0.5, pointGap = 2, extensionOvershoot = 2, reverseOvershoot = 2;
    Point p1{0, 0}, p2{100, 0}, p3{100, 20}, p4{50, 30};
  };
  const Case cases[] = {
      // 1e308 typed in a drawing at 1:100.
      {.name = "value offset 1e308", .scale = 100, .valueOffset = 1e308},
      {.name = "point gap 1e308", .scale = 100, .pointGap = 1e308},
      {.name = "extension overshoot 1e308", .scale = 100, .extensionOvershoot = 1e308},
      {.name = "reverse overshoot 1e308", .scale = 100, .reverseOvershoot = 1e308, .p4 = {-50, 30}},
      {.name = "point gap 1e307 at 1:1000", .scale = 1000, .pointGap = 1e307},
      // Every number finite until they are added up.
      {.name = "value offset above a far line",
       .valueOffset = 1e308,
       .p1 = {0, 1.7e308},
       .p2 = {100, 1.7e308},
       .p3 = {100, 1.7e308},
       .p4 = {50, 1.7e308}},
      {.name = "host points far apart", .p1 = {-1e308, 0}, .p2 = {1e308, 0}, .p3 = {1e308, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    { std::ofstream(dir_ / "JWC_TEMP.TXT", std::ios::binary) << "hp1 0 0\r\n"; }
    gaibu::TJGdata fresh;
    fresh.LGrpScale[0] = c.scale;
    const Point pts[] = {c.p1, c.p2, c.p3, c.p4};
    for (int n = 1; n <= 4; ++n) fresh.IPoints[n] = {true, pts[n - 1].x, pts[n - 1].y, 0};
    fresh.S_Init();
    DimSettings s = Defaults();
    s.valueOffset = c.valueOffset;
    s.pointGap = c.pointGap;
    s.extensionOvershoot = c.extensionOvershoot;
    s.reverseOvershoot = c.reverseOvershoot;
    RecordingHost h;
    EXPECT_FALSE(dimension::RunGaibuProc(s, fresh, h, ExchangeFile()));
    EXPECT_EQ(h.confirms, (Lines_t{"数値が大きすぎるため寸法を作図できません"}));
    EXPECT_TRUE(h.progress.empty());
    EXPECT_EQ(fresh.t_MemN, 0);
    EXPECT_EQ(ReadBytes(dir_ / "JWC_TEMP.TXT"), "hp1 0 0\r\n");
  }
}

// Large but representable numbers are drawn as they come.
TEST_F(DimTest, LargeFiniteDimensionIsDrawn) {
  SetPoints({-1e300, 0}, {1e300, 0}, {1e300, 1e299}, {0, 1e299});
  DimSettings s = Defaults();
  s.pointGap = 1e290;
  ASSERT_TRUE(Run(s));
  EXPECT_TRUE(host.confirms.empty());
  for (const std::string& line : Lines()) {
    EXPECT_EQ(line.find("INF"), std::string::npos) << line;
    EXPECT_EQ(line.find("NAN"), std::string::npos) << line;
  }
}

TEST_F(DimTest, RefusalLeavesAMissingFileMissing) {
  SetPoints({1, 1}, {1, 1}, {1, 1}, {1, 1});
  EXPECT_FALSE(Run(Defaults()));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "JWC_TEMP.TXT"));
}

TEST_F(DimTest, TwiceTheToleranceIsEnoughToDraw) {
  SetPoints({0, 0}, {2e-10, 0}, {2e-10, 20}, {0, 0});
  EXPECT_TRUE(Run(Defaults()));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "JWC_TEMP.TXT"));
}

// Style choice 0 with the host's current numbered style: the restoring command finds
// the style already in force and writes nothing of its own.
TEST_F(DimTest, CurrentStyleIsNotWrittenTwice) {
  DimSettings s = Defaults();
  s.styleChoice = 0;
  ASSERT_TRUE(Run(s));
  const Lines_t d = Drawn();
  EXPECT_EQ(d[6], "cn3");
  EXPECT_EQ(d.back().substr(0, 1), "1");  // the last barb's line, no second "cn3"
  EXPECT_EQ(std::count(d.begin(), d.end(), "cn3"), 1);
}

TEST_F(DimTest, StyleChoiceZeroWithTheFreeSize) {
  g.CurMjs = 0;
  g.CurMjsW = 2.5;
  g.CurMjsH = 3;
  g.CurMjsD = 0.5;
  g.CurMjsC = 4;
  DimSettings s = Defaults();
  s.styleChoice = 0;
  ASSERT_TRUE(Run(s));
  const Lines_t d = Drawn();
  EXPECT_EQ(d[6], "cn0 2.5 3 0.5 4");
  // "100" is three half-width characters of (2.5 + 0.5) / 2.
  EXPECT_EQ(d[9], "cs 47.75 20.5 10 0 \"100");
}

TEST_F(DimTest, StyleChoiceZeroWithAnUnknownCurrentStyleTakesStyleOne) {
  g.CurMjs = 12;
  DimSettings s = Defaults();
  s.styleChoice = 0;
  ASSERT_TRUE(Run(s));
  EXPECT_EQ(Drawn()[6], "cn1");
}

}  // namespace
}  // namespace dim_test
