#include "app/dim_settings.h"

#include "myfunc/MyFunc.h"

namespace app {

namespace {

double Number(const DialogModel& d, ControlId c) { return myfunc::StrToFloatZero(d.Text(c)); }

}  // namespace

dimension::DimSettings ReadDimSettings(const DialogModel& d) {
  using C = ControlId;
  return {
      .startKind = d.ItemIndex(C::ComboBox1),
      .endKind = d.ItemIndex(C::ComboBox2),
      .magnification = Number(d, C::Edit1),
      .arrowLength = Number(d, C::Edit7),
      .arrowAngle = Number(d, C::Edit8),
      .styleChoice = d.ItemIndex(C::ComboBox3),
      .prefix = d.Text(C::Edit2),
      .suffix = d.Text(C::Edit3),
      .precisionDigits = d.ItemIndex(C::ComboBox4),
      .roundingMode = d.ItemIndex(C::ComboBox5),
      .fractionZeros = d.ItemIndex(C::RadioGroup1),
      .unit = d.ItemIndex(C::RadioGroup2),
      .commas = d.Checked(C::CheckBox1),
      .unitSuffix = d.Checked(C::CheckBox2),
      .fullWidth = d.Checked(C::CheckBox3),
      .dimensionEntity = d.Checked(C::CheckBox4),
      .valueOffset = Number(d, C::Edit4),
      .pointGap = Number(d, C::Edit5),
      .extensionOvershoot = Number(d, C::Edit6),
      .reverseOvershoot = Number(d, C::Edit9),
  };
}

dimension::ChainSettings ReadChainSettings(const DialogModel& d) {
  return {.overall = d.Checked(ControlId::CheckBox5),
          .overallSpacing = Number(d, ControlId::Edit10),
          .unfitValues = d.ItemIndex(ControlId::ComboBox6)};
}

}  // namespace app
