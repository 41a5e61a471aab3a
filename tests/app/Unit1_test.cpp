#include "app/Unit1.h"

#include <gtest/gtest.h>

#include "dialog_setup.h"
#include "host_file.h"
#include "support/test_support.h"

namespace {

using app::ControlId;
using app_test::Dialog;
using app_test::HostFile;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;
namespace fs = std::filesystem;

constexpr const char* kProgress = "label: 処理中です\nlabel: ファイル生成中です\n";
constexpr const char* kZeroLength = "confirm: 寸法が「0」になりますので作図出来ません\n";

// One run of the program whose executable lies in folder, up to the user's action.
struct ShownRun {
  Dialog d;
  app::TForm1 form;
  explicit ShownRun(const TempFolder& folder)
      : form(d.model, [f = folder.Folder()] { return f; }) {
    form.FormShow();
  }
};

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t pos = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  for (std::size_t end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
    lines.push_back(bytes.substr(pos, end - pos));
  return lines;
}

TEST(RunFlow, OkWritesTheExchangeFileAndTheSettings) {
  TempFolder t;
  WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());
  {
    ShownRun r(t);
    EXPECT_EQ(r.d.model.StyleItems().size(), 11u);
    EXPECT_TRUE(r.d.model.StyleItems()[0] == u"現在の文字種(No3)");
    EXPECT_EQ(r.d.model.Left(), 50);
    EXPECT_EQ(r.d.model.Top(), 50);
    r.d.model.SetItemIndex(ControlId::ComboBox3, 2);
    r.d.model.SetText(ControlId::Edit2, u"L=");
    r.d.model.SetLeft(300);
    r.d.model.SetTop(-40);
    r.form.Button1Click();
    r.form.FormClose();
    EXPECT_EQ(r.d.out.str(), std::string("label: \n") + kProgress);
    EXPECT_EQ(r.form.JG, nullptr);
  }
  std::string exchange = ReadBytes(t.File("JWC_TEMP.TXT"));
  EXPECT_NE(exchange, HostFile());
  EXPECT_NE(exchange.find("100"), std::string::npos);  // the measured length
  auto lines = Lines(ReadBytes(t.File("k479.dat")));
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[0], "300");
  EXPECT_EQ(lines[1], "-40");
  EXPECT_EQ(lines[4], "2");
  EXPECT_EQ(lines[8], "L=");
  EXPECT_EQ(lines[27], "100");  // IPoints entry 2, x

  // The next run shows the saved settings at the saved position.
  ShownRun next(t);
  EXPECT_EQ(next.d.model.ItemIndex(ControlId::ComboBox3), 2);
  EXPECT_TRUE(next.d.model.Text(ControlId::Edit2) == u"L=");
  EXPECT_EQ(next.d.model.Left(), 300);
  EXPECT_EQ(next.d.model.Top(), -40);
}

enum class Ending { Cancel, CloseBox, FailedCheckThenCloseBox };

// Whatever the user changed, a run that ends without OK writes neither file.
TEST(RunFlow, EndingWithoutOkWritesNothing) {
  for (Ending ending : {Ending::Cancel, Ending::CloseBox, Ending::FailedCheckThenCloseBox}) {
    TempFolder t;
    std::string host = HostFile();
    WriteBytes(t.File("JWC_TEMP.TXT"), host);
    {
      ShownRun first(t);
      first.d.model.SetItemIndex(ControlId::ComboBox3, 1);
      first.form.Button1Click();
      first.form.FormClose();
    }
    WriteBytes(t.File("JWC_TEMP.TXT"), host);
    std::string settings = ReadBytes(t.File("k479.dat"));

    ShownRun r(t);
    r.d.model.SetText(ControlId::Edit2, u"changed");
    r.d.model.SetLeft(999);
    if (ending == Ending::Cancel) r.form.Button2Click();
    if (ending == Ending::FailedCheckThenCloseBox) {
      r.d.model.SetText(ControlId::Edit1, u"0");
      r.form.Button1Click();
    }
    r.form.FormClose();
    EXPECT_FALSE(r.form.OKflag);
    EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), host) << int(ending);
    EXPECT_EQ(ReadBytes(t.File("k479.dat")), settings) << int(ending);
  }
}

TEST(RunFlow, ZeroLengthLeavesTheHostFileButSavesTheSettings) {
  TempFolder t;
  std::string host = HostFile("5 5", "5 5");
  WriteBytes(t.File("JWC_TEMP.TXT"), host);
  ShownRun r(t);
  r.d.model.SetItemIndex(ControlId::ComboBox3, 0);
  r.d.model.SetTop(77);
  r.form.Button1Click();
  r.form.FormClose();
  EXPECT_EQ(r.d.out.str(), std::string("label: \n") + kZeroLength);
  EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), host);
  auto lines = Lines(ReadBytes(t.File("k479.dat")));
  ASSERT_EQ(lines.size(), 34u);
  EXPECT_EQ(lines[1], "77");
  EXPECT_EQ(lines[25], "5");
}

