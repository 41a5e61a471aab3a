// Attribute commands: the exact lines each call sequence appends, with the change
// tracking that decides whether a repeated attribute is written again.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "gaibu/access.h"

namespace gaibu {
namespace {

using Lines = std::vector<std::u16string>;
using Calls = std::function<void(TJGdata&)>;

// One row of a table: name labels a failure, calls is run on a prepared object, and lines is the
// complete expected output in order. An empty lines means that nothing may be written.
struct SequenceCase {
  const char* name;
  Calls calls;
  Lines lines;
};

// Runs calls on a state just handed to the writer (S_Init) and returns what they wrote.
Lines Run(const Calls& setup, const Calls& calls) {
  TJGdata g;
  // The setup fills in the host's values, so it runs before S_Init just as reading a file would
  // come before writing.
  setup(g);
  g.S_Init();
  calls(g);
  // t_MemN says how many entries are in use, so the copy stops there rather than at the
  // container's end.
  return Lines(g.t_Mem.begin(), g.t_Mem.begin() + g.t_MemN);
}

// Run builds a new object for each row, so tracking from one row cannot hide a line in the next.
void ExpectSequences(const std::vector<SequenceCase>& cases, const Calls& setup) {
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(setup, c.calls), c.lines);
  }
}

const Calls kNoSetup = [](TJGdata&) {};

// The number is written without padding or range check. A negative value appears as its 32-bit
// two's complement pattern, so -1 becomes FFFFFFFF.
TEST(WriterAttributes, GroupAndLayerInUpperCaseHex) {
  ExpectSequences(
      {
          {"0", [](TJGdata& g) { g.S_LGrp(0); }, {u"lg0"}},
          {"10", [](TJGdata& g) { g.S_LGrp(10); }, {u"lgA"}},
          {"15", [](TJGdata& g) { g.S_Lay(15); }, {u"lyF"}},
          {"16", [](TJGdata& g) { g.S_Lay(16); }, {u"ly10"}},
          {"255", [](TJGdata& g) { g.S_LGrp(255); }, {u"lgFF"}},
          {"-1", [](TJGdata& g) { g.S_LGrp(-1); }, {u"lgFFFFFFFF"}},
          {"INT_MIN", [](TJGdata& g) { g.S_Lay(INT_MIN); }, {u"ly80000000"}},
          {"INT_MAX", [](TJGdata& g) { g.S_Lay(INT_MAX); }, {u"ly7FFFFFFF"}},
      },
      kNoSetup);
}

// A layer number belongs to its group, so a written group change marks the layer as unsent. In the
// second row layer 5 is written again after lg3, and the repeat straight after it adds nothing.
TEST(WriterAttributes, GroupChangeForcesTheNextLayerLine) {
  ExpectSequences(
      {
          {"same group keeps the layer tracked",
           [](TJGdata& g) {
             g.S_LGrp(2); g.S_Lay(5); g.S_LGrp(2); g.S_Lay(5);
           },
           {u"lg2", u"ly5"}},
          {"new group rewrites the same layer",
           [](TJGdata& g) {
             g.S_LGrp(2); g.S_Lay(5); g.S_LGrp(3); g.S_Lay(5); g.S_Lay(5);
           },
           {u"lg2", u"ly5", u"lg3", u"ly5"}},
          {"layer alone is tracked",
           [](TJGdata& g) { g.S_Lay(5); g.S_Lay(5); g.S_Lay(6); },
           {u"ly5", u"ly6"}},
      },
      kNoSetup);
}

