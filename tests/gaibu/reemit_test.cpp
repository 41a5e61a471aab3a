// Re-emission: the exact lines each command writes for entities read from host
// lines, with and without overrides, the change tracking between entities, the
// polyline groups, Escape, and records that are not there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"
#include "platform/escape.h"

namespace gaibu {
namespace {

using Lines = std::vector<std::u16string>;

// Reads host lines as the host's file holds them, then prepares the writer.
void ReadHost(TJGdata& g, const Lines& lines) {
  std::u16string text;
  for (const auto& line : lines) text += line + u"\r\n";
  // The UTF-8 mark is needed: without it the bytes would be decoded as code page 932 and the
  // Japanese font names would come out wrong.
  g.ReadTempText("\xEF\xBB\xBF" + platform::Utf16ToUtf8(text));
  // The writer is prepared only after the host lines are in, so each case starts with an empty
  // buffer and no attribute counted as written.
  g.S_Init();
}

// One case: the host lines to read, the calls to make on the resulting state, and the complete
// output expected from them.
struct EmitCase {
  const char* name;
  Lines host;
  std::function<void(TJGdata&)> emit;
  Lines written;
};

// The whole buffer is compared, so an extra attribute line fails as surely as a missing one. The
// count t_MemN is kept beside the vector and has to agree with it.
void ExpectWritten(const std::vector<EmitCase>& cases) {
  for (const EmitCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    ReadHost(g, c.host);
    c.emit(g);
    EXPECT_EQ(g.t_Mem, c.written);
    EXPECT_EQ(g.t_MemN, static_cast<int>(c.written.size()));
  }
}

// After the record index come group, layer, colour, line type and width, with -1 meaning the
// entity's own. Group and layer outside 0 to 15 also fall back to the entity's own, whereas colour
// and line type are written as given, even -5 or 0.
TEST(ReemitOne, LinesCirclesArcs) {
  const Lines host = {u"lg1", u"ly2", u"lc3", u"lt1", u"0 0 10 0"};
  ExpectWritten({
      {"own attributes but the colour", host,
       [](TJGdata& g) { g.S_EntLine(0, -1, -1, 5, -1, -1); },
       {u"lg1", u"ly2", u"lc5", u"lt1", u"0 0 10 0"}},
      {"group and layer replaced", host,
       [](TJGdata& g) { g.S_EntLine(0, 15, 0, -1, 4, -1); },
       {u"lgF", u"ly0", u"lc3", u"lt4", u"0 0 10 0"}},
      {"group and layer out of range keep their own", host,
       [](TJGdata& g) { g.S_EntLine(0, 16, -2, -1, -1, -1); },
       {u"lg1", u"ly2", u"lc3", u"lt1", u"0 0 10 0"}},
      {"colour and line type other than -1 passed on", host,
       [](TJGdata& g) { g.S_EntLine(0, -1, -1, -5, 0, -1); },
       {u"lg1", u"ly2", u"lc-5", u"lt0", u"0 0 10 0"}},
      {"width only when the host sent widths", {u"lw2", u"z1", u"z3", u"0 0 10 0"},
       [](TJGdata& g) {
         g.S_EntLine(0, -1, -1, -1, -1, -1);
         // Group, layer, colour and line type are unchanged since the first call and are not
         // repeated. The width is, as 30001 is written as 0, and the flag lines z1 and z3 are
         // repeated for each entity.
         g.S_EntLine(0, -1, -1, -1, -1, 30001);
       },
       {u"lg0", u"ly0", u"lc1", u"lt1", u"lw2", u"z1", u"z3", u"0 0 10 0", u"lw0", u"z1", u"z3",
        u"0 0 10 0"}},
      {"circle", {u"lc4", u"ci 1 2 3"}, [](TJGdata& g) { g.S_EntCircle(0, 2, -1, -1, -1, -1); },
       {u"lg2", u"ly0", u"lc4", u"lt1", u"ci 1 2 3"}},
      {"arc", {u"lt3", u"ci 1 2 3 0 90 0.5 30"},
       [](TJGdata& g) { g.S_EntArc(0, -1, -1, -1, -1, -1); },
       {u"lg0", u"ly0", u"lc1", u"lt3", u"ci 1 2 3 0 90 0.5 30"}},
      {"a degenerate record writes its attributes only", {u"0 0 0 0", u"ci 0 0 0"},
       [](TJGdata& g) {
         // Both ends of the line coincide and the circle has radius 0, so neither geometry line
         // appears. The circle has the same attributes as the line, so its call adds nothing.
         g.S_EntLine(0, -1, -1, -1, -1, -1);
         g.S_EntCircle(0, -1, -1, -1, -1, -1);
       },
       {u"lg0", u"ly0", u"lc1", u"lt1"}},
  });
}

// Points write their colour as "pn" and no line type. A numbered text style brings its own colour,
// so replacing the colour turns the text into free style 0 with its sizes written out: cn3 becomes
// "cn0 3 3 0 4". In the last dimension case the arguments 1 to 7 are group, layer, line colour,
// line type, width, text colour and code; the 5 leaves no trace because the host sent no widths.
TEST(ReemitOne, PointsTextsDimensions) {
  const Lines text = {u"cn3", u"cc2", u"cn\"$ＭＳ 明朝", u"z2", u"ch 1 2 1 0 \" a b"};
  ExpectWritten({
      {"point", {u"lc3", u"lt2", u"pn4", u"pt 1 2"},
       [](TJGdata& g) { g.S_EntTen(0, -1, -1, -1, -1); }, {u"lg0", u"ly0", u"pn4", u"pt 1 2"}},
      {"point colour replaced", {u"pn4", u"pt 1 2"}, [](TJGdata& g) { g.S_EntTen(0, -1, -1, 7, -1); },
       {u"lg0", u"ly0", u"pn7", u"pt 1 2"}},
      {"marker with width", {u"lw5", u"pn4", u"pt 1 2 0.5 45 3"},
       [](TJGdata& g) { g.S_EntMark(0, -1, -1, -1, 6); },
       {u"lg0", u"ly0", u"pn4", u"lw6", u"pt 1 2 0.5 45 3"}},
      {"text in its own style", text, [](TJGdata& g) { g.S_EntText(0, -1, -1, -1, -1); },
       {u"lg0", u"ly0", u"cn3", u"cc2", u"cn\"$ＭＳ 明朝", u"z2", u"ch 1 2 1 0 \" a b"}},
      {"text whose colour is replaced: free size with its own sizes", text,
       [](TJGdata& g) { g.S_EntText(0, -1, -1, 4, 5); },
       {u"lg0", u"ly0", u"cn0 3 3 0 4", u"cc5", u"cn\"$ＭＳ 明朝", u"z2", u"ch 1 2 1 0 \" a b"}},
      {"free-size text", {u"cn0 2.5 3 0.5 6", u"cv 0 0 0 1 \"x"},
       [](TJGdata& g) { g.S_EntText(0, -1, -1, -1, -1); },
       {u"lg0", u"ly0", u"cn0 2.5 3 0.5 6", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"cv 0 0 0 1 \"x"}},
      {"dimension", {u"lc2", u"lt3", u"cn4", u"msg", u"lc5", u"0 0 100 0", u"cs 40 2 1 0 \"100"},
       [](TJGdata& g) { g.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1); },
       {u"lg0", u"ly0", u"lc5", u"lt3", u"cn4", u"cc0", u"cn\"$<ＭＳ ゴシック>", u"msg",
        u"0 0 100 0", u"cs 40 2 1 0 \"100"}},
      {"dimension with every override", {u"msg", u"0 0 100 0", u"cs 40 2 1 0 \"100"},
       [](TJGdata& g) { g.S_EntDim(0, 1, 2, 3, 4, 5, 6, 7); },
       {u"lg1", u"ly2", u"lc3", u"lt4", u"cn0 3 3 0 6", u"cc7", u"cn\"$<ＭＳ ゴシック>", u"msg",
        u"0 0 100 0", u"cs 40 2 1 0 \"100"}},
  });
}

// Arguments after the layer are the colour number and the value for colour 10. The value passed is
// used only when the number passed is 10; with -1 a solid of colour 10 keeps its own value, so the
// 0 in the first case does not replace 255. Any other number is written without a value.
TEST(ReemitOne, Solids) {
  ExpectWritten({
      {"own colour 10: its own value", {u"lc10 255", u"lw2", u"sl 0 0 10 0"},
       [](TJGdata& g) { g.S_EntSolid2(0, -1, -1, -1, 0, -1); },
       {u"lg0", u"ly0", u"lc10 255", u"lw2", u"sl 0 0 10 0"}},
      {"override 10 with a value", {u"lc10 255", u"sl 0 0 10 0"},
       [](TJGdata& g) { g.S_EntSolid2(0, -1, -1, 10, 65280, -1); },
       {u"lg0", u"ly0", u"lc10 65280", u"sl 0 0 10 0"}},
      {"own colour number", {u"lc6", u"sl 0 0 10 0 10 10"},
       [](TJGdata& g) { g.S_EntSolid3(0, -1, -1, -1, 0); },
       {u"lg0", u"ly0", u"lc6", u"sl 0 0 10 0 10 10"}},
      {"colour number replaced", {u"lc10 255", u"sl 0 0 10 0 10 10 0 10"},
       [](TJGdata& g) { g.S_EntSolid4(0, -1, -1, 3, 0); },
       {u"lg0", u"ly0", u"lc3", u"sl 0 0 10 0 10 10 0 10"}},
      {"sector, segment with width, ring, ring sector",
       {u"lw1", u"lc10 9", u"sc 0 0 5 1 0 0 90 5", u"se 0 0 5 1 0 0 90 100",
        u"so 0 0 5 1 0 0 360 2", u"sg 0 0 5 1 0 0 90 2"},
       [](TJGdata& g) {
         g.S_EntSolidC(0, -1, -1, -1, 0);
         // S_EntSolidD writes the "se" record and is the one call of these four that takes a
         // width. Hence "lw4" appears just before it, and the host's own "lw1" is not written for
         // the sector.
         g.S_EntSolidD(0, -1, -1, -1, 0, 4);
         g.S_EntSolidO(0, -1, -1, -1, 0);
         g.S_EntSolidG(0, -1, -1, -1, 0);
       },
       {u"lg0", u"ly0", u"lc10 9", u"sc 0 0 5 1 0 0 90 5", u"lw4", u"se 0 0 5 1 0 0 90 100",
        u"so 0 0 5 1 0 0 360 2", u"sg 0 0 5 1 0 0 90 2"}},
  });
}

// An index that names no record writes nothing at all, not even attribute lines,
// whether it is out of the table, past the count, or the order list lies.
TEST(ReemitOne, RecordsThatAreNotThereWriteNothing) {
  TJGdata g;
  ReadHost(g, {u"0 0 10 0", u"ci 0 0 5", u"pt 1 2"});
  // Before the table, just past its single record, and far beyond it. The text and ring sector
  // tables are empty, so for them even 1 is past the end.
  for (int i : {-1, 1, 1 << 30}) {
    g.S_EntLine(i, -1, -1, -1, -1, -1);
    g.S_EntCircle(i, -1, -1, -1, -1, -1);
    g.S_EntTen(i, -1, -1, -1, -1);
    g.S_EntText(i, -1, -1, -1, -1);
    g.S_EntSolidG(i, -1, -1, -1, -1);
  }
  g.EntLineN = 0;  // the count says the table is empty
  g.S_EntLine(0, -1, -1, -1, -1, -1);
  // Index 3 is below the count but past the single circle held, so the table size has to be
  // checked as well as the count.
  g.EntCircN = 5;  // the count runs ahead of the table
  g.S_EntCircle(3, -1, -1, -1, -1, -1);
  // An odd start value shows that a call without a record leaves the caller's group number alone.
  int cn = 7;
  g.S_EntLine(4, 0, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(cn, 7);
  EXPECT_EQ(g.t_MemN, 0);
  // Two bad entries: a known kind whose record does not exist, and an unknown kind. With them the
  // list has five entries, and the count is then set to six.
  g.EntNo.push_back({kEntSld4, 3});
  g.EntNo.push_back({99, 0});
  g.EntN = 6;  // beyond the list too
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The line is skipped because its count is still 0. The circle and the point are written
  // normally, so bad entries do not stop the run.
  EXPECT_EQ(g.t_Mem, (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"ci 0 0 5", u"pn1", u"pt 1 2"}));
}

// The arguments are group, layer, colour, line type, width, text colour, text code and the value
// for solids of colour 10. After the last entity the host's current group and layer are restored,
// but only where the last ones written differ: the case with group 3 ends in "lg0", "ly1", while a
// run already on them adds nothing. In the last case the line needs only "lt1", since colour 10 is
// still in force from the solid.
TEST(ReemitAll, OrderTrackingBlocksAndOverrides) {
  const Lines two = {u"lc2", u"z1", u"0 0 1 0", u"z1", u"0 0 2 0"};
  ExpectWritten({
      {"nothing held", {}, [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0); },
       {u"lg0", u"ly0"}},
      {"the host's current group and layer close the output", {u"lgA", u"ly3", u"lg1", u"ly2"},
       [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0); }, {u"lgA", u"ly3"}},
      {"bz first", {u"bz", u"0 0 1 0"},
       [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0); },
       {u"bz", u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0"}},
      {"a second entity adds its flags and its line", two,
       [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0); },
       {u"lg0", u"ly0", u"lc2", u"lt1", u"z1", u"0 0 1 0", u"z1", u"0 0 2 0"}},
      {"blocks write nothing", {u"ly4", u"BL 1 2 \"door", u"ly5", u"BL 3 4 \"window"},
       [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0); }, {u"lg0", u"ly4"}},
      {"group 3 for all, layer 20 keeps each its own", {u"ly1", u"0 0 1 0", u"ly2", u"ci 0 0 1"},
       [](TJGdata& g) { g.S_EntAll(3, 20, -1, -1, -1, -1, -1, 0); },
       {u"lg3", u"ly1", u"lc1", u"lt1", u"0 0 1 0", u"ly2", u"ci 0 0 1", u"lg0", u"ly1"}},
      {"text colour and code from a6 and a7", {u"cn2", u"ch 0 0 1 0 \"t", u"0 0 1 0"},
       [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, 4, 3, 0); },
       {u"lg0", u"ly0", u"cn0 3 3 0 4", u"cc3", u"cn\"$<ＭＳ ゴシック>", u"ch 0 0 1 0 \"t",
        u"lc1", u"lt1", u"0 0 1 0"}},
      {"solid of colour 10, own value", {u"lc10 255", u"sl 0 0 1 0"},
       [](TJGdata& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0); },
       {u"lg0", u"ly0", u"lc10 255", u"sl 0 0 1 0"}},
      {"solids given colour 10 and a value by a3 and a8",
       {u"lc3", u"sl 0 0 1 0", u"0 0 1 0", u"pt 1 1"},
       [](TJGdata& g) { g.S_EntAll(-1, -1, 10, -1, -1, -1, -1, 255); },
       {u"lg0", u"ly0", u"lc10 255", u"sl 0 0 1 0", u"lt1", u"0 0 1 0", u"pn10", u"pt 1 1"}},
  });
}

