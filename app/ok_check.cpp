#include "app/ok_check.h"

#include <array>

#include "myfunc/MyFunc.h"

namespace app {

namespace {

using C = ControlId;

enum class Rule {
  Selected,      // a drop-down or radio group has a selection
  AboveZero,     // value > 0
  ArrowLength,   // 0 < value <= 1000
  ArrowAngle,    // 0 < value < 180
  NotNegative,   // value >= 0
};

struct Check {
  C control;  // the control tested, which also receives the focus
  Rule rule;
  std::u16string_view message;
};

// Order matters: only the first failing test is reported. The U+3000 before "を" in
// the last three messages is part of them.
constexpr std::array<Check, 13> kChecks = {{
    {C::ComboBox1, Rule::Selected, u"始点側の端点・矢印を指定して下さい"},
    {C::ComboBox2, Rule::Selected, u"終点側の端点・矢印を指定して下さい"},
    {C::Edit1, Rule::AboveZero, u"端点（点マーカ）の倍率を指定して下さい"},
    {C::Edit7, Rule::ArrowLength, u"矢印の長さを入力して下さい"},
    {C::Edit8, Rule::ArrowAngle, u"矢印の角度を入力して下さい"},
    {C::ComboBox3, Rule::Selected, u"寸法値の文字種類を指定して下さい"},
    {C::ComboBox4, Rule::Selected, u"寸法値の精度を指定して下さい"},
    {C::ComboBox5, Rule::Selected, u"寸法値の丸め方法を指定して下さい"},
    {C::RadioGroup1, Rule::Selected, u"寸法値の小数点以下０表示を無しか有りか指定して下さい"},
    {C::RadioGroup2, Rule::Selected, u"寸法値の単位をmmかｍか指定して下さい"},
    {C::Edit5, Rule::NotNegative, u"計測点と寸法補助線の距離　を入力して下さい"},
    {C::Edit6, Rule::NotNegative, u"寸法補助線のはみ出し距離　を入力して下さい"},
    {C::Edit9, Rule::NotNegative, u"逆矢印の寸法はみだし距離　を入力して下さい"},
}};

// Only a chain run draws the overall dimension, and only when it is asked for.
constexpr Check kOverallSpacing = {C::Edit10, Rule::AboveZero, u"全体寸法の間隔を入力して下さい"};
// Only a chain run moves values that do not fit; a settings file can leave the
// choice with nothing selected.
constexpr Check kUnfitValues = {C::ComboBox6, Rule::Selected,
                                u"収まらない寸法値の扱いを指定して下さい"};

bool Passes(const Check& c, const DialogModel& d) {
  if (c.rule == Rule::Selected) return d.ItemIndex(c.control) >= 0;
  double v = myfunc::StrToFloatZero(d.Text(c.control));
  switch (c.rule) {
    case Rule::AboveZero:
      return v > 0;
    case Rule::ArrowLength:
      return v > 0 && v <= 1000;
    case Rule::ArrowAngle:
      return v > 0 && v < 180;
    case Rule::NotNegative:
      return v >= 0;
    case Rule::Selected:
      break;
  }
  return true;
}

}  // namespace

std::optional<OkCheckFailure> FirstFailedCheck(const DialogModel& d, RunKind kind) {
  for (const Check& c : kChecks)
    if (!Passes(c, d)) return OkCheckFailure{c.message, c.control};
  if (kind != RunKind::Chain) return std::nullopt;
  if (d.Checked(C::CheckBox5) && !Passes(kOverallSpacing, d))
    return OkCheckFailure{kOverallSpacing.message, kOverallSpacing.control};
  if (!Passes(kUnfitValues, d)) return OkCheckFailure{kUnfitValues.message, kUnfitValues.control};
  return std::nullopt;
}

}  // namespace app