TEST(WriterAttributes, ColourLineTypeAndPointColour) {
  // Both values differ from the defaults of 1, so lc5 can only come from the host's colour.
  auto setup = [](TJGdata& g) { g.CurCol = 5; g.CurLtp = 2; };
  // Mode 1 treats the number as a list position and maps it before the comparison. Line type
  // position 12 becomes 13, so the plain 13 that follows counts as a repeat. Colour position 12
  // becomes 103.
  ExpectSequences(
      {
          {"colour", [](TJGdata& g) { g.S_Col(2, 0); g.S_Col(2, 0); g.S_Col(3, 0); },
           {u"lc2", u"lc3"}},
          {"colour list position", [](TJGdata& g) { g.S_Col(12, 1); }, {u"lc103"}},
          {"position 0 is the host's colour", [](TJGdata& g) { g.S_Col(0, 1); }, {u"lc5"}},
          {"mode other than 1 takes the number", [](TJGdata& g) { g.S_Col(12, 2); }, {u"lc12"}},
          {"line type", [](TJGdata& g) { g.S_Ltp(12, 1); g.S_Ltp(13, 0); g.S_Ltp(2, 0); },
           {u"lt13", u"lt2"}},
          {"point colour", [](TJGdata& g) { g.S_PCol(1, 0); g.S_PCol(1, 0); g.S_PCol(10, 1); },
           {u"pn1", u"pn101"}},
          {"point colour is tracked apart from colour",
           [](TJGdata& g) { g.S_Col(1, 0); g.S_PCol(1, 0); }, {u"lc1", u"pn1"}},
      },
      setup);
}

// A solid colour is sent as colour 10 with a value behind it, so S_SCol and S_Col change the same
// tracked colour. After S_SCol(255) the colour is already 10 and S_Col(10, 0) writes nothing, but
// S_Col(1, 0) in between makes the same solid colour go out again.
TEST(WriterAttributes, SolidColourAndColourShareTheColourLine) {
  // Values outside 0 to 16777215 become 0 before the comparison, so 16777216 right after -5 is a
  // repeat. RGB packs red lowest: 255 + 128 * 256 + 0 * 65536 = 33023. Channels of 300, -1 and 256
  // end in 0 and are not capped at 255.
  ExpectSequences(
      {
          {"colour after solid colour",
           [](TJGdata& g) { g.S_SCol(255); g.S_Col(1, 0); }, {u"lc10 255", u"lc1"}},
          {"solid colour after colour, same value",
           [](TJGdata& g) { g.S_SCol(255); g.S_Col(1, 0); g.S_SCol(255); },
           {u"lc10 255", u"lc1", u"lc10 255"}},
          {"colour 10 right after a solid colour",
           [](TJGdata& g) { g.S_SCol(255); g.S_Col(10, 0); }, {u"lc10 255"}},
          // The colour line alone counts as sending the solid colour last written.
          {"colour 10, then the solid colour last written",
           [](TJGdata& g) { g.S_Col(10, 0); g.S_SCol(0); g.S_SCol(1); }, {u"lc10", u"lc10 1"}},
          {"same solid colour twice", [](TJGdata& g) { g.S_SCol(7); g.S_SCol(7); },
           {u"lc10 7"}},
          {"solid colour changes", [](TJGdata& g) { g.S_SCol(7); g.S_SCol(8); },
           {u"lc10 7", u"lc10 8"}},
          {"out of range", [](TJGdata& g) { g.S_SCol(-5); g.S_SCol(16777216); g.S_SCol(16777215); },
           {u"lc10 0", u"lc10 16777215"}},
          {"rgb", [](TJGdata& g) { g.S_SColRGB(255, 128, 0); }, {u"lc10 33023"}},
          {"rgb channels out of range", [](TJGdata& g) { g.S_SColRGB(300, -1, 256); },
           {u"lc10 0"}},
          {"rgb equals the same solid colour",
           [](TJGdata& g) { g.S_SCol(33023); g.S_SColRGB(255, 128, 0); }, {u"lc10 33023"}},
      },
      kNoSetup);
}

TEST(WriterAttributes, WidthOnlyWhenTheHostSentOne) {
  // WidF must be true for S_Wid to write at all. The argument -1 stands for CurWid and is resolved
  // before the comparison, so S_Wid(-1) after S_Wid(3) is a repeat.
  auto withWidths = [](TJGdata& g) { g.WidF = true; g.CurWid = 3; };
  ExpectSequences(
      {
          {"host's width", [](TJGdata& g) { g.S_Wid(-1); }, {u"lw3"}},
          {"tracked", [](TJGdata& g) { g.S_Wid(3); g.S_Wid(-1); g.S_Wid(4); },
           {u"lw3", u"lw4"}},
          {"above 30000", [](TJGdata& g) { g.S_Wid(30001); g.S_Wid(30000); },
           {u"lw0", u"lw30000"}},
          {"negative other than -1", [](TJGdata& g) { g.S_Wid(-2); }, {u"lw0"}},
      },
      withWidths);
  // WidF is false on a new object, so even an explicit width of 5 leaves no line.
  ExpectSequences({{"no width line read", [](TJGdata& g) { g.S_Wid(5); g.S_Wid(-1); g.S_Wid(0); }, {}}},
                  kNoSetup);
  // An out-of-range host width falls back to 0 like any other.
  ExpectSequences({{"host width out of range", [](TJGdata& g) { g.S_Wid(-1); }, {u"lw0"}}},
                  [](TJGdata& g) { g.WidF = true; g.CurWid = 40000; });
}

