#include "app/preview.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/headless.h"
#include "host_file.h"
#include "render/svg.h"
#include "support/test_support.h"

namespace {

using app_test::HostFile;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;
namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out, err, preview;
};

// k482-headless on a folder holding host, with --preview among the options.
Outcome Headless(const std::string& host, std::vector<std::string> options, TempFolder& t) {
  WriteBytes(t.File("JWC_TEMP.TXT"), host);
  options.insert(options.begin(), t.Path().string());
  options.push_back("--preview");
  options.push_back(t.File("preview.svg").string());
  std::ostringstream out, err;
  const int status = app::headless::RunHeadless(options, out, err);
  return {status, out.str(), err.str(), ReadBytes(t.File("preview.svg"))};
}

// What gaibu-tool svg --host draws of the file OK wrote, against the host's file.
std::string SvgOfAnswer(const std::string& host, const fs::path& answer) {
  gaibu::TJGdata g;
  EXPECT_TRUE(g.ReadTempText(host));
  g.BeginAnswer(g);
  EXPECT_EQ(g.LoadTempPath(answer), gaibu::TempFileStatus::Read);
  return render::DrawSvg(g);
}

// The drawing of an SVG document: its groups and shapes, without the frame (which
// the preview widens to hold the marked points) and the line widths in pixels of
// that frame.
std::string Drawing(const std::string& svg) {
  std::string body = svg.substr(svg.find("<g stroke-linecap"));
  return std::regex_replace(body, std::regex(" stroke-width=\"[^\"]*\""), "");
}

// The preview's last group: the crosses of the indicated points, one path each.
std::string WithoutMarks(const std::string& drawing, int points) {
  const std::size_t last = drawing.rfind("<g fill=\"none\" stroke=\"#ff00ff\"");
  EXPECT_NE(last, std::string::npos);
  if (last == std::string::npos) return drawing;
  std::string marks = drawing.substr(last, drawing.find("</g>", last) - last);
  int paths = 0;
  for (std::size_t p = 0; (p = marks.find("<path", p)) != std::string::npos; ++p) ++paths;
  EXPECT_EQ(paths, points);
  return drawing.substr(0, last) + drawing.substr(drawing.find("</g>", last) + 5);
}

struct DrawnCase {
  const char* name;
  std::string host;
  std::vector<std::string> options;
  int points;
};

// Before OK the preview shows what OK then writes, as gaibu-tool svg --host draws
// it, and the indicated points as its last group; the run goes on as without it.
TEST(Preview, ShowsWhatOkThenWrites) {
  const DrawnCase cases[] = {
      {"designed settings", HostFile(), {"--set", "ComboBox3=1"}, 4},
      {"markers and a dimension entity", HostFile("0 0", "100 0", "110 -20", "-30 0"),
       {"--set", "ComboBox3=2", "--set", "ComboBox1=6", "--set", "ComboBox2=10", "--set",
        "CheckBox4=1", "--set", "Edit2=約"},
       4},
      {"a chain with its overall dimension", app_test::ChainHostFile(),
       {"--chain", "--set", "ComboBox3=1", "--set", "CheckBox5=1"}, 6},
  };
  for (const DrawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder with, without;
    const Outcome r = Headless(c.host, c.options, with);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(Drawing(WithoutMarks(r.preview, c.points)),
              Drawing(SvgOfAnswer(c.host, with.File("JWC_TEMP.TXT"))));
    // The same run without --preview prints and writes the same.
    WriteBytes(without.File("JWC_TEMP.TXT"), c.host);
    std::vector<std::string> options = c.options;
    options.insert(options.begin(), without.Path().string());
    std::ostringstream out, err;
    app::headless::RunHeadless(options, out, err);
    EXPECT_EQ(r.out, out.str());
    for (const char* file : {"JWC_TEMP.TXT", "k479.dat"})
      EXPECT_EQ(ReadBytes(with.File(file)), ReadBytes(without.File(file))) << file;
  }
}

// Another end kind is another drawing.
TEST(Preview, FollowsTheSettings) {
  TempFolder a, b;
  const Outcome arrows = Headless(HostFile(), {"--set", "ComboBox3=1", "--cancel"}, a);
  const Outcome squares =
      Headless(HostFile(), {"--set", "ComboBox3=1", "--set", "ComboBox1=2", "--cancel"}, b);
  EXPECT_NE(Drawing(arrows.preview), Drawing(squares.preview));
  EXPECT_EQ(ReadBytes(a.File("JWC_TEMP.TXT")), HostFile());  // Cancel: nothing written
}

struct MessageCase {
  const char* name;
  std::string host;
  std::vector<std::string> options;
  std::string message;
};

// Where OK would show a message, the preview shows its text instead, and OK still
// shows it in its box.
TEST(Preview, ShowsTheMessageOkWouldShow) {
  const MessageCase cases[] = {
      {"the OK check", HostFile(), {"--set", "ComboBox3=1", "--set", "Edit7=0"},
       "矢印の長さを入力して下さい"},
      {"no text style yet", HostFile(), {}, "寸法値の文字種類を指定して下さい"},
      {"zero length", HostFile("5 5", "5 5"), {"--set", "ComboBox3=1"},
       "寸法が「0」になりますので作図出来ません"},
      {"a chain of one point", app_test::HostFileWithPoints({"0 0", "0 20"}),
       {"--chain", "--set", "ComboBox3=1"}, "計測点を２点以上指示して下さい"},
      {"a chain's position on its row", app_test::HostFileWithPoints({"0 0", "50 0", "100 0"}),
       {"--chain", "--set", "ComboBox3=1"}, "寸法線の位置を計測点の並びから離して指示して下さい"},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder t;
    const Outcome r = Headless(c.host, c.options, t);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.preview, render::MessageSvg(test_support::U(c.message)));
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
  }
}

TEST(Preview, AFileThatCannotBeWrittenEndsTheRunBeforeOk) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
  std::ostringstream out, err;
  const std::vector<std::string> args = {t.Path().string(), "--set", "ComboBox3=1", "--preview",
                                         t.File("no folder/preview.svg").string()};
  EXPECT_EQ(app::headless::RunHeadless(args, out, err), 1);
  EXPECT_EQ(err.str().rfind("k482-headless: error: cannot write the preview to ", 0), 0u);
  EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), HostFile());
  EXPECT_FALSE(fs::exists(t.File("k479.dat")));
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{t.Path().string(), "--preview"},
        std::vector<std::string>{t.Path().string(), "--preview", ""},
        std::vector<std::string>{t.Path().string(), "--preview", "a.svg", "--preview", "b.svg"}}) {
    std::ostringstream o, e;
    EXPECT_EQ(app::headless::RunHeadless(bad, o, e), 2) << bad.size();
  }
}

}  // namespace
