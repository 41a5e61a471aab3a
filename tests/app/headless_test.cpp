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
  ASSERT_EQ(lines.size(), 31u);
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

}  // namespace