TEST(RunFlow, MissingHostFileEndsWithTheZeroLengthMessage) {
  TempFolder t;
  ShownRun r(t);
  EXPECT_EQ(r.d.model.StyleItems().size(), 11u);
  EXPECT_EQ(r.d.model.ItemIndex(ControlId::ComboBox3), -1);
  r.d.model.SetItemIndex(ControlId::ComboBox3, 0);
  r.form.Button1Click();
  r.form.FormClose();
  EXPECT_EQ(r.d.out.str(), std::string("label: \n") + kZeroLength);
  EXPECT_FALSE(fs::exists(t.File("JWC_TEMP.TXT")));
  EXPECT_EQ(Lines(ReadBytes(t.File("k479.dat"))).size(), 34u);
}

// Both files live beside the executable, whatever the current directory.
TEST(RunFlow, AnotherCurrentDirectoryChangesNothing) {
  TempFolder exe, elsewhere;
  WriteBytes(exe.File("JWC_TEMP.TXT"), HostFile());
  WriteBytes(elsewhere.File("JWC_TEMP.TXT"), HostFile("0 0", "0 0"));
  fs::path saved = fs::current_path();
  fs::current_path(elsewhere.Path());
  {
    ShownRun r(exe);
    r.d.model.SetItemIndex(ControlId::ComboBox3, 1);
    r.form.Button1Click();
    r.form.FormClose();
    EXPECT_EQ(r.d.out.str(), std::string("label: \n") + kProgress);
  }
  fs::current_path(saved);
  EXPECT_NE(ReadBytes(exe.File("JWC_TEMP.TXT")), HostFile());
  EXPECT_TRUE(fs::exists(exe.File("k479.dat")));
  EXPECT_EQ(ReadBytes(elsewhere.File("JWC_TEMP.TXT")), HostFile("0 0", "0 0"));
  EXPECT_FALSE(fs::exists(elsewhere.File("k479.dat")));
}

// A saved text-style selection finds its items: the list is built before the
// settings file is applied.
TEST(RunFlow, SavedStyleSelectionSurvivesTheShow) {
  TempFolder t;
  WriteBytes(t.File("k479.dat"), "60\r\n70\r\n1\r\n2\r\n10\r\n");
  ShownRun r(t);
  EXPECT_EQ(r.d.model.ItemIndex(ControlId::ComboBox3), 10);
  EXPECT_EQ(r.d.model.ItemIndex(ControlId::ComboBox1), 1);
  EXPECT_EQ(r.d.model.Left(), 60);
  EXPECT_EQ(r.d.model.Top(), 70);
  EXPECT_EQ(r.d.out.str(), "label: \n");
}

TEST(RunFlow, CloseWithoutShowDoesNothing) {
  Dialog d;
  app::TForm1 form(d.model, [] { return std::u16string(u"/nonexistent/"); });
  form.FormClose();
  form.OKflag = true;
  form.FormClose();
  EXPECT_EQ(d.out.str(), "");
}

// Quick mode decides on the settings file alone: where it declines, the host's
// file has not been read (the window's run reads it once), and nothing is written.
TEST(RunFlow, QuickRunDeclinesBeforeReadingTheHostFile) {
  for (bool withSettings : {false, true}) {
    TempFolder t;
    WriteBytes(t.File("JWC_TEMP.TXT"), HostFile());  // current style 3
    if (withSettings) WriteBytes(t.File("k479.dat"), "\xEF\xBB\xBF" "10\r\n20\r\n0\r\n0\r\n11\r\n");
    Dialog d;
    app::TForm1 form(d.model, [f = t.Folder()] { return f; });
    EXPECT_FALSE(form.QuickRun());
    EXPECT_EQ(form.JG, nullptr);
    ASSERT_EQ(d.model.StyleItems().size(), 11u);
    EXPECT_TRUE(d.model.StyleItems()[0] == u"現在の文字種(No1)") << withSettings;
    EXPECT_EQ(d.out.str(), "");
    EXPECT_EQ(ReadBytes(t.File("JWC_TEMP.TXT")), HostFile());
    EXPECT_EQ(fs::exists(t.File("k479.dat")), withSettings);
  }
}

// Only a chain run tells the window that it draws a chain.
TEST(RunFlow, ChainRunIsShownAsSuch) {
  for (app::RunKind kind : {app::RunKind::Single, app::RunKind::Chain}) {
    TempFolder t;
    Dialog d;
    app::TForm1 form(d.model, [f = t.Folder()] { return f; }, kind);
    form.FormShow();
    EXPECT_EQ(d.model.ChainRunShown(), kind == app::RunKind::Chain);
    form.FormClose();
  }
}

}  // namespace