// Builds an entity per entry in order: a circle for -1, else a line from (0, 0) to
// (position + 1, 0) with the entry as its curve number.
void BuildLines(TJGdata& g, const std::vector<int>& crv) {
  // The entities are added directly instead of being read, so curve numbers can have gaps, run
  // backwards or be negative, which host lines would not give.
  for (std::size_t k = 0; k < crv.size(); ++k) {
    if (crv[k] == -1) {
      g.A_Circle(0, 0, 1);
    } else {
      // The end point k + 1 makes each line recognisable in the output, and it is never 0, since a
      // line of no length would not be written.
      g.A_Line(0, 0, static_cast<double>(k + 1), 0);
      g.EntLine.back().CrvNo = crv[k];
    }
  }
  g.S_Init();
}

// Runs either form with all attributes kept, so a test can put both through the same expectations.
void EntAll(TJGdata& g, bool grouped) {
  if (grouped) {
    g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  } else {
    g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  }
}

// The grouped form first writes everything outside a group in order, then the groups by ascending
// curve number. For {2, 1, 0, 2, 1, -1} that is the line of position 2 and the circle, then group
// 1 with positions 1 and 4, then group 2 with positions 0 and 3.
TEST(ReemitAll, PolylineGroups) {
  const std::vector<int> lineCircleLine = {1, -1, 1};  // -1: a circle
  struct Case {
    const char* name;
    std::vector<int> crv;
    bool grouped;
    Lines written;
  };
  const Case cases[] = {
      {"apart, in order", lineCircleLine, false,
       {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"ci 0 0 1", u"0 0 3 0"}},
      {"together after the rest", lineCircleLine, true,
       {u"lg0", u"ly0", u"lc1", u"lt1", u"ci 0 0 1", u"pl", u"0 0 1 0", u"0 0 3 0", u"#"}},
      {"interleaved groups by curve number", {2, 1, 0, 2, 1, -1}, true,
       {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 3 0", u"ci 0 0 1", u"pl", u"0 0 2 0", u"0 0 5 0",
        u"#", u"pl", u"0 0 1 0", u"0 0 4 0", u"#"}},
      {"missing curve number writes nothing", {3, 1, 3}, true,
       {u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 2 0", u"#", u"pl", u"0 0 1 0", u"0 0 3 0",
        u"#"}},
      {"a group of one line", {5}, true, {u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 1 0", u"#"}},
      {"curve numbers 0 and below are no group", {0, -2}, true,
       {u"lg0", u"ly0", u"lc1", u"lt1", u"0 0 1 0", u"0 0 2 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    BuildLines(g, c.crv);
    EntAll(g, c.grouped);
    EXPECT_EQ(g.t_Mem, c.written);
  }
}

// A group's attribute lines come before its "pl"; a change within the group stands
// between its lines.
TEST(ReemitAll, GroupedAttributes) {
  TJGdata g;
  ReadHost(g, {u"bz", u"lc2", u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"lc3", u"ci 0 0 1"});
  // The second line is changed after reading so that the attributes differ within one group.
  g.EntLine[1].att.Col = 4;
  g.EntLine[1].att.Attr = 2;
  // Layer 5 is forced on everything, so the output has to close with the host's own "ly0"; the
  // group was 0 throughout and is not repeated.
  g.S_EntAllp(-1, 5, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(g.t_Mem, (Lines{u"bz", u"lg0", u"ly5", u"lc3", u"lt1", u"ci 0 0 1", u"lc2", u"pl",
                            u"0 0 1 0", u"lc4", u"z2", u"1 0 1 1", u"#", u"ly0"}));
}

// The polyline-aware form on its own: cn carries the open group from call to call.
TEST(ReemitOne, LineInsideAGroup) {
  TJGdata g;
  ReadHost(g, {u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"pl", u"5 5 6 6", u"#", u"9 9 8 8"});
  // Holds the number of the group left open, 0 for none. The call compares it with the line's own
  // curve number to decide on "pl", and looks at the entry after position j to decide on "#".
  int cn = 0;
  g.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(cn, 1);
  // The next entry belongs to group 2, so this call closes group 1 and sets cn back to 0.
  g.S_EntLine(1, 1, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(cn, 0);
  // The group has a single line, so the same call opens and closes it.
  g.S_EntLine(2, 2, cn, -1, -1, -1, -1, -1);  // next entry: a line of no group
  EXPECT_EQ(cn, 0);
  g.S_EntLine(3, 3, cn, -1, -1, -1, -1, -1);  // the last entry
  // The record exists but its position does not, so there is no next entry that could continue the
  // group, and it is closed at once.
  g.S_EntLine(0, -5, cn, -1, -1, -1, -1, -1);  // j before the list
  EXPECT_EQ(g.t_Mem, (Lines{u"lg0", u"ly0", u"lc1", u"lt1", u"pl", u"0 0 1 0", u"1 0 1 1", u"#",
                            u"pl", u"5 5 6 6", u"#", u"9 9 8 8", u"pl", u"0 0 1 0", u"#"}));
}

// Escape polls: the answers of a scripted key and how often it was asked.
struct EscapeScript {
  static inline int calls = 0;
  static inline int heldFrom = 0;  // the key is held from this call on (1-based)
  // With Start(3) the first two questions get false and the third and later ones true.
  static bool Poll() { return ++calls >= heldFrom; }
  static void Start(int from) {
    calls = 0;
    heldFrom = from;
  }
};

TEST(ReemitEscape, HeldAtTheStartEmptiesTheWholeBuffer) {
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped);
    TJGdata g;
    ReadHost(g, {u"lg1", u"ly2", u"0 0 1 0"});
    // A line from before the call shows that Escape clears the whole buffer and not just what the
    // call itself added.
    g.S_Comment(u"written before");
    g.SetEscapePoll(EscapeScript::Poll);
    EscapeScript::Start(1);
    EntAll(g, grouped);
    EXPECT_EQ(EscapeScript::calls, 1);
    EXPECT_EQ(g.t_Mem, (Lines{u"lg1", u"ly2"}));  // the tracking was not reset
  }
}

TEST(ReemitEscape, PolledEveryHundredEntities) {
  Lines host = {u"lg1", u"ly2"};
  for (int i = 0; i < 150; ++i) host.push_back(u"0 0 1 0");
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped);
    TJGdata g;
    ReadHost(g, host);
    g.SetEscapePoll(EscapeScript::Poll);
    EscapeScript::Start(3);  // not held at positions 0 and 100
    EntAll(g, grouped);
    EXPECT_EQ(EscapeScript::calls, 2);
    // The four are group, layer, colour and line type, written once for 150 equal lines. Group and
    // layer already match the host's, so nothing closes the output.
    EXPECT_EQ(g.t_MemN, 4 + 150);
    TJGdata h;
    ReadHost(h, host);
    h.SetEscapePoll(EscapeScript::Poll);
    EscapeScript::Start(2);  // held at position 100
    EntAll(h, grouped);
    EXPECT_EQ(EscapeScript::calls, 2);
    // By position 100 the host's group and layer had already been written. They count as in force
    // although the buffer was emptied, so the closing step adds no lines, unlike in the test
    // above.
    EXPECT_EQ(h.t_MemN, 0);  // group and layer were written last as they are
  }
}

// Escape in the second pass: asked once per group written, after the first pass.
TEST(ReemitEscape, HeldBeforeAGroup) {
  TJGdata g;
  BuildLines(g, {1, -1, 2, 1});
  g.SetEscapePoll(EscapeScript::Poll);
  EscapeScript::Start(3);
  g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
  EXPECT_EQ(EscapeScript::calls, 3);  // position 0, group 1, group 2
  // Group 1 was already written when the key was found held, and it is discarded with the rest.
  // The closing group and layer are missing because they had been written before.
  EXPECT_EQ(g.t_Mem, Lines{});
}

#ifndef _WIN32
// Without a poll of its own the state asks the platform's Escape key.
TEST(ReemitEscape, DefaultPollIsTheEscapeKey) {
  TJGdata g;
  ReadHost(g, {u"0 0 1 0"});
  platform::SetEscapeProbe([] { return true; });
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The probe is shared by the whole process; left in place it would cancel the second run below
  // and the runs of later tests.
  platform::SetEscapeProbe(nullptr);
  EXPECT_EQ(g.t_Mem, (Lines{u"lg0", u"ly0"}));
  g.SetEscapePoll(EscapeScript::Poll);
  // Setting no poll returns to the platform's key, which is no longer held, so the next run goes
  // through.
  g.SetEscapePoll(nullptr);
  g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
  // The two lines left from the cancelled run plus colour, line type and the line itself; group
  // and layer are not written again.
  EXPECT_EQ(g.t_MemN, 5);
}
#endif

}  // namespace
}  // namespace gaibu
