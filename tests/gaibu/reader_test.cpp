/*
 * Checks how the text lines of a host file become the state of a TJGdata object. Most tests feed
 * UTF-16 lines one at a time through the accessor P and then look at public fields and at the
 * pending values behind the w_ accessors; the ReaderFile tests pass whole byte strings or files,
 * so encoding and line ends take part too. Lines act in order on shared state: in the cases here
 * the first line of an attribute sets the host's current value and the pending one, and later
 * lines move only the pending one. Each table row therefore gets a fresh object.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"
#include "support/test_support.h"

namespace gaibu {
namespace {

using P = TJGdataAccess;

// Reads the lines in order into an object the caller owns, so a test can look at what they add up
// to; a later line may overwrite what an earlier one stored.
void ReadLines(TJGdata& g, std::initializer_list<std::u16string_view> lines) {
  for (auto line : lines) P::ReadTempLine(g, line);
}

// One table row. The lines go into the same object one after another and the check runs once after
// the last, so a row sees only the final state.
struct RowCase {
  const char* name;
  std::vector<std::u16string> lines;
  std::function<void(TJGdata&)> check;
};

// Each row starts from a new TJGdata, so that pending attributes of one row cannot leak into the
// next. A failing ASSERT inside a check returns from that lambda alone, and the remaining rows
// still run; the trace tells which row failed, since the loop is the same for all.
void RunCases(const std::vector<RowCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    for (const auto& line : c.lines) P::ReadTempLine(g, line);
    c.check(g);
  }
}

// Puts a blank before each number, so the result can be glued straight to a key: "hs" + Numbers(2,
// 4) is "hs 2 3 4". With from greater than to it is empty. The leading blank also matters where
// the result serves as an expected name.
std::u16string Numbers(int from, int to) {
  std::u16string s;
  for (int k = from; k <= to; ++k) {
    std::string digits = std::to_string(k);
    s += u' ';
    s.append(digits.begin(), digits.end());
  }
  return s;
}

// Fields are observed through what known keys store: "hk" shows the first value, "hp" shows the
// field count N, and the text of "ch" shows which blanks, tabs and quotes survive the splitting.
TEST(ReaderSplit, BlanksQuotesAndFieldCount) {
  RunCases({
      {"path with blanks kept after '='", {u"file=C:\\jw data\\a b.jww"},
       [](TJGdata& g) { EXPECT_EQ(g.ZumenFile, u"C:\\jw data\\a b.jww"); }},
      {"leading and repeated blanks", {u"  hk   1.5"},
       [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 1.5); }},
      {"tab separates", {u"hk\t2.5"}, [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 2.5); }},
      {"trailing blank adds an empty field", {u"hk 1.5 "},
       [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 1.5); }},
      {"extra values ignored", {u"hk 3 4 5"}, [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 3); }},
      {"control characters dropped", {u"h\x01k 2\x7"},
       [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 2); }},
      {"blanks only, lone quote, empty", {u" \t ", u"\"", u""},
       [](TJGdata& g) { EXPECT_EQ(g.EntN, 0); }},
      // "hp1 5" has N = 2, but one trailing blank makes N = 3 and y the empty field.
      {"trailing blank counts in N", {u"hp1 5 "},
       [](TJGdata& g) {
         // The flag is the proof that the line was taken, because "hp1 10" without the trailing
         // blank stores nothing in the IndicatedPoints table. The empty field then reads as 0.
         EXPECT_TRUE(g.IPoints[1].flg);
         EXPECT_EQ(g.IPoints[1].x, 5);
         EXPECT_EQ(g.IPoints[1].y, 0);
       }},
      {"quote mode ends once: blanks stay, tabs go", {u"ch 0 0 1 0 \"a  b\tc \"d\""},
       [](TJGdata& g) {
         // Guards the index below: without a text record EntText[0] would be read out of range.
         // The same guard stands before the other indexed records.
         ASSERT_EQ(g.EntTextN, 1);
         // The opening quote is dropped, both blanks stay, the tab disappears without splitting
         // the field, and the later quotes are kept as part of the text.
         EXPECT_EQ(g.EntText[0].st, u"a  bc \"d\"");
       }},
      {"'=' ends quote mode and stays", {u"ch 0 0 1 0 x=y  z"},
       [](TJGdata& g) {
         ASSERT_EQ(g.EntTextN, 1);
         // No quote opens this text, yet both blanks after '=' survive. Without the '=' a run of
         // blanks shrinks to one, as the layer group name in LayerGroupsAndLayers shows.
         EXPECT_EQ(g.EntText[0].st, u"x=y  z");
       }},
      {"surrogate pair kept whole", {u"ch 0 0 1 0 \"\U0001F600 𠮷"},
       [](TJGdata& g) {
         ASSERT_EQ(g.EntTextN, 1);
         // Both characters lie outside the 16-bit range and take two code units each, so dropping
         // or splitting by single units must not touch either half.
         EXPECT_EQ(g.EntText[0].st, u"\U0001F600 𠮷");
       }},
      // Fields past the 400th are dropped and N is 400: the name joins fields 1..399.
      {"fields beyond 400 dropped", {u"lgn" + Numbers(1, 450)},
       [](TJGdata& g) { EXPECT_EQ(g.LGrpName[0], Numbers(1, 399)); }},
  });
}

TEST(ReaderHeader, HeaderKeys) {
  RunCases({
      {"hs with 16 values", {u"hs" + Numbers(2, 17)},
       [](TJGdata& g) {
         // The values start at 2 so that none equals the initial scale 1.0, which the next row
         // expects to find untouched. Index 0 gets 2 and index 15 gets 17.
         for (int k = 0; k < 16; ++k) EXPECT_EQ(g.LGrpScale[k], k + 2);
       }},
      {"hs with 15 values falls through", {u"hs" + Numbers(2, 16)},
       [](TJGdata& g) { EXPECT_EQ(g.LGrpScale[0], 1.0); }},
      {"hs with 3 values is a line", {u"hs 1 2 3"},
       [](TJGdata& g) {
         // Too few values for "hs" leave four fields, which are then read as the four coordinates
         // of a line. The key itself is the first of them and counts as 0, giving (0, 1) to (2,
         // 3).
         ASSERT_EQ(g.EntLineN, 1);
         EXPECT_EQ(g.EntLine[0].x1, 0);
         EXPECT_EQ(g.EntLine[0].y2, 3);
       }},
      {"hzs", {u"hzs 420 297.5"},
       [](TJGdata& g) {
         EXPECT_EQ(g.ZumenXsize, 420);
         EXPECT_EQ(g.ZumenYsize, 297.5);
       }},
      {"text styles", {u"hcw" + Numbers(1, 10), u"hch" + Numbers(11, 20),
                       u"hcd" + Numbers(21, 30), u"hcc" + Numbers(31, 40)},
       [](TJGdata& g) {
         // Styles are numbered from 1, and each of the four keys fills one member of all ten. The
         // ranges do not overlap, so a swapped key or a shifted index shows: style 3 must hold 3,
         // 13, 23 and 33.
         for (int k = 1; k <= 10; ++k) {
           EXPECT_EQ(g.Mojisyu[k].MjsW, k);
           EXPECT_EQ(g.Mojisyu[k].MjsH, k + 10);
           EXPECT_EQ(g.Mojisyu[k].MjsD, k + 20);
           EXPECT_EQ(g.Mojisyu[k].MjsC, k + 30);
         }
       }},
      {"text styles need ten values", {u"hcw" + Numbers(1, 9)},
       [](TJGdata& g) { EXPECT_EQ(g.Mojisyu[1].MjsW, 3); }},
      {"bz", {u"bz"}, [](TJGdata& g) { EXPECT_TRUE(g.Zusun); }},
      {"hn", {u"hn -1 -2 3 4"},
       [](TJGdata& g) {
         EXPECT_EQ(g.AreaX1, -1);
         EXPECT_EQ(g.AreaY1, -2);
         EXPECT_EQ(g.AreaX2, 3);
         EXPECT_EQ(g.AreaY2, 4);
       }},
      {"hn with three values is a line", {u"hn 1 2 3"},
       [](TJGdata& g) {
         // The area stays at 0 because an incomplete "hn" is not applied in part; the line falls
         // through to the bare coordinates just as "hs 1 2 3" does.
         EXPECT_EQ(g.AreaX1, 0);
         ASSERT_EQ(g.EntLineN, 1);
         EXPECT_EQ(g.EntLine[0].y1, 1);
       }},
      {"hrgb", {u"hrgb" + Numbers(1, 8)},
       [](TJGdata& g) {
         // Value k lands at index k - 1, and entries past the values given keep their 0. The row
         // with 399 values fills the table up to index 355 and drops the rest.
         EXPECT_EQ(g.RGB[0], 1);
         EXPECT_EQ(g.RGB[7], 8);
         EXPECT_EQ(g.RGB[8], 0);
       }},
      {"hrgb needs eight values", {u"hrgb" + Numbers(1, 7)},
       [](TJGdata& g) { EXPECT_EQ(g.RGB[0], 0); }},
      {"hrgb beyond 356 values dropped", {u"hrgb" + Numbers(1, 399)},
       [](TJGdata& g) { EXPECT_EQ(g.RGB[355], 356); }},
      {"keys are case-sensitive", {u"HK 2", u"Bz"},
       [](TJGdata& g) {
         EXPECT_EQ(g.Jikukaku, 0);
         EXPECT_FALSE(g.Zusun);
       }},
  });
}

TEST(ReaderAttributes, LayerGroupsAndLayers) {
  RunCases({
      {"first lg sets current, later only pending", {u"lgA 2", u"lg3"},
       [](TJGdata& g) {
         // The digit after "lg" is hexadecimal, so "lgA 2" means group 10 with state 2. The second
         // line moves only the pending group. The flag is true until an "lg" line has been read,
         // which is how the reader knows the first one.
         EXPECT_EQ(g.CurLGrp, 10);
         EXPECT_EQ(P::w_LGrp(g), 3);
         EXPECT_EQ(g.LGrpStat[10], 2);
         EXPECT_FALSE(P::w_FlgLGrp(g));
       }},
      {"lgZ is group 0", {u"lgZ 4"},
       [](TJGdata& g) {
         // Z is no hexadecimal digit and gives 0, but the line still counts: its state goes to
         // group 0.
         EXPECT_EQ(P::w_LGrp(g), 0);
         EXPECT_EQ(g.LGrpStat[0], 4);
       }},
      {"lg alone is group 0", {u"lg5", u"lg"}, [](TJGdata& g) { EXPECT_EQ(P::w_LGrp(g), 0); }},
      {"lower-case hex digit; only one character read", {u"lgf", u"ly12"},
       [](TJGdata& g) {
         // For "ly12" the 1 is taken and the 2 ignored, so the result is layer 1 and not 12 or 18.
         EXPECT_EQ(P::w_LGrp(g), 15);
         EXPECT_EQ(P::w_Lay(g), 1);
       }},
      {"ly state in its group", {u"lg2", u"ly5 7", u"ly6"},
       [](TJGdata& g) {
         // Layer states lie in one flat table with 16 entries per group, so layer 5 of the pending
         // group 2 is entry 37. The "lg2" line has to come first for the state to land there.
         EXPECT_EQ(g.LayStat[2 * 16 + 5], 7);
         EXPECT_EQ(g.CurLay, 5);
         EXPECT_EQ(P::w_Lay(g), 6);
       }},
      {"names join fields by one blank", {u"lg2", u"lgn 壁  と柱", u"ly3", u"lyn寸法 線"},
       [](TJGdata& g) {
         // The name starts right after the key. Here the key is followed by a blank, so the rest
         // of the first field is empty and the joined name begins with a blank; "lyn寸法 線" has no
         // such gap and gets none.
         EXPECT_EQ(g.LGrpName[2], u" 壁 と柱");
         EXPECT_EQ(g.LayName[2 * 16 + 3], u"寸法 線");
       }},
      {"lgn is no layer group line", {u"lgn5"},
       [](TJGdata& g) {
         // "lgn" must be recognised before the shorter key "lg". Otherwise this line would select
         // group 5 and clear the flag instead of naming the pending group 0.
         EXPECT_TRUE(P::w_FlgLGrp(g));
         EXPECT_EQ(g.LGrpName[0], u"5");
       }},
      {"attribute lines end a polyline group", {u"pl", u"ly1"},
       [](TJGdata& g) { EXPECT_FALSE(P::w_CrvFl(g)); }},
  });
}

TEST(ReaderAttributes, ColourTypeWidthAndText) {
  RunCases({
      {"lc10 with solid colour", {u"lc10 255"},
       [](TJGdata& g) {
         EXPECT_EQ(P::w_Col(g), 10);
         EXPECT_EQ(P::w_SlCol(g), 255);
         EXPECT_EQ(g.CurCol, 10);
       }},
      {"lc10 alone keeps solid colour", {u"lc10 255", u"lc10"},
       [](TJGdata& g) { EXPECT_EQ(P::w_SlCol(g), 255); }},
      {"solid colour only for colour 10", {u"lc3 255"},
       [](TJGdata& g) { EXPECT_EQ(P::w_SlCol(g), 0); }},
      {"first lt and lw current", {u"lt3", u"lt4", u"lw2", u"lw5"},
       [](TJGdata& g) {
         // Line type and width follow the same rule as groups and layers: 3 and 2 come from the
         // first lines and stay current, while 4 and 5 are what the next entity gets. A width line
         // also raises WidF.
         EXPECT_EQ(g.CurLtp, 3);
         EXPECT_EQ(P::w_Ltp(g), 4);
         EXPECT_EQ(g.CurWid, 2);
         EXPECT_EQ(P::w_Wid(g), 5);
         EXPECT_TRUE(g.WidF);
       }},
      {"font in the writer's form keeps blanks", {u"cn\"$ＭＳ ゴシック", u"cn\"$Arial"},
       [](TJGdata& g) {
         // The quote before '$' keeps the blank inside the font name. A font line does not count
         // as choosing a text style, so the style number stays 1 and its first-line flag stays up.
         EXPECT_EQ(g.CurFont, u"ＭＳ ゴシック");
         EXPECT_EQ(P::w_Font(g), u"Arial");
         EXPECT_EQ(P::w_Mjs(g), 1);
         EXPECT_TRUE(P::w_FlgMjs(g));
       }},
      {"font without the quote cut at the blank", {u"cn$ＭＳ ゴシック"},
       [](TJGdata& g) { EXPECT_EQ(P::w_Font(g), u"ＭＳ"); }},
      {"first cn0 sets the current free style", {u"cn0 2.5 2.5 0.5 3"},
       [](TJGdata& g) {
         // The four values are width, height, spacing and colour in that order. As this is the
         // first style line, they go to the current free style and to the pending one alike.
         EXPECT_EQ(g.CurMjs, 0);
         EXPECT_EQ(g.CurMjsW, 2.5);
         EXPECT_EQ(g.CurMjsD, 0.5);
         EXPECT_EQ(g.CurMjsC, 3);
         EXPECT_EQ(P::w_MjsH(g), 2.5);
         EXPECT_EQ(P::w_MjsC(g), 3);
       }},
      {"cn0 with too few sizes keeps both free styles", {u"cn0 2.5"},
       [](TJGdata& g) {
         // The style number 0 is accepted even though the sizes are incomplete; the sizes are then
         // left at their initial 2 in both places, and the 2.5 is not used.
         EXPECT_EQ(g.CurMjs, 0);
         EXPECT_EQ(g.CurMjsW, 2);
         EXPECT_EQ(P::w_MjsW(g), 2);
       }},
      {"later cn0 changes only the pending free style", {u"cn5", u"cn0 4 5 6 7"},
       [](TJGdata& g) {
         // "cn5" came first and fixed the current style, so the sizes of the following "cn0" reach
         // the pending style alone and the current width stays 2.
         EXPECT_EQ(g.CurMjs, 5);
         EXPECT_EQ(g.CurMjsW, 2);
         EXPECT_EQ(P::w_Mjs(g), 0);
         EXPECT_EQ(P::w_MjsW(g), 4);
       }},
      {"cc in range", {u"cc8"}, [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 8); }},
      {"cc out of range or missing", {u"cc5", u"cc9"},
       [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 0); }},
      {"cc alone", {u"cc5", u"cc"}, [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 0); }},
      {"pn", {u"pl", u"pn7"},
       [](TJGdata& g) {
         EXPECT_EQ(P::w_PtCol(g), 7);
         EXPECT_FALSE(P::w_CrvFl(g));
       }},
  });
}

// Line "zN" sets bit N - 1 and bits add up over lines: z1 and z3 give 1 + 4 = 5, z5 gives 16.
// Setting a bit twice changes nothing, and "z55" is not taken for "z5".
TEST(ReaderAttributes, MarkersAndBits) {
  RunCases({
      {"z1 twice", {u"z1", u"z1"}, [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 1); }},
      {"z1 and z3", {u"z1", u"z3"}, [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 5); }},
      {"z5 exact only", {u"z5", u"z55"}, [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 16); }},
      {"pl opens a group", {u"pl", u"pl"},
       [](TJGdata& g) {
         // A second "pl" needs no "#" in between: it starts a new group with the next number, so
         // two of them give 2.
         EXPECT_EQ(P::w_CrvNo(g), 2);
         EXPECT_TRUE(P::w_CrvFl(g));
       }},
      {"pl ends a pending dimension", {u"msg", u"pl"},
       [](TJGdata& g) { EXPECT_FALSE(P::w_DimFl(g)); }},
      {"msg ends the group", {u"pl", u"msg"},
       [](TJGdata& g) {
         // An open polyline group and a pending dimension exclude each other; whichever line comes
         // last closes the other.
         EXPECT_TRUE(P::w_DimFl(g));
         EXPECT_FALSE(P::w_CrvFl(g));
       }},
      {"# ends both", {u"msg", u"#"}, [](TJGdata& g) { EXPECT_FALSE(P::w_DimFl(g)); }},
      {"z, hp, hhp keep the group and the dimension", {u"pl", u"z2", u"hp1 0 0", u"hhp1"},
       [](TJGdata& g) { EXPECT_TRUE(P::w_CrvFl(g)); }},
  });
}

TEST(ReaderPoints, IndicatedPoints) {
  struct Case {
    std::u16string line;
    int index;  // 0: nothing stored
    // Expected kind from the suffix: 0 plain, 1 for "-", 2 for "ln", 3 for "ci", 4 for "ch".
    int sta;
  };
  const Case cases[] = {
      {u"hp1 10 20", 1, 0},     {u"hp2ln 10 20", 2, 2}, {u"hp3- 10 20", 3, 1},
      {u"hp4ci 10 20", 4, 3},   {u"hp5ch 10 20", 5, 4}, {u"hp99 10 20", 99, 0},
      {u"hp6ci- 10 20", 6, 3},  // "ci" wins over "-", cutting the number at "ci"
      {u"hp100 10 20", 0, 0},   {u"hp0 10 20", 0, 0},   {u"hp1 10", 0, 0},
      {u"hp7-ln 10 20", 0, 0},  // cut at "ln", the number text "7-" is no number
  };
  for (const auto& c : cases) {
    // Copying each unit to a char is exact here because these lines are pure ASCII.
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    TJGdata g;
    P::ReadTempLine(g, c.line);
    // All 100 slots are counted, so a point that was filed under a wrong number is noticed as
    // well. Only numbers 1 to 99 are accepted, which leaves slot 0 unset.
    int stored = 0;
    for (int k = 0; k < 100; ++k) stored += g.IPoints[k].flg;
    EXPECT_EQ(g.IPointN, c.index ? 1 : 0);
    EXPECT_EQ(stored, c.index ? 1 : 0);
    if (c.index == 0) continue;
    const TJwwIndPoint& p = g.IPoints[c.index];
    EXPECT_TRUE(p.flg);
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.y, 20);
    EXPECT_EQ(p.sta, c.sta);
  }
}

// IPointN counts accepted "hp" lines, not distinct points, so it can be larger than the number of
// flagged slots.
TEST(ReaderPoints, RepeatedPointKeepsLastAndCountsTwice) {
  TJGdata g;
  ReadLines(g, {u"hp2 1 1", u"hp2 3 4"});
  EXPECT_EQ(g.IPointN, 2);
  EXPECT_EQ(g.IPoints[2].x, 3);
  EXPECT_EQ(g.IPoints[2].y, 4);
}

// The suffix is cut off before the number is read, also when two follow each other. A leading
// minus is a sign here, and the negative number is passed on; a missing number gives 0.
TEST(ReaderPoints, PointNumberForNextEntity) {
  const std::pair<std::u16string, int> cases[] = {
      {u"hhp3ci", 3}, {u"hhp12", 12}, {u"hhp2ln", 2}, {u"hhp-5", -5}, {u"hhp", 0}, {u"hhp4chln", 4},
  };
  for (const auto& [line, ipno] : cases) {
    TJGdata g;
    P::ReadTempLine(g, line);
    EXPECT_EQ(P::w_IPNo(g), ipno) << std::string(line.begin(), line.end());
  }
}

using test_support::Utf16Bytes;

// The same lines with mixed line ends in every encoding give the same state.
constexpr std::u16string_view kJapanese =
    u"cn\"$ＭＳ 明朝\r\nhp1 1 2\rch 0 0 1 0 \"日本語 テキスト\nlgn平面図";

// The four lines of the text end in CR LF, a lone CR, a lone LF and nothing. Each expectation
// depends on one of them, so an unrecognised line end would merge two lines and lose a value.
void ExpectJapaneseRead(const TJGdata& g) {
  EXPECT_EQ(g.CurFont, u"ＭＳ 明朝");
  EXPECT_TRUE(g.IPoints[1].flg);
  ASSERT_EQ(g.EntTextN, 1);
  EXPECT_EQ(g.EntText[0].st, u"日本語 テキスト");
  EXPECT_EQ(g.LGrpName[0], u"平面図");
}

TEST(ReaderFile, Utf8WithMark) {
  // The mark is a literal of its own because a hex escape takes in all hex digits that follow, and
  // the 'c' of "cn" is one.
  std::string bytes =
      "\xEF\xBB\xBF" "cn\"$\xEF\xBC\xAD\xEF\xBC\xB3 \xE6\x98\x8E\xE6\x9C\x9D\r\nhp1 1 2\r"
      "ch 0 0 1 0 \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
      "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88\nlgn\xE5\xB9\xB3\xE9\x9D\xA2\xE5\x9B\xB3";
  TJGdata g;
  g.ReadTempText(bytes);
  // Only this encoding raises MojiCode; the UTF-16 and code page tests expect it to be false for
  // the same text.
  EXPECT_TRUE(g.MojiCode);
  ExpectJapaneseRead(g);
}

TEST(ReaderFile, Utf16LittleEndian) {
  TJGdata g;
  g.ReadTempText(Utf16Bytes(kJapanese, false));
  EXPECT_FALSE(g.MojiCode);
  ExpectJapaneseRead(g);
}

TEST(ReaderFile, Utf16BigEndian) {
  TJGdata g;
  g.ReadTempText(Utf16Bytes(kJapanese, true));
  EXPECT_FALSE(g.MojiCode);
  ExpectJapaneseRead(g);
}

// Second bytes in this code page may look like ASCII: 82 6c is one character although 6c alone is
// 'l'. The bytes therefore have to be taken in pairs, not one by one.
TEST(ReaderFile, LegacyCodePage) {
  // The same text in code page 932 (Shift_JIS), no mark.
  std::string bytes =
      "cn\"$\x82\x6c\x82\x72 \x96\xbe\x92\xa9\r\nhp1 1 2\r"
      "ch 0 0 1 0 \"\x93\xfa\x96\x7b\x8c\xea \x83\x65\x83\x4c\x83\x58\x83\x67\n"
      "lgn\x95\xbd\x96\xca\x90\x7d";
  TJGdata g;
  g.ReadTempText(bytes);
  EXPECT_FALSE(g.MojiCode);
  ExpectJapaneseRead(g);
}

// ASCII lines of a UTF-8 file are split straight from their bytes, while UTF-16
// lines are decoded first: both ways must give the same state, odd lines included.
TEST(ReaderFile, AsciiBytesReadLikeDecodedText) {
  // Odd separators, control characters, both sorts of key and bare coordinates are mixed, and the
  // last two lines exceed 400 fields so that the limit is met on both ways.
  const std::u16string lines[] = {
      u"hk\t2.5", u"h\x01k 2\x07", u" \t ", u"\"", u"", u"=", u"a=b c",
      u"ch 0 0 1 0 \"a  b\tc \"d\"", u"cn$x=y z\x01", u"ci 1 2 3\x1F", u"  1 2 3 4  ",
      u"1\t2\t3\t4", u"msg", u"-1 -2 3e1 .5", u"cs 1 2 1 0 \"3,640", u"lc10 12632256",
      u"sl 0 0 1 1 2 2 3 3", u"pt 1 2 1 0 3", u"hp3ln 1 2", u"hhp2ci", u"BL 1 2 \"扉 W800",
      u"lgn" + Numbers(1, 450), u"hrgb" + Numbers(1, 400),
  };
  std::u16string text;
  for (const auto& line : lines) text += line + u"\r\n";
  std::string utf8 = "\xEF\xBB\xBF";
  for (char16_t c : text) {
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else {  // only the one non-ASCII character above
      // The encoder below knows a single non-ASCII character. Adding another to the list stops the
      // test here instead of producing wrong bytes.
      ASSERT_EQ(c, u'扉');
      utf8 += "\xE6\x89\x89";
    }
  }
  TJGdata fromBytes, fromUnits;
  fromBytes.ReadTempText(utf8);
  fromUnits.ReadTempText(Utf16Bytes(text, false));
  // Two states that had both read nothing would also compare equal, so some entities must exist
  // first.
  ASSERT_GT(fromBytes.EntN, 5);
  // MojiCode tells the encodings apart and differs by design, true against false, so it is
  // levelled before the whole states are compared.
  fromUnits.MojiCode = fromBytes.MojiCode;
  EXPECT_EQ(DumpJson(fromBytes), DumpJson(fromUnits));
}

// Loading says what it found; nothing of a file that was not loaded is applied.
TEST(ReaderFile, LoadStatusAndMissingFile) {
  const std::string missing = testing::TempDir() + "k482_reader_no_such_file";
  // An empty name and a name without a file must behave alike.
  for (std::u16string name : {std::u16string(), std::u16string(missing.begin(), missing.end())}) {
    TJGdata g;
    // Set against its default, so that false afterwards proves the failed load reset it.
    g.MojiCode = true;
    EXPECT_EQ(g.LoadTempFile(name), TempFileStatus::Missing);
    EXPECT_FALSE(g.MojiCode);
    EXPECT_EQ(g.ZumenXsize, 1189);
    EXPECT_EQ(P::w_Font(g), u"<ＭＳ ゴシック>");
    EXPECT_FALSE(g.OpenTempFile(name));
  }
  const std::string path = testing::TempDir() + "k482_reader_present.txt";
  // The temporary stream is closed at the end of this statement, so the file is complete before it
  // is loaded.
  std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFhk 2.5\r\n";
  const std::u16string path16(path.begin(), path.end());
  TJGdata g;
  EXPECT_EQ(g.LoadTempFile(path16), TempFileStatus::Read);
  EXPECT_EQ(g.Jikukaku, 2.5);
  EXPECT_TRUE(g.MojiCode);
  TJGdata again;
  EXPECT_FALSE(again.OpenTempFile(path16));  // the result tells nothing, by contract
  EXPECT_EQ(again.Jikukaku, 2.5);
  std::remove(path.c_str());
}

TEST(ReaderFile, UnreadableFileReadsNothing) {
  const std::string path = testing::TempDir() + "k482_reader_unreadable.txt";
  std::ofstream(path, std::ios::binary) << "hk 2.5\r\n";
  std::filesystem::permissions(path, std::filesystem::perms::none);
  // Some users, such as root, can open the file in spite of its permissions. The test then has
  // nothing to show, and it removes the file before skipping.
  if (std::ifstream(path).is_open()) {
    std::remove(path.c_str());
    GTEST_SKIP() << "permissions do not bind this user";
  }
  TJGdata g;
  g.MojiCode = true;
  EXPECT_EQ(g.LoadTempFile(std::u16string(path.begin(), path.end())), TempFileStatus::Unreadable);
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 0);
  std::remove(path.c_str());
}

TEST(ReaderFile, BundledSample) {
  TJGdata g;
  std::string path = K482_SOURCE_DIR "/examples/host-folder/JWC_TEMP.TXT";
  // The result is ignored because it is false even after a successful read; a missing sample shows
  // in the counts below.
  g.OpenTempFile(std::u16string(path.begin(), path.end()));
  // As the host writes it: code page 932 without a mark, and "hq" first, so that
  // the host draws nothing when a tool ends without storing a file.
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(test_support::ReadBytes(path).substr(0, 4), "hq\r\n");
  EXPECT_EQ(g.IPointN, 4);
  // The launcher's directives are plain #1 to #4, so the host writes each point
  // without a suffix (the suffixes themselves are read in ReaderPoints).
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(g.IPoints[k].sta, 0) << "point " << k;
  EXPECT_EQ(g.IPoints[3].x, 3640);
  EXPECT_EQ(g.IPoints[3].y, -600);
  EXPECT_EQ(g.ZumenFile, u"C:\\jww\\作業\\木造 住宅 平面図.jww");
  EXPECT_EQ(g.CurFont, u"ＭＳ ゴシック");
  EXPECT_EQ(g.CurLay, 8);
  EXPECT_EQ(g.CurMjs, 3);
  EXPECT_EQ(g.LGrpScale[2], 50);
  EXPECT_EQ(g.EntN, 15);
  EXPECT_EQ(g.EntDimN, 1);
}

// The host file k482-chokuretsu.bat is given: the first measured point hp1, the
// position hp2, then the further measured points from hp3 on, each a plain point,
// and no line that counts them; the chain run reads up to the first one missing.
TEST(ReaderFile, BundledChainSample) {
  TJGdata g;
  std::string path = K482_SOURCE_DIR "/examples/chain-folder/JWC_TEMP.TXT";
  g.OpenTempFile(std::u16string(path.begin(), path.end()));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(test_support::ReadBytes(path).substr(0, 4), "hq\r\n");
  EXPECT_EQ(g.IPointN, 10);
  for (int k = 1; k <= 10; ++k) {
    EXPECT_TRUE(g.IPoints[k].flg) << "point " << k;
    EXPECT_EQ(g.IPoints[k].sta, 0) << "point " << k;
  }
  // The gap after the tenth point is what ends the run, so the further measured points are 3 to
  // 10.
  EXPECT_FALSE(g.IPoints[11].flg);
  EXPECT_EQ(g.CurLay, 8);
  EXPECT_EQ(g.CurMjs, 3);
}

// The lines the reader leaves alone, as they stand.
struct IgnoredLines : ReadListener {
  void LineRead(long long, std::u16string_view) override {}
  // Keeps an owned copy of the text, so the list can be compared after reading is over.
  void LineIgnored(const IgnoredLine& line) override { texts.emplace_back(line.text); }
  std::vector<std::u16string> texts;
};

// The sample for tools that work on held entities or on points in general position:
// every line in the host's own form, each common kind of entity, four points at odd
// places; its entities written back are read back alike.
TEST(ReaderFile, BundledGeneralSample) {
  const std::string path = K482_SOURCE_DIR "/examples/general-folder/JWC_TEMP.TXT";
  const std::string bytes = test_support::ReadBytes(path);
  EXPECT_EQ(bytes.substr(0, 4), "hq\r\n");
  std::size_t lf = 0, crlf = 0;
  for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1)) {
    ++lf;
    // Counting pairs and single line feeds separately and comparing them shows that no LF stands
    // without its CR. The test on i keeps the look back inside the string when an LF comes first.
    if (i > 0 && bytes[i - 1] == '\r') ++crlf;
  }
  EXPECT_EQ(crlf, lf);

  TJGdata g;
  IgnoredLines ignored;
  g.SetReadListener(&ignored);
  ASSERT_EQ(g.LoadTempFile(std::u16string(path.begin(), path.end())), TempFileStatus::Read);
  // The listener is declared after g and is destroyed before it, so it is detached once the
  // reading is done.
  g.SetReadListener(nullptr);
  // "hq" is for the host alone; every other line is one the reader takes.
  EXPECT_EQ(ignored.texts, std::vector<std::u16string>{u"hq"});
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.LGrpScale[0], 50);
  EXPECT_EQ(g.CurLay, 3);
  EXPECT_EQ(g.CurMjs, 3);
  ASSERT_EQ(g.IPointN, 4);
  const double points[][2] = {{152.5, -237.25}, {2611.75, 418}, {1873, 2246.5}, {-388.25, 1531}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(g.IPoints[k].flg) << "point " << k;
    // Exact comparison is fine because all these coordinates are multiples of a quarter, which a
    // double holds without rounding.
    EXPECT_EQ(g.IPoints[k].x, points[k - 1][0]) << "point " << k;
    EXPECT_EQ(g.IPoints[k].y, points[k - 1][1]) << "point " << k;
  }

  auto counts = [](const TJGdata& s) {
    return std::vector<int>{s.EntLineN, s.EntCircN, s.EntArcN, s.EntTextN, s.EntSld3N, s.EntSld4N,
                            s.EntN};
  };
  // The six kinds add up to 5 + 1 + 2 + 2 + 1 + 1 = 12, the total, so the sample holds no entity
  // of another kind.
  EXPECT_EQ(counts(g), (std::vector<int>{5, 1, 2, 2, 1, 1, 12}));
  ASSERT_EQ(g.EntLineN, 5);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(g.EntLine[i].CrvNo, 1) << "line " << i;
  EXPECT_EQ(g.EntLine[3].CrvNo, 0);
  ASSERT_EQ(g.EntArcN, 2);
  EXPECT_EQ(g.EntArc[1].he, 0.5);
  EXPECT_EQ(g.EntArc[1].ka, 20);
  ASSERT_EQ(g.EntTextN, 2);
  EXPECT_EQ(g.EntText[0].cn, 3);
  EXPECT_EQ(g.EntText[0].st, u"倉庫 (A棟)");
  EXPECT_EQ(g.EntText[1].cn, 0);
  ASSERT_EQ(g.EntSld4N, 1);
  EXPECT_EQ(g.EntSld4[0].att.Col, 10);
  EXPECT_EQ(g.EntSld4[0].Color, 12632256);

  g.S_Init();
  // With -1 throughout, each entity keeps its own attributes, so the answer should describe the
  // same drawing.
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  std::string answerBytes;
  ASSERT_TRUE(g.TempFileBytes(answerBytes));
  TJGdata answer;
  answer.BeginAnswer(g);
  IgnoredLines ignoredInAnswer;
  answer.SetReadListener(&ignoredInAnswer);
  ASSERT_TRUE(answer.ReadTempText(answerBytes));
  // Not even "hq" may turn up here: every line the writer produced must be one the reader takes.
  EXPECT_EQ(ignoredInAnswer.texts, std::vector<std::u16string>{});
  EXPECT_EQ(counts(answer), counts(g));
}

}  // namespace
}  // namespace gaibu
