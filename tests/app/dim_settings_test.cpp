/*
 * Sets the controls of a headless dialog by name, reads the whole dialog once with
 * ReadDimSettings, and compares the resulting fields with the values put in.
 */
#include "app/dim_settings.h"

#include <gtest/gtest.h>

#include "dialog_setup.h"

namespace {

using app::ControlId;

// Every control holds a different value, so a swapped source shows.
TEST(DimSettings, EachFieldComesFromItsOwnControl) {
  app_test::Dialog d;
  // Must run before the settings: ComboBox3 can only take index 4 once the list has items to
  // select.
  d.AddStyles();
  for (const app_test::Setting& s : std::initializer_list<app_test::Setting>{
           {"ComboBox1", u"11"}, {"ComboBox2", u"7"}, {"ComboBox3", u"4"},
           {"ComboBox4", u"8"}, {"ComboBox5", u"1"}, {"RadioGroup1", u"1"},
           {"RadioGroup2", u"1"}, {"Edit1", u"1.5"}, {"Edit2", u" pre "},
           {"Edit3", u"　"}, {"Edit4", u"-3"}, {"Edit5", u"5"}, {"Edit6", u"6"},
           {"Edit7", u"7"}, {"Edit8", u"8"}, {"Edit9", u"abc"}, {"CheckBox1", u"1"},
           {"CheckBox3", u"1"}})
    app_test::Apply(d.model, s);
  dimension::DimSettings s = app::ReadDimSettings(d.model);
  EXPECT_EQ(s.startKind, 11);
  EXPECT_EQ(s.endKind, 7);
  EXPECT_EQ(s.styleChoice, 4);
  EXPECT_EQ(s.precisionDigits, 8);
  EXPECT_EQ(s.roundingMode, 1);
  EXPECT_EQ(s.fractionZeros, 1);
  EXPECT_EQ(s.unit, 1);
  EXPECT_EQ(s.magnification, 1.5);
  // The spaces around "pre" survive, as does the lone full-width space in the suffix: text fields
  // are not trimmed.
  EXPECT_TRUE(s.prefix == u" pre ");
  EXPECT_TRUE(s.suffix == u"　");
  EXPECT_EQ(s.valueOffset, -3);
  EXPECT_EQ(s.pointGap, 5);
  EXPECT_EQ(s.extensionOvershoot, 6);
  EXPECT_EQ(s.arrowLength, 7);
  EXPECT_EQ(s.arrowAngle, 8);
  // Edit9 holds "abc"; text that is not a number reads as 0.
  EXPECT_EQ(s.reverseOvershoot, 0);
  EXPECT_TRUE(s.commas);
  EXPECT_FALSE(s.unitSuffix);
  EXPECT_TRUE(s.fullWidth);
  EXPECT_FALSE(s.dimensionEntity);
}

}  // namespace