TEST(WriterAttributes, TextStyleAndFreeSizeStyle) {
  // Style 0 is followed by width, height, spacing and colour, and a change in any of them counts.
  // The comparison is made on the doubles and not on their text: 2.0000000000000004 differs from 2
  // but prints as 2 with fifteen digits, so the same line appears twice. For styles 1 to 10 only
  // the number is written and compared.
  ExpectSequences(
      {
          {"numbered", [](TJGdata& g) { g.S_Mjs(3, 0, 0, 0, 1, 0); }, {u"cn3"}},
          {"free size", [](TJGdata& g) { g.S_Mjs(0, 2.5, 3, 0.5, 2, 0); },
           {u"cn0 2.5 3 0.5 2"}},
          {"free size repeated",
           [](TJGdata& g) { g.S_Mjs(0, 2, 2, 0, 1, 0); g.S_Mjs(0, 2, 2, 0, 1, 0); },
           {u"cn0 2 2 0 1"}},
          {"only the colour changes",
           [](TJGdata& g) { g.S_Mjs(0, 2, 2, 0, 1, 0); g.S_Mjs(0, 2, 2, 0, 3, 0); },
           {u"cn0 2 2 0 1", u"cn0 2 2 0 3"}},
          {"reals compared exactly",
           [](TJGdata& g) { g.S_Mjs(0, 2, 2, 0, 1, 0); g.S_Mjs(0, 2, 2.0000000000000004, 0, 1, 0); },
           {u"cn0 2 2 0 1", u"cn0 2 2 0 1"}},
          {"numbered style ignores the sizes",
           [](TJGdata& g) { g.S_Mjs(3, 1, 1, 1, 1, 0); g.S_Mjs(3, 9, 9, 9, 9, 0); }, {u"cn3"}},
          {"back to the same free size after a numbered style",
           [](TJGdata& g) {
             // The sizes match the first call, but the numbered style in between changed the
             // current style, so the full line is needed again.
             g.S_Mjs(0, 2.5, 3, 0.5, 2, 0); g.S_Mjs(3, 0, 0, 0, 1, 0); g.S_Mjs(0, 2.5, 3, 0.5, 2, 0);
           },
           {u"cn0 2.5 3 0.5 2", u"cn3", u"cn0 2.5 3 0.5 2"}},
          {"colour as list position", [](TJGdata& g) { g.S_Mjs(0, 1, 1, 0, 12, 1); },
           {u"cn0 1 1 0 103"}},
          {"numbered style 10", [](TJGdata& g) { g.S_Mjs(10, 0, 0, 0, 1, 0); }, {u"cn10"}},
      },
      kNoSetup);
}

TEST(WriterAttributes, TextStyleOutOfRangeFallsBackToTheHostsStyle) {
  // Valid styles run from 0 to 10. Both 11 and -1 are replaced by CurMjs, and the sizes of 5 are
  // dropped with them.
  ExpectSequences({{"numbered", [](TJGdata& g) { g.S_Mjs(11, 5, 5, 5, 5, 0); }, {u"cn2"}},
                   {"negative", [](TJGdata& g) { g.S_Mjs(-1, 5, 5, 5, 5, 0); }, {u"cn2"}}},
                  [](TJGdata& g) { g.CurMjs = 2; });
  // With CurMjs at 0 the fallback is itself a free size, so width, height, spacing and colour all
  // have to come from the host's fields too.
  auto freeSizeHost = [](TJGdata& g) {
    g.CurMjs = 0; g.CurMjsW = 4.5; g.CurMjsH = 5; g.CurMjsD = 0.25; g.CurMjsC = 6;
  };
  // The values tracked are those after the fallback, so asking for 4.5, 5, 0.25 and 6 explicitly
  // adds no second line.
  ExpectSequences(
      {
          // The host's colour replaces even a mapped list position.
          {"free size", [](TJGdata& g) { g.S_Mjs(11, 1, 1, 1, 12, 1); }, {u"cn0 4.5 5 0.25 6"}},
          {"then the same style explicitly",
           [](TJGdata& g) { g.S_Mjs(11, 1, 1, 1, 1, 0); g.S_Mjs(0, 4.5, 5, 0.25, 6, 0); },
           {u"cn0 4.5 5 0.25 6"}},
      },
      freeSizeHost);
}

