#include "app/headless/headless.h"

#include <gtest/gtest.h>

#include <sstream>

#include "host_file.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace {

using app_test::HostFile;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;
namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

// Runs the program on folder t with the options after it.
Result Headless(const TempFolder& t, std::vector<std::string> options) {
  options.insert(options.begin(), t.Path().string());
  std::ostringstream out, err;
  int status = app::headless::RunHeadless(options, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> SettingsLines(const TempFolder& t) {
  std::string bytes = ReadBytes(t.File("k479.dat"));
  std::vector<std::string> lines;
  std::size_t pos = 3;
  for (std::size_t end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
    lines.push_back(bytes.substr(pos, end - pos));
  return lines;
}

TEST(Headless, MalformedOptionsAreRejectedBeforeAnythingHappens) {
  const std::vector<std::vector<std::string>> cases = {
      {"--set"},
      {"--set", "ComboBox1"},
      {"--set", "Foo=1"},
      {"--set", "edit1=1"},
      {"--set", "=1"},
      {"--set", "ComboBox1=x"},
      {"--set", "ComboBox1="},
      {"--set", "ComboBox1=1.5"},
      {"--set", "ComboBox1= 1"},
      {"--set", "RadioGroup1=2147483648"},
      {"--set", "Left=-2147483649"},
      {"--set", "Top=0x10"},
      {"--set", "Left=1\n2"},            // quoted in the error, which stays one line
      {"--set", "CheckBox1=1\r"},
      {"--set", "Foo\nBar=1"},
      {"--set", "CheckBox1=2"},
      {"--set", "CheckBox1=true"},
      {"--set", "CheckBox1="},
      {"--set", "Edit1=\xff"},
      {"--set", "Edit2=a\nb"},
      {"--set", "Edit2=\xed\xa0\x80"},  // an encoded surrogate
      {"--bogus"},
      {"--quick=1"},
      {"--Quick"},
      {"/q"},
      {"--set=ComboBox3=1"},
      {"second-folder"},
      {"--set", "ComboBox3=1", "--cancel", "--set", "Edit1=1", "--set", "CheckBox9=1"},
  };
  for (const auto& options : cases) {
    TempFolder t;
    WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
    Result r = Headless(t, options);
    EXPECT_EQ(r.status, 2) << options.back();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("k482-headless: error: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), HostFile());
    EXPECT_FALSE(fs::exists(t.File("k479.dat")));
  }
}

TEST(Headless, MissingOrEmptyFolderIsAnError) {
  for (std::vector<std::string> args : {std::vector<std::string>{},
                                        std::vector<std::string>{"--cancel"},
                                        std::vector<std::string>{""}}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::headless::RunHeadless(args, out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("k482-headless: error: ", 0), 0u);
  }
}

TEST(Headless, DesignedDefaultsFailTheCheckAndTheCloseBoxWritesNothing) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
  Result r = Headless(t, {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "label: \nmessage: 寸法値の文字種類を指定して下さい\nfocus: ComboBox3\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), HostFile());
  EXPECT_FALSE(fs::exists(t.File("k479.dat")));
}

TEST(Headless, OkBuildsTheDimensionAndSavesEverySetting) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
  std::string longText(100000, 'x');
  Result r = Headless(t, {"--set", "ComboBox3=+1", "--set", "Left=-2147483648", "--set",
                          "Top=0077", "--set", "Edit2=寸法=", "--set", "Edit3=" + longText,
                          "--set", "CheckBox2=1", "--set", "RadioGroup1=7", "--set",
                          "ComboBox4=0"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "label: \nlabel: 処理中です\nlabel: ファイル生成中です\n");
  EXPECT_NE(ReadBytes(t.File("JWC_TEMP.TXT")), HostFile());
  auto lines = SettingsLines(t);
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[0], "-2147483648");
  EXPECT_EQ(lines[1], "77");
  EXPECT_EQ(lines[4], "1");
  EXPECT_EQ(lines[5], "0");
  EXPECT_EQ(lines[8], "寸法=");
  EXPECT_EQ(lines[9], longText);
  EXPECT_EQ(lines[16], "1");  // a radio group given an index beyond selects its last item
  EXPECT_EQ(lines[19], "1");
}

struct RuleCase {
  std::string set;
  std::string out;  // after "label: \n"
};

// Each control's rule for an index outside its items, seen through the OK check.
TEST(Headless, SetIndexesFollowTheControlsRules) {
  const RuleCase cases[] = {
      {"ComboBox1=12", "message: 始点側の端点・矢印を指定して下さい\nfocus: ComboBox1\n"},
      {"ComboBox2=-1", "message: 終点側の端点・矢印を指定して下さい\nfocus: ComboBox2\n"},
      {"ComboBox3=11", "message: 寸法値の文字種類を指定して下さい\nfocus: ComboBox3\n"},
      {"ComboBox5=-2147483648", "message: 寸法値の丸め方法を指定して下さい\nfocus: ComboBox5\n"},
      {"RadioGroup1=-1",
       "message: 寸法値の小数点以下０表示を無しか有りか指定して下さい\nfocus: RadioGroup1\n"},
      {"Edit8=180", "message: 矢印の角度を入力して下さい\nfocus: Edit8\n"},
      {"Edit9=-0.1", "message: 逆矢印の寸法はみだし距離　を入力して下さい\nfocus: Edit9\n"},
  };
  for (const RuleCase& c : cases) {
    TempFolder t;
    WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
    Result r = Headless(t, {"--set", "ComboBox3=1", "--set", c.set});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "label: \n" + c.out) << c.set;
    EXPECT_FALSE(fs::exists(t.File("k479.dat")));
  }
}

TEST(Headless, CancelMayStandAnywhereAndWritesNothing) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
  std::ostringstream out, err;
  std::vector<std::string> args = {"--cancel", t.Path().string(), "--set", "ComboBox3=1"};
  EXPECT_EQ(app::headless::RunHeadless(args, out, err), 0);
  EXPECT_EQ(out.str(), "label: \n");
  EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), HostFile());
  EXPECT_FALSE(fs::exists(t.File("k479.dat")));
}

