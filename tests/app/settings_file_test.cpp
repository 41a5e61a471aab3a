#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dialog_setup.h"
#include "support/test_support.h"

namespace {

using app::ControlId;
using app_test::Dialog;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// The 22 lines that are read back, holding the designed defaults at (10, 20), or
// with every check box checked.
std::vector<std::string> DefaultLines(bool checked = false) {
  std::string c = checked ? "1" : "0";
  return {"10", "20", "0", "0", "-1", "3", "2", "1", "", "", "0.5",
          "2",  "2",  "3", "15", "2", "0", "0", c,  c,  c,  c};
}

std::string Join(const std::vector<std::string>& lines, const char* eol = "\r\n") {
  std::string s;
  for (const std::string& l : lines) s += l + eol;
  return s;
}

// The lines as SaveDatFile writes them: UTF-8 with the mark, CR LF after each.
std::string WithMark(const std::vector<std::string>& lines) {
  std::string bytes = "\xEF\xBB\xBF";
  return bytes.append(Join(lines));
}

// The position starts at (-1, -1), which is not the fallback (50, 50), so a test that finds 50
// knows that LoadSettings set it.
struct Loaded {
  Dialog d;
  app::WindowPosition pos{-1, -1};
};

// Loads bytes stored as k479.dat into a dialog whose style list holds 11 items.
void Load(const std::string& bytes, Loaded& r) {
  TempFolder t;
  WriteBytes(t.File("k479.dat"), bytes);
  // The items must be there before loading, because a selection past the end of a list ends as -1.
  r.d.AddStyles();
  app::LoadSettings(t.Folder() + u"k479.dat", r.d.model, r.pos);
}

void SetEveryControl(app::DialogModel& m) {
  m.SetItemIndex(ControlId::ComboBox1, 11);
  m.SetItemIndex(ControlId::ComboBox2, 5);
  m.SetItemIndex(ControlId::ComboBox3, 10);
  m.SetItemIndex(ControlId::ComboBox4, 8);
  m.SetItemIndex(ControlId::ComboBox5, 0);
  m.SetItemIndex(ControlId::RadioGroup1, 1);
  m.SetItemIndex(ControlId::RadioGroup2, 1);
  const ControlId edits[] = {ControlId::Edit1, ControlId::Edit2, ControlId::Edit3,
                             ControlId::Edit4, ControlId::Edit5, ControlId::Edit6,
                             ControlId::Edit7, ControlId::Edit8, ControlId::Edit9};
  for (int i = 0; i < 9; ++i)
    m.SetText(edits[i], u"値 " + std::u16string(1, char16_t(u'a' + i)) + u" \U0001F600");
  m.SetChecked(ControlId::CheckBox1, true);
  m.SetChecked(ControlId::CheckBox3, true);
  m.SetChecked(ControlId::CheckBox5, true);
  m.SetText(ControlId::Edit10, u"12.5 \U0001F600");
  m.SetItemIndex(ControlId::ComboBox6, 1);
}

// Walks the program's own table of input controls and compares selection, text and checked state
// for each, whatever its kind, so a control added to that table is compared without a change here.
void ExpectSameValues(const app::DialogModel& a, const app::DialogModel& b) {
  for (const app::ControlDesign& c : app::InputControls()) {
    EXPECT_EQ(a.ItemIndex(c.id), b.ItemIndex(c.id)) << c.name;
    EXPECT_TRUE(a.Text(c.id) == b.Text(c.id)) << c.name;
    EXPECT_EQ(a.Checked(c.id), b.Checked(c.id)) << c.name;
  }
}

TEST(SettingsFile, SavedFileRestoresEveryControlAndThePosition) {
  TempFolder t;
  std::u16string path = t.Folder() + u"k479.dat";
  gaibu::TJGdata g;
  Dialog saved;
  saved.AddStyles();
  SetEveryControl(saved.model);
  app::SaveSettings(path, saved.model, {120, -30}, g);

  // Loading goes into a second dialog that still has its defaults, so a control left out of the
  // file would differ from the saved one.
  Loaded r;
  r.d.AddStyles();
  app::LoadSettings(path, r.d.model, r.pos);
  EXPECT_EQ(r.pos.Fmx, 120);
  EXPECT_EQ(r.pos.Fmy, -30);
  ExpectSameValues(saved.model, r.d.model);
}

TEST(SettingsFile, WritesThirtyFourLinesInUtf8WithMarkAndCrLf) {
  gaibu::TJGdata g;
  g.CurLGrp = 2;
  g.LGrpScale[2] = 50;
  g.Jikukaku = 90;
  g.IPoints[1] = {true, 1.5, -2};
  g.IPoints[2] = {true, 100, 0};
  g.IPoints[3] = {true, 0.1, 1e20};
  Dialog d;
  d.AddStyles();
  d.model.SetItemIndex(ControlId::ComboBox3, 4);
  d.model.SetText(ControlId::Edit2, u"接頭");
  d.model.SetChecked(ControlId::CheckBox4, true);
  std::string expected = WithMark({"7",   "-8", "0",  "0",  "4",   "3",   "2",
                                                "1",   "接頭", "",  "0.5", "2",  "2",   "3",
                                                "15",  "2",  "0",  "0",  "0",   "0",   "0",
                                                "1",   "2",  "50", "90", "1.5", "-2",  "100",
                                                "0",   "0.1", "1E20", "0", "8", "0"});
  std::string bytes = app::SettingsFileBytes(d.model, {7, -8}, g);
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(app::SettingsFileBytes(d.model, {7, -8}, g), bytes);

  TempFolder t;
  app::SaveSettings(t.Folder() + u"k479.dat", d.model, {7, -8}, g);
  EXPECT_EQ(ReadBytes(t.File("k479.dat")), expected);
}

// The chain settings stand after the nine recorded lines: a file of an earlier
// version (31 or 33 lines) or one cut short before them leaves the rest at their
// defaults. Line 34 is a selection like the others: a negative number selects the
// first item, one beyond the two items nothing.
TEST(SettingsFile, ChainSettingsAreReadWhenTheFileHoldsThem) {
  struct Case {
    int lines;           // how many of the 34 lines the file keeps
    std::string line32, line33, line34;
    bool checked;
    std::u16string_view spacing;
    int unfit;
  };
  const Case cases[] = {
      {34, "1", "12.5", "1", true, u"12.5", 1}, {34, "0", "", "0", false, u"", 0},
      {34, "-1", "abc", "-3", true, u"abc", 0}, {34, "1", "3", "2", true, u"3", -1},
      {34, "1", "3", "x", true, u"3", 0},       {33, "1", "3", "1", true, u"3", 0},
      {32, "1", "", "1", true, u"8", 0},        {31, "1", "3", "1", false, u"8", 0},
      {25, "1", "3", "1", false, u"8", 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = DefaultLines();
    lines.resize(31, "0");
    lines.push_back(c.line32);
    lines.push_back(c.line33);
    lines.push_back(c.line34);
    lines.resize(static_cast<std::size_t>(c.lines));
    Loaded r;
    Load(WithMark(lines), r);
    const std::string trace = std::to_string(c.lines) + " " + c.line32 + " " + c.line34;
    EXPECT_EQ(r.d.model.Checked(ControlId::CheckBox5), c.checked) << trace;
    EXPECT_TRUE(r.d.model.Text(ControlId::Edit10) == c.spacing) << trace;
    EXPECT_EQ(r.d.model.ItemIndex(ControlId::ComboBox6), c.unfit) << trace;
  }
}

TEST(SettingsFile, PartialFileAppliesItsLinesAndKeepsTheRest) {
  std::vector<std::string> lines = DefaultLines();
  // Each value differs from the designed default in DefaultLines, so a line that was skipped
  // cannot pass as applied.
  lines[2] = "11", lines[3] = "4", lines[4] = "2", lines[5] = "0", lines[6] = "1";
  lines[7] = "1.5", lines[8] = "pre", lines[9] = "suf";
  lines[10] = "9", lines[16] = "1", lines[18] = "1";  // beyond line 10: must not apply
  lines.resize(10);
  Loaded r;
  Load(WithMark(lines), r);
  const app::DialogModel& m = r.d.model;
  EXPECT_EQ(r.pos.Fmx, 10);
  EXPECT_EQ(r.pos.Fmy, 20);
  EXPECT_EQ(m.ItemIndex(ControlId::ComboBox1), 11);
  EXPECT_EQ(m.ItemIndex(ControlId::ComboBox2), 4);
  EXPECT_EQ(m.ItemIndex(ControlId::ComboBox3), 2);
  EXPECT_EQ(m.ItemIndex(ControlId::ComboBox4), 0);
  EXPECT_EQ(m.ItemIndex(ControlId::ComboBox5), 1);
  EXPECT_TRUE(m.Text(ControlId::Edit1) == u"1.5");
  EXPECT_TRUE(m.Text(ControlId::Edit2) == u"pre");
  EXPECT_TRUE(m.Text(ControlId::Edit3) == u"suf");
  Dialog defaults;
  for (ControlId id : {ControlId::Edit4, ControlId::Edit5, ControlId::Edit6, ControlId::Edit7,
                       ControlId::Edit8, ControlId::Edit9})
    EXPECT_TRUE(m.Text(id) == defaults.model.Text(id));
  EXPECT_EQ(m.ItemIndex(ControlId::RadioGroup1), 0);
  EXPECT_EQ(m.ItemIndex(ControlId::RadioGroup2), 0);
  EXPECT_FALSE(m.Checked(ControlId::CheckBox1));
}

struct LineCase {
  int line;           // 1-based
  std::string value;
  ControlId control;  // what the line sets (unused for lines 1 and 2)
  int expected;       // selection, checked state 0/1, or the window edge
};

TEST(SettingsFile, OddLineValuesFollowTheNumberAndControlRules) {
  // Text that is not wholly a number reads as 0 ("abc", "1e3", "120 " with its trailing blank),
  // but a leading blank is accepted and "$A" is hexadecimal 10. The controls then differ: a combo
  // box turns an index past its end into -1, while a radio group stops at its last button, so 5
  // gives 1.
  const LineCase cases[] = {
      {5, "-3", ControlId::ComboBox3, 0},      {5, "11", ControlId::ComboBox3, -1},
      {5, "abc", ControlId::ComboBox3, 0},     {5, "$A", ControlId::ComboBox3, 10},
      {3, "12", ControlId::ComboBox1, -1},     {3, "2147483647", ControlId::ComboBox1, -1},
      {3, "-2147483648", ControlId::ComboBox1, 0}, {6, "3 ", ControlId::ComboBox4, 0},
      {17, "5", ControlId::RadioGroup1, 1},    {18, "-9", ControlId::RadioGroup2, 0},
      {19, "2", ControlId::CheckBox1, 1},      {19, "-1", ControlId::CheckBox1, 1},
      {19, "", ControlId::CheckBox1, 0},       {19, "0", ControlId::CheckBox1, 0},
      {19, "yes", ControlId::CheckBox1, 0},    {22, " 1", ControlId::CheckBox4, 1},
      {1, " 120", ControlId::ComboBox1, 120},  {1, "120 ", ControlId::ComboBox1, 0},
      {2, "-5000", ControlId::ComboBox1, -5000}, {2, "1e3", ControlId::ComboBox1, 0},
  };
  for (const LineCase& c : cases) {
    std::vector<std::string> lines = DefaultLines(true);  // so clearing shows
    lines[c.line - 1] = c.value;
    Loaded r;
    Load(WithMark(lines), r);
    int got = c.line == 1   ? r.pos.Fmx
              : c.line == 2 ? r.pos.Fmy
              : c.line >= 19 ? int(r.d.model.Checked(c.control))
                             : r.d.model.ItemIndex(c.control);
    EXPECT_EQ(got, c.expected) << "line " << c.line << " \"" << c.value << "\"";
  }
}

// A file from an older version, saved in the legacy code page without a mark; the
// trail byte 0x5C of "ソ" and "表" must not be taken for a backslash.
TEST(SettingsFile, LegacyCodePageFileReadsJapaneseText) {
  std::vector<std::string> lines = DefaultLines();
  lines[8] = "\x90\xDA\x93\xAA\x83\x5C\x95\x5C";  // 接頭ソ表
  Loaded r;
  Load(Join(lines), r);
  EXPECT_TRUE(r.d.model.Text(ControlId::Edit2) == u"接頭ソ表");
  EXPECT_TRUE(r.d.model.Text(ControlId::Edit3) == u"");
  EXPECT_EQ(r.pos.Fmx, 10);
}

TEST(SettingsFile, Utf16FilesAndEveryLineBreakAreRead) {
  // Eight lines with CR, LF and CR LF mixed. CR LF must count as one break: taken as two, an empty
  // line would follow "3" and ComboBox3 would no longer get the 5.
  std::u16string text = u"1\r2\n3\r\n4\r\n5\n1\n0\r接頭\r\n";
  for (bool big : {false, true}) {
    Loaded r;
    Load(test_support::Utf16Bytes(text, big), r);
    EXPECT_EQ(r.pos.Fmx, 1);
    EXPECT_EQ(r.pos.Fmy, 2);
    EXPECT_EQ(r.d.model.ItemIndex(ControlId::ComboBox1), 3);
    EXPECT_EQ(r.d.model.ItemIndex(ControlId::ComboBox3), 5);
    EXPECT_TRUE(r.d.model.Text(ControlId::Edit1) == u"接頭");
    EXPECT_TRUE(r.d.model.Text(ControlId::Edit2) == u"");  // the final break adds no line
  }
}

TEST(SettingsFile, EditTextBeyondItsTypingLimitIsKeptWhole) {
  std::vector<std::string> lines = DefaultLines();
  lines[7] = std::string(100000, '7');
  Loaded r;
  Load(Join(lines), r);
  EXPECT_EQ(r.d.model.Text(ControlId::Edit1).size(), 100000u);
}

// Nothing applied: the position is (50, 50) and every control keeps its value.
void ExpectNothingApplied(const Loaded& r) {
  Dialog untouched;
  // The loaded dialogs have the style items too, so the reference needs them for an equal
  // comparison.
  untouched.AddStyles();
  EXPECT_EQ(r.pos.Fmx, 50);
  EXPECT_EQ(r.pos.Fmy, 50);
  ExpectSameValues(r.d.model, untouched.model);
}

TEST(SettingsFile, MissingOrUnreadableFileAppliesNothing) {
  TempFolder t;
  Loaded missing;
  missing.d.AddStyles();
  app::LoadSettings(t.Folder() + u"k479.dat", missing.d.model, missing.pos);
  ExpectNothingApplied(missing);

  std::filesystem::create_directory(t.File("k479.dat"));  // a folder where the file belongs
  Loaded folder;
  folder.d.AddStyles();
  app::LoadSettings(t.Folder() + u"k479.dat", folder.d.model, folder.pos);
  ExpectNothingApplied(folder);

  Loaded empty;
  Load("", empty);
  ExpectNothingApplied(empty);

  // Marked as UTF-8 but not UTF-8 further on: not decodable, so not even the valid
  // lines before the bad byte are applied.
  Loaded undecodable;
  // The literal is split after the mark because a hex escape takes every hex digit that follows,
  // and "\xBF120" would be one oversized character. The bad byte, 0xC3, announces a second byte,
  // but a CR comes instead.
  Load("\xEF\xBB\xBF" "120\r\n80\r\n1\r\n\xC3\r\n", undecodable);
  ExpectNothingApplied(undecodable);
}

// Files from elsewhere: whatever they hold, loading ends without a crash, and a
// file of one line applies only that line.
TEST(SettingsFile, AnyBytesLoadWithoutHarm) {
  std::string binary;
  // The factor is odd, so every 256 consecutive steps yield each byte value once, among them NUL,
  // CR and LF.
  for (int i = 0; i < 4096; ++i) binary += char((i * 7919) & 0xFF);
  std::string big(10 * 1024 * 1024, 'x');
  big[5] = '\n';
  // Besides the large inputs these are edge cases of decoding: a mark with nothing after it,
  // UTF-16 with half a unit, a double-byte lead followed by a line feed, and NULs only. The loop
  // expects no values; returning from Load is the test.
  const std::string samples[] = {binary, big, "\xEF\xBB\xBF", "\xFF\xFE\x31", "\xFE\xFF",
                                 "\x81\n\xFF\xFF\r\r\r", std::string(300, '\0')};
  for (const std::string& s : samples) {
    Loaded r;
    Load(s, r);
  }
  Loaded one;
  Load("333", one);
  EXPECT_EQ(one.pos.Fmx, 333);
  EXPECT_EQ(one.pos.Fmy, 50);
  EXPECT_EQ(one.d.model.ItemIndex(ControlId::ComboBox1), 0);
}

TEST(SettingsFile, EveryPrefixOfASavedFileLoads) {
  gaibu::TJGdata g;
  Dialog d;
  d.AddStyles();
  SetEveryControl(d.model);
  std::string bytes = app::SettingsFileBytes(d.model, {1, 2}, g);
  // The cuts run from the empty file to the whole one, and fall inside the mark, inside multi-byte
  // characters and between CR and LF.
  for (std::size_t n = 0; n <= bytes.size(); ++n) {
    Loaded r;
    Load(bytes.substr(0, n), r);
  }
}

}  // namespace