TEST(WriterAttributes, TextCode) {
  // Codes 0 to 8 are kept and others become 0 before the comparison, which makes S_Mbs(0) after
  // S_Mbs(-1) a repeat.
  ExpectSequences(
      {
          {"tracked", [](TJGdata& g) { g.S_Mbs(0); g.S_Mbs(0); g.S_Mbs(8); }, {u"cc0", u"cc8"}},
          {"above 8", [](TJGdata& g) { g.S_Mbs(9); }, {u"cc0"}},
          {"negative", [](TJGdata& g) { g.S_Mbs(-1); g.S_Mbs(0); }, {u"cc0"}},
      },
      kNoSetup);
}

TEST(WriterAttributes, FontLineAndEmptyNames) {
  auto hostFont = [](TJGdata& g) { g.CurFont = u"ＭＳ 明朝"; };
  // The fallback to the host's font happens before the comparison, so naming that same font
  // afterwards writes nothing. Names are compared exactly, letter case and blanks included.
  ExpectSequences(
      {
          {"name", [](TJGdata& g) { g.S_Font(u"ＭＳ 明朝"); }, {u"cn\"$ＭＳ 明朝"}},
          {"empty is the host's font",
           [](TJGdata& g) { g.S_Font(u""); g.S_Font(u"ＭＳ 明朝"); g.S_Font(u"<>"); },
           {u"cn\"$ＭＳ 明朝"}},
          {"case-sensitive", [](TJGdata& g) { g.S_Font(u"Arial"); g.S_Font(u"arial"); },
           {u"cn\"$Arial", u"cn\"$arial"}},
          {"a name with blanks only is a name", [](TJGdata& g) { g.S_Font(u" "); },
           {u"cn\"$ "}},
      },
      hostFont);
  // Without a host font the bare prefix is written once, and the calls after it are repeats.
  ExpectSequences({{"no host font either",
                    [](TJGdata& g) { g.S_Font(u""); g.S_Font(u""); g.S_Font(u"<>"); },
                    {u"cn\"$"}}},
                  kNoSetup);
}

TEST(WriterAttributes, AttributeFlagsAreNotTracked) {
  // Bits 1, 2, 4, 8 and 16 give z1 to z5, and z4 is left out when z5 is present: 24 is 8 + 16 and
  // yields z5 alone. Higher bits are ignored, so -32, whose low five bits are clear, writes
  // nothing. In the integer form a nonzero argument counts as set, -7 included. Repeats are
  // written because a flag covers just the next entity.
  ExpectSequences(
      {
          {"4", [](TJGdata& g) { g.S_Attr(4); g.S_Attr(4); }, {u"z3", u"z3"}},
          {"24: z5 hides z4", [](TJGdata& g) { g.S_Attr(24); }, {u"z5"}},
          {"31", [](TJGdata& g) { g.S_Attr(31); }, {u"z1", u"z2", u"z3", u"z5"}},
          {"15", [](TJGdata& g) { g.S_Attr(15); }, {u"z1", u"z2", u"z3", u"z4"}},
          {"other bits", [](TJGdata& g) { g.S_Attr(32); g.S_Attr(0); g.S_Attr(-32); }, {}},
          {"-1", [](TJGdata& g) { g.S_Attr(-1); }, {u"z1", u"z2", u"z3", u"z5"}},
          {"booleans", [](TJGdata& g) { g.S_Attr(true, false, false, true, false); },
           {u"z1", u"z4"}},
          {"booleans, z5 hides z4", [](TJGdata& g) { g.S_Attr(false, false, false, true, true); },
           {u"z5"}},
          {"integers", [](TJGdata& g) { g.S_Attr(0, 0, 1, 0, 0); g.S_Attr(-7, 0, 0, 2, 0); },
           {u"z3", u"z1", u"z4"}},
      },
      kNoSetup);
}