TEST(Headless, FolderGetsItsSeparatorOnce) {
  // The separator added is the system's own; one already there, "/" or the
  // system's, is kept.
  const std::u16string native(1, fs::path::preferred_separator);
  EXPECT_TRUE(app::headless::FolderWithSeparator(u"/a/b") == u"/a/b" + native);
  EXPECT_TRUE(app::headless::FolderWithSeparator(u"/a/b/") == u"/a/b/");
  EXPECT_TRUE(app::headless::FolderWithSeparator(u"a" + native) == u"a" + native);
  EXPECT_TRUE(app::headless::FolderWithSeparator(u".") == u"." + native);
}

// The installed program: exit status, standard output and standard error as a
// caller sees them, run from another current directory.
TEST(Headless, ProgramReportsThroughExitStatusAndStreams) {
  TempFolder t, cwd;
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile("1 1", "1 1"));
  auto run = [&](const std::string& option) {
    return test_support::RunProgram(K482_HEADLESS_EXE, {t.Path().string(), "--set", option},
                                    cwd.Path(), t.File("out"), t.File("err"));
  };
  EXPECT_EQ(run("ComboBox1=one"), 2);
  EXPECT_EQ(ReadBytes(t.File("out")), "");
  EXPECT_EQ(ReadBytes(t.File("err")),
            "k482-headless: error: ComboBox1 takes a decimal integer within the int range, "
            "not 'one'\n");

  EXPECT_EQ(run("ComboBox3=0"), 0);
  EXPECT_EQ(ReadBytes(t.File("out")),
            "label: \nconfirm: 寸法が「0」になりますので作図出来ません\n");
  EXPECT_EQ(ReadBytes(t.File("err")), "");
  EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), HostFile("1 1", "1 1"));
  EXPECT_TRUE(fs::exists(t.File("k479.dat")));
  EXPECT_FALSE(fs::exists(cwd.File("k479.dat")));
}


// ---- quick mode ---------------------------------------------------------------------

// The settings file an ordinary OK run with these options saves.
std::string SavedSettings(const std::vector<std::string>& options) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
  Headless(t, options);
  return ReadBytes(t.File("k479.dat"));
}

