#include "app/ok_check.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/Unit1.h"
#include "dialog_setup.h"

namespace {

using app::ControlId;
using app_test::Setting;

struct OkCase {
  std::vector<Setting> settings;  // applied on top of the designed defaults, style 1 chosen
  std::u16string_view message;    // empty: every test passes
  ControlId focus;
};

const OkCase kCases[] = {
    {{}, u"", ControlId::ComboBox1},
    {{{"ComboBox1", u"-1"}}, u"始点側の端点・矢印を指定して下さい", ControlId::ComboBox1},
    {{{"ComboBox1", u"12"}}, u"始点側の端点・矢印を指定して下さい", ControlId::ComboBox1},
    {{{"ComboBox2", u"-1"}}, u"終点側の端点・矢印を指定して下さい", ControlId::ComboBox2},
    {{{"Edit1", u"0"}}, u"端点（点マーカ）の倍率を指定して下さい", ControlId::Edit1},
    {{{"Edit1", u"-1"}}, u"端点（点マーカ）の倍率を指定して下さい", ControlId::Edit1},
    {{{"Edit1", u"abc"}}, u"端点（点マーカ）の倍率を指定して下さい", ControlId::Edit1},
    {{{"Edit1", u"0.0001"}}, u"", ControlId::ComboBox1},
    {{{"Edit7", u"1000"}}, u"", ControlId::ComboBox1},
    {{{"Edit7", u"1000.0001"}}, u"矢印の長さを入力して下さい", ControlId::Edit7},
    {{{"Edit7", u"0"}}, u"矢印の長さを入力して下さい", ControlId::Edit7},
    {{{"Edit7", u"x"}}, u"矢印の長さを入力して下さい", ControlId::Edit7},
    {{{"Edit8", u"179.9"}}, u"", ControlId::ComboBox1},
    {{{"Edit8", u"180"}}, u"矢印の角度を入力して下さい", ControlId::Edit8},
    {{{"Edit8", u"0"}}, u"矢印の角度を入力して下さい", ControlId::Edit8},
    {{{"ComboBox3", u"-1"}}, u"寸法値の文字種類を指定して下さい", ControlId::ComboBox3},
    {{{"ComboBox4", u"-1"}}, u"寸法値の精度を指定して下さい", ControlId::ComboBox4},
    {{{"ComboBox5", u"-1"}}, u"寸法値の丸め方法を指定して下さい", ControlId::ComboBox5},
    {{{"RadioGroup1", u"-1"}}, u"寸法値の小数点以下０表示を無しか有りか指定して下さい",
     ControlId::RadioGroup1},
    {{{"RadioGroup2", u"-1"}}, u"寸法値の単位をmmかｍか指定して下さい", ControlId::RadioGroup2},
    {{{"Edit5", u"0"}}, u"", ControlId::ComboBox1},
    {{{"Edit5", u"abc"}}, u"", ControlId::ComboBox1},
    {{{"Edit5", u"-0.1"}}, u"計測点と寸法補助線の距離　を入力して下さい", ControlId::Edit5},
    {{{"Edit6", u"-0.1"}}, u"寸法補助線のはみ出し距離　を入力して下さい", ControlId::Edit6},
    {{{"Edit9", u"-1"}}, u"逆矢印の寸法はみだし距離　を入力して下さい", ControlId::Edit9},
    {{{"Edit4", u"-3"}, {"Edit2", u""}, {"Edit3", u"\U0001F600"}}, u"", ControlId::ComboBox1},
    {{{"Edit4", u"abc"}}, u"", ControlId::ComboBox1},
    // Several failures: the first in the fixed order wins.
    {{{"Edit9", u"-1"}, {"ComboBox3", u"-1"}, {"Edit8", u"0"}},
     u"矢印の角度を入力して下さい", ControlId::Edit8},
    {{{"Edit6", u"-5"}, {"RadioGroup2", u"-1"}}, u"寸法値の単位をmmかｍか指定して下さい",
     ControlId::RadioGroup2},
};

TEST(OkCheck, FirstFailingTestInOrderWins) {
  for (const OkCase& c : kCases) {
    app_test::Dialog d;
    d.AddStyles();
    d.model.SetItemIndex(ControlId::ComboBox3, 1);
    for (const Setting& s : c.settings) app_test::Apply(d.model, s);
    auto failure = app::FirstFailedCheck(d.model);
    SCOPED_TRACE(testing::Message() << "first setting: "
                                    << (c.settings.empty() ? "none" : c.settings[0].control));
    if (c.message.empty()) {
      EXPECT_FALSE(failure.has_value());
    } else {
      ASSERT_TRUE(failure.has_value());
      EXPECT_TRUE(failure->message == c.message);
      EXPECT_EQ(failure->focus, c.focus);
    }
  }
}

struct ChainCase {
  app::RunKind kind;
  std::vector<Setting> settings;  // on top of the designed defaults, style 1 chosen
  std::u16string_view message;    // empty: every test passes
};

// The fourteenth test asks for the overall dimension's spacing, only in a chain run,
// only when the overall dimension is checked, and only after the thirteen pass;
// the fifteenth, in a chain run only and after the fourteenth, for a choice of
// what to do with values that do not fit.
TEST(OkCheck, ChainSettingsAreCheckedInChainRunsOnly) {
  using K = app::RunKind;
  const std::u16string_view spacing = u"全体寸法の間隔を入力して下さい";
  const std::u16string_view unfit = u"収まらない寸法値の扱いを指定して下さい";
  const ChainCase cases[] = {
      {K::Chain, {{"ComboBox6", u"1"}}, u""},
      {K::Chain, {{"ComboBox6", u"2"}}, unfit},
      {K::Chain, {{"ComboBox6", u"-1"}}, unfit},
      {K::Single, {{"ComboBox6", u"-1"}}, u""},
      {K::Chain, {{"ComboBox6", u"-1"}, {"CheckBox5", u"1"}, {"Edit10", u"0"}}, spacing},
      {K::Chain, {{"ComboBox6", u"-1"}, {"Edit9", u"-1"}}, u"逆矢印の寸法はみだし距離　を入力して下さい"},
      {K::Chain, {}, u""},
      {K::Chain, {{"CheckBox5", u"1"}}, u""},
      {K::Chain, {{"CheckBox5", u"1"}, {"Edit10", u"0.001"}}, u""},
      {K::Chain, {{"CheckBox5", u"1"}, {"Edit10", u"0"}}, spacing},
      {K::Chain, {{"CheckBox5", u"1"}, {"Edit10", u"-8"}}, spacing},
      {K::Chain, {{"CheckBox5", u"1"}, {"Edit10", u""}}, spacing},
      {K::Chain, {{"CheckBox5", u"1"}, {"Edit10", u"abc"}}, spacing},
      {K::Chain, {{"CheckBox5", u"0"}, {"Edit10", u"0"}}, u""},
      {K::Single, {{"CheckBox5", u"1"}, {"Edit10", u"0"}}, u""},
      {K::Chain, {{"CheckBox5", u"1"}, {"Edit10", u"0"}, {"Edit9", u"-1"}},
       u"逆矢印の寸法はみだし距離　を入力して下さい"},
  };
  for (const ChainCase& c : cases) {
    app_test::Dialog d;
    d.AddStyles();
    d.model.SetItemIndex(ControlId::ComboBox3, 1);
    for (const Setting& s : c.settings) app_test::Apply(d.model, s);
    auto failure = app::FirstFailedCheck(d.model, c.kind);
    SCOPED_TRACE(testing::Message() << (c.kind == K::Chain ? "chain" : "single") << ", "
                                    << c.settings.size() << " settings");
    if (c.message.empty()) {
      EXPECT_FALSE(failure.has_value());
    } else {
      ASSERT_TRUE(failure.has_value());
      EXPECT_TRUE(failure->message == c.message);
      EXPECT_EQ(failure->focus, c.message == spacing ? ControlId::Edit10
                                : c.message == unfit ? ControlId::ComboBox6
                                                     : ControlId::Edit9);
    }
  }
}

TEST(OkCheck, DesignedDefaultsAskForTheTextStyle) {
  app_test::Dialog d;
  d.AddStyles();
  auto failure = app::FirstFailedCheck(d.model);
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->focus, ControlId::ComboBox3);
}

// A failed check shows the message, moves the focus and keeps the window open;
// a passed one sets the flag and closes.
TEST(OkCheck, Button1ClickShowsMessageOrCloses) {
  app_test::Dialog d;
  app::TForm1 form(d.model, [] { return std::u16string(); });
  d.AddStyles();
  d.model.SetText(ControlId::Edit7, u"0");
  form.Button1Click();
  EXPECT_EQ(d.out.str(), "message: 矢印の長さを入力して下さい\nfocus: Edit7\n");
  EXPECT_FALSE(form.OKflag);
  EXPECT_FALSE(d.model.CloseRequested());
  EXPECT_TRUE(d.model.Text(ControlId::Edit7) == u"0");

  d.out.str("");
  d.model.SetText(ControlId::Edit7, u"3");
  d.model.SetItemIndex(ControlId::ComboBox3, 0);
  form.Button1Click();
  EXPECT_EQ(d.out.str(), "");
  EXPECT_TRUE(form.OKflag);
  EXPECT_TRUE(d.model.CloseRequested());
}

}  // namespace