TEST(WriterAttributes, HostAttributesSequenceThenNothingOnRepeat) {
  TJGdata g;
  g.CurLay = 5;
  g.CurFont = u"ＭＳ ゴシック";
  g.S_Init();
  // The group goes before the layer, because a group change forces the layer line. S_Wid(0) stays
  // silent as WidF is false, so the seven calls leave six lines.
  auto sendAll = [&] {
    g.S_LGrp(g.CurLGrp); g.S_Lay(g.CurLay); g.S_Col(g.CurCol, 0); g.S_PCol(1, 0);
    g.S_Ltp(g.CurLtp, 0); g.S_Wid(0); g.S_Font(g.CurFont);
  };
  sendAll();
  EXPECT_EQ(g.t_Mem, (Lines{u"lg0", u"ly5", u"lc1", u"pn1", u"lt1", u"cn\"$ＭＳ ゴシック"}));
  sendAll();
  // The values are unchanged, so the second pass adds nothing.
  EXPECT_EQ(g.t_MemN, 6);
  // A second S_Init makes every attribute write again.
  g.S_Init();
  sendAll();
  // S_Init resets the tracking but keeps the buffer: six old lines plus six new ones.
  EXPECT_EQ(g.t_MemN, 12);
}

TEST(WriterAttributes, UnwrittenCommandChangesNoTracking) {
  TJGdata g;
  g.S_Init();
  g.S_LGrp(4);
  g.S_Lay(2);
  g.S_LGrp(4);  // unchanged: must not force the layer again
  // The flag is the direct sign that the repeated group left the layer alone; the line count by
  // itself would not show it until the next S_Lay.
  EXPECT_FALSE(TJGdataAccess::w_FlgLay(g));
  g.S_SCol(9);
  EXPECT_EQ(TJGdataAccess::w_Col(g), 10);
  EXPECT_EQ(TJGdataAccess::w_SlCol(g), 9);
  g.S_Col(10, 0);  // same as the last colour: nothing written, solid colour kept
  // The three lines are lg4, ly2 and lc10 9.
  EXPECT_EQ(g.t_MemN, 3);
  EXPECT_EQ(TJGdataAccess::w_SlCol(g), 9);
}

TEST(WriterAttributes, ListPositionsAndDisplayColours) {
  TJGdata g;
  g.CurCol = 5;
  g.CurLtp = 2;
  struct Row {
    int in, colour, ltype;
  };
  // Positions of 0 and below give the host's value, and 1 to 9 stay as they are. From 10 on
  // colours add 91, so 10 becomes 101. Line types add 1 from 10 to 18 and 12 from 19 on, so 18
  // becomes 19 but 19 becomes 31. The INT_MAX row expects the sums to wrap round: INT_MAX + 91 is
  // INT_MIN + 90.
  for (const Row& r : std::vector<Row>{{0, 5, 2},
                                       {-3, 5, 2},
                                       {1, 1, 1},
                                       {9, 9, 9},
                                       {10, 101, 11},
                                       {18, 109, 19},
                                       {19, 110, 31},
                                       {25, 116, 37},
                                       {INT_MIN, 5, 2},
                                       {INT_MAX, INT_MIN + 90, INT_MIN + 11}}) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(g.GetColorItems(r.in), r.colour);
    EXPECT_EQ(g.GetLtypeItems(r.in), r.ltype);
  }
  struct Disp {
    int col, rgb;
  };
  // Numbers outside 1 to 9 and 101 to 116 give 0, as the rows for 10, 100 and 117 show. Colour 2
  // is 0 as well, so a result of 0 does not tell an unknown number from a known one. The 33023 for
  // 111 is the value S_SColRGB(255, 128, 0) sends.
  for (const Disp& d : std::vector<Disp>{{1, 12632064},
                                         {2, 0},
                                         {8, 8388863},
                                         {9, 16744703},
                                         {102, 255},
                                         {111, 33023},
                                         {116, 8421504},
                                         {10, 0},
                                         {0, 0},
                                         {-1, 0},
                                         {100, 0},
                                         {117, 0}}) {
    SCOPED_TRACE(d.col);
    EXPECT_EQ(g.GetColorDisp(d.col), d.rgb);
  }
}

}  // namespace
}  // namespace gaibu