// bytes with line n (from 1, after the mark) replaced by text.
std::string WithLine(const std::string& bytes, int n, const std::string& text) {
  std::size_t begin = 3;
  for (int i = 1; i < n; ++i) begin = bytes.find("\r\n", begin) + 2;
  return bytes.substr(0, begin) + text + bytes.substr(bytes.find("\r\n", begin));
}

std::string WithoutLabelLines(const std::string& out) {
  std::string kept;
  for (std::size_t pos = 0, end; pos < out.size(); pos = end + 1) {
    end = out.find('\n', pos);
    if (out.compare(pos, 7, "label: ") != 0) kept += out.substr(pos, end - pos + 1);
  }
  return kept;
}

struct QuickCase {
  const char* name;
  std::string host;      // JWC_TEMP.TXT
  std::string settings;  // k479.dat; empty: no file
  std::vector<std::string> options;  // beside --quick
  bool windowless;       // drawn at once, the window never created
};

// Without a window, quick mode prints no status and presses OK at once: its files
// are those of an ordinary run pressing OK at once on the same folder. Where the
// window must open, the run is exactly the run without the option, --set and all.
TEST(Headless, QuickModeDrawsWithoutTheWindowOnlyOnSettingsThatPass) {
  const std::string passing = SavedSettings(
      {"--set", "ComboBox3=2", "--set", "Left=120", "--set", "Top=-5", "--set", "Edit2=約"});
  ASSERT_FALSE(passing.empty());
  const QuickCase cases[] = {
      {"saved settings", HostFile(), passing, {"--set", "Edit2=no window to set"}, true},
      {"zero length", HostFile("1 1", "1 1"), passing, {}, true},
      {"Shift held", HostFile(), passing, {"--shift", "--set", "Edit1=2"}, false},
      {"no settings file", HostFile(), "", {"--set", "ComboBox3=1"}, false},
      {"arrow length failing", HostFile(), WithLine(passing, 14, "0"), {"--set", "Edit7=3"}, false},
      {"too few lines for a text style", HostFile(), "\xEF\xBB\xBF" "120\r\n-5\r\n0\r\n0\r\n", {}, false},
      {"undecodable", HostFile(), "\xEF\xBB\xBF" "120\r\n\xFF\r\n", {"--set", "ComboBox3=1"}, false},
  };
  for (const QuickCase& c : cases) {
    TempFolder quick, ordinary;
    for (const TempFolder* t : {&quick, &ordinary}) {
      WriteBytes(t->File("JWC_TEMP.TXT"), c.host);
      if (!c.settings.empty()) WriteBytes(t->File("k479.dat"), c.settings);
    }
    // --quick among the other options, between two of them where there are some.
    std::vector<std::string> quickOptions = c.options;
    quickOptions.insert(quickOptions.begin() + static_cast<long>(quickOptions.size() / 2 & ~1u),
                        "--quick");
    std::vector<std::string> ordinaryOptions;
    for (const std::string& o : c.options)
      if (o != "--shift") ordinaryOptions.push_back(o);
    if (c.windowless) ordinaryOptions.clear();

    Result q = Headless(quick, quickOptions);
    Result o = Headless(ordinary, ordinaryOptions);
    EXPECT_EQ(q.status, 0) << c.name;
    EXPECT_EQ(q.err, "") << c.name;
    EXPECT_EQ(q.out, c.windowless ? WithoutLabelLines(o.out) : o.out) << c.name;
    if (!c.windowless) {
      EXPECT_EQ(q.out.rfind("label: \n", 0), 0u) << c.name;
    }
    for (const char* file : {"JWC_TEMP.TXT", "k479.dat"}) {
      EXPECT_EQ(fs::exists(quick.File(file)), fs::exists(ordinary.File(file))) << c.name << " " << file;
      EXPECT_EQ(ReadBytes(quick.File(file)), ReadBytes(ordinary.File(file))) << c.name << " " << file;
    }
  }
}

TEST(Headless, QuickModeKeepsThePositionAndShowsOnlyTheConfirmation) {
  const std::string passing = SavedSettings({"--set", "ComboBox3=1", "--set", "Left=-30"});
  TempFolder drawn, refused;
  WriteBytes(drawn.File("JWC_TEMP.TXT"), HostFile());
  WriteBytes(refused.File("JWC_TEMP.TXT"), HostFile("1 1", "1 1"));
  WriteBytes(drawn.File("k479.dat"), passing);
  WriteBytes(refused.File("k479.dat"), passing);

  Result d = Headless(drawn, {"--quick"});
  EXPECT_EQ(d.out, "");
  EXPECT_NE(ReadBytes(drawn.File("JWC_TEMP.TXT")), HostFile());
  EXPECT_EQ(ReadBytes(drawn.File("k479.dat")), passing);

  Result r = Headless(refused, {"--quick"});
  EXPECT_EQ(r.out, "confirm: 寸法が「0」になりますので作図出来ません\n");
  EXPECT_EQ(ReadBytes(refused.File("JWC_TEMP.TXT")), HostFile("1 1", "1 1"));
  EXPECT_EQ(SettingsLines(refused)[0], "-30");
}

// ---- chain runs ------------------------------------------------------------------

int CountLines(const std::string& bytes, const std::string& prefix) {
  int n = 0;
  for (std::size_t pos = 0; pos < bytes.size(); pos = bytes.find("\r\n", pos) + 2) {
    if (bytes.compare(pos, prefix.size(), prefix) == 0) ++n;
    if (bytes.find("\r\n", pos) == std::string::npos) break;
  }
  return n;
}

// "そのまま" draws the chain exactly as version 1.1.0 did: the bundled chain sample,
// its overall dimension added, gives the bytes 1.1.0 wrote for it (its 455 values
// standing across their extension lines).
TEST(Headless, LeavingValuesInPlaceWritesTheChainOfVersion110) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), ReadBytes(fs::path(K482_SOURCE_DIR) / "examples/chain-folder/JWC_TEMP.TXT"));
  Result r = Headless(t, {"--chain", "--set", "ComboBox3=1", "--set", "CheckBox5=1", "--set", "ComboBox6=1"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")),
            ReadBytes(fs::path(K482_TEST_DATA) / "chain-folder.leave-in-place.txt"));
}

// A chain run draws one value a segment and the overall dimension, and saves the
// chain settings as lines 32 to 34. The chain settings take no input outside a
// chain run: setting one without --chain is refused before anything happens,
// wherever --chain stands.
TEST(Headless, ChainRunDrawsTheRowAndSavesTheChainSettings) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), app_test::ChainHostFile());
  Result r = Headless(t, {"--set", "CheckBox5=1", "--set", "ComboBox3=1", "--set", "Edit10=5",
                          "--set", "ComboBox6=1", "--chain"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "label: \nlabel: 処理中です\nlabel: ファイル生成中です\n");
  const std::string drawn = ReadBytes(t.File("JWC_TEMP.TXT"));
  EXPECT_EQ(CountLines(drawn, "cs "), 5);  // four segments and the overall dimension
  EXPECT_NE(drawn.find("\"1300\r\n"), std::string::npos);
  auto lines = SettingsLines(t);
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[31], "1");
  EXPECT_EQ(lines[32], "5");
  EXPECT_EQ(lines[33], "1");

  // The next single run keeps them as they are, without a way to change them.
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
  Result single = Headless(t, {"--set", "Edit10=7"});
  EXPECT_EQ(single.status, 2);
  EXPECT_EQ(single.err,
            "k482-headless: error: Edit10 is a chain setting, which only a chain run (--chain) can "
            "change\n");
  Headless(t, {});
  Result unfitAlone = Headless(t, {"--set", "ComboBox6=0"});
  EXPECT_EQ(unfitAlone.status, 2);
  EXPECT_EQ(unfitAlone.err,
            "k482-headless: error: ComboBox6 is a chain setting, which only a chain run (--chain) "
            "can change\n");
  Headless(t, {});
  EXPECT_EQ(SettingsLines(t)[31], "1");
  EXPECT_EQ(SettingsLines(t)[32], "5");
  EXPECT_EQ(SettingsLines(t)[33], "1");
  EXPECT_EQ(CountLines(ReadBytes(t.File("JWC_TEMP.TXT")), "cs "), 1);
}

struct ChainRunCase {
  const char* name;
  std::string host;
  std::vector<std::string> options;  // beside --chain --set ComboBox3=1
  std::string out;                   // after "label: \n"
  bool drawn;
};

// The fourteenth and fifteenth OK tests and the chain's refusals, through the whole
// run: a refusal leaves the host's file and saves the settings; a failed check
// writes nothing.
TEST(Headless, ChainChecksAndRefusals) {
  const ChainRunCase cases[] = {
      {"overall spacing 0", app_test::ChainHostFile(), {"--set", "CheckBox5=1", "--set", "Edit10=0"},
       "message: 全体寸法の間隔を入力して下さい\nfocus: Edit10\n", false},
      {"no choice for values that do not fit", app_test::ChainHostFile(), {"--set", "ComboBox6=2"},
       "message: 収まらない寸法値の扱いを指定して下さい\nfocus: ComboBox6\n", false},
      {"one measured point", app_test::HostFileWithPoints({"0 0", "0 20"}), {},
       "confirm: 計測点を２点以上指示して下さい\n", false},
      {"position on the row", app_test::HostFileWithPoints({"0 0", "50 0", "100 0"}), {},
       "confirm: 寸法線の位置を計測点の並びから離して指示して下さい\n", false},
      {"every segment of length 0", app_test::HostFileWithPoints({"0 0", "10 20", "5 10", "1E-12 0"}), {},
       "confirm: 寸法が「0」になりますので作図出来ません\n", false},
      {"the four points of a single run", HostFile(), {},
       "label: 処理中です\nlabel: ファイル生成中です\n", true},
  };
  for (const ChainRunCase& c : cases) {
    TempFolder t;
    WriteBytes(t.File("JWC_TEMP.TXT"), c.host);
    std::vector<std::string> options = {"--chain", "--set", "ComboBox3=1"};
    options.insert(options.end(), c.options.begin(), c.options.end());
    Result r = Headless(t, options);
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.out, "label: \n" + c.out) << c.name;
    EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")) != c.host, c.drawn) << c.name;
    EXPECT_EQ(fs::exists(t.File("k479.dat")), c.out.rfind("message: ", 0) != 0) << c.name;
  }
}

// Quick chains: drawn without the window exactly as the window's OK draws them,
// and the fourteenth test decides, like the thirteen, whether the window opens.
TEST(Headless, QuickChainDrawsAsTheWindowsOk) {
  const std::string passing =
      SavedSettings({"--set", "ComboBox3=2", "--set", "Left=120"});
  const std::string overallWithoutSpacing = WithLine(WithLine(passing, 32, "1"), 33, "0");
  struct Case {
    const char* name;
    std::string settings;
    bool windowless;
  };
  const Case cases[] = {
      {"saved settings", passing, true},
      {"overall dimension", WithLine(passing, 32, "1"), true},
      {"overall dimension without its spacing", overallWithoutSpacing, false},
      {"values left where they stand", WithLine(passing, 34, "1"), true},
      {"no choice for values that do not fit", WithLine(passing, 34, "5"), false},
  };
  for (const Case& c : cases) {
    TempFolder quick, ordinary;
    for (const TempFolder* t : {&quick, &ordinary}) {
      WriteBytes(t->File("JWC_TEMP.TXT"), app_test::ChainHostFile());
      WriteBytes(t->File("k479.dat"), c.settings);
    }
    Result q = Headless(quick, {"--chain", "--quick"});
    Result o = Headless(ordinary, {"--chain"});
    EXPECT_EQ(q.out, c.windowless ? WithoutLabelLines(o.out) : o.out) << c.name;
    for (const char* file : {"JWC_TEMP.TXT", "k479.dat"}) {
      EXPECT_EQ(fs::exists(quick.File(file)), fs::exists(ordinary.File(file))) << c.name << file;
      EXPECT_EQ(ReadBytes(quick.File(file)), ReadBytes(ordinary.File(file))) << c.name << file;
    }
  }
}

}  // namespace
