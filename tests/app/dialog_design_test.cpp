#include "app/dialog_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/dialog_values.h"
#include "dialog_setup.h"

namespace {

using app::ControlId;
using app::ControlKind;

struct SelectionCase {
  ControlKind kind;
  int index, count, expected;
};

TEST(DialogDesign, SelectionFollowsTheControlsOwnRule) {
  // An index outside a drop-down's list clears the selection to -1. A radio group takes a too
  // large index as its last button, so 2 of 2 gives 1, and only a negative one clears it. The
  // smallest int is written as a difference because 2147483648 does not fit an int.
  const SelectionCase cases[] = {
      {ControlKind::DropDown, 0, 12, 0},     {ControlKind::DropDown, 11, 12, 11},
      {ControlKind::DropDown, 12, 12, -1},   {ControlKind::DropDown, -1, 12, -1},
      {ControlKind::DropDown, -7, 12, -1},   {ControlKind::DropDown, 0, 0, -1},
      {ControlKind::RadioGroup, 1, 2, 1},    {ControlKind::RadioGroup, 2, 2, 1},
      {ControlKind::RadioGroup, 2147483647, 2, 1}, {ControlKind::RadioGroup, -1, 2, -1},
      {ControlKind::RadioGroup, -2147483647 - 1, 2, -1},
  };
  for (const SelectionCase& c : cases)
    EXPECT_EQ(app::SelectionAfterSet(c.kind, c.index, c.count), c.expected)
        << c.index << " of " << c.count;
}

// The marker list holds "△" twice on purpose: items 1 and 11 select different markers.
TEST(DialogDesign, MarkerListsHoldTwelveItemsWithTheTriangleTwice) {
  for (ControlId id : {ControlId::ComboBox1, ControlId::ComboBox2}) {
    const auto& items = app::DesignOf(id).items;
    ASSERT_EQ(items.size(), 12u);
    EXPECT_TRUE(items[1] == u"\u25B3" && items[11] == u"\u25B3");
  }
}

// Every input control, the chain's own among them, starts as its design says: its
// text, its selection, unchecked.
TEST(DialogDesign, ValuesStartAtTheDesignedContent) {
  app_test::Dialog d;
  const app::DialogModel& m = d.model;
  for (const app::ControlDesign& c : app::InputControls()) {
    switch (c.kind) {
      case ControlKind::Edit:
        EXPECT_TRUE(m.Text(c.id) == c.text) << c.name;
        break;
      case ControlKind::CheckBox:
        EXPECT_FALSE(m.Checked(c.id)) << c.name;
        break;
      case ControlKind::DropDown:
      case ControlKind::RadioGroup:
        EXPECT_EQ(m.ItemIndex(c.id), c.itemIndex) << c.name;
        break;
    }
  }
}

// The style list is filled at run time, so its selection rule counts its current items.
TEST(DialogDesign, StyleListSelectionCountsItsItems) {
  app_test::Dialog d;
  // Index 0 is already out of range for an empty list, so it ends as -1 and is not kept for later.
  d.model.SetItemIndex(ControlId::ComboBox3, 0);
  EXPECT_EQ(d.model.ItemIndex(ControlId::ComboBox3), -1);
  d.AddStyles(11);
  d.model.SetItemIndex(ControlId::ComboBox3, 10);
  EXPECT_EQ(d.model.ItemIndex(ControlId::ComboBox3), 10);
  // Clearing the items must also drop the selection, or index 10 would point into an empty list.
  d.model.ClearStyleItems();
  EXPECT_EQ(d.model.ItemIndex(ControlId::ComboBox3), -1);
  EXPECT_TRUE(d.model.StyleItems().empty());
}

// Every label of the window, Label1 to Label22, stands once; the last one is the
// unit after the reverse overshoot box on its row.
TEST(DialogDesign, EveryLabelStandsOnce) {
  const auto labels = app::Window().labels;
  // With exactly 22 labels, and each of the 22 names found once below, no label can be left over
  // under another name.
  ASSERT_EQ(labels.size(), 22u);
  for (int n = 1; n <= 22; ++n) {
    const std::string name = "Label" + std::to_string(n);
    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                            [&](const app::LabelDesign& l) { return l.name == name; }),
              1)
        << name;
  }
  const auto last = std::find_if(labels.begin(), labels.end(),
                                 [](const app::LabelDesign& l) { return l.name == "Label22"; });
  // Stops the test here if the label is absent, since the lines below dereference last.
  ASSERT_NE(last, labels.end());
  EXPECT_EQ(last->left, 264);
  EXPECT_EQ(last->top, app::DesignOf(ControlId::Edit9).bounds.top + 4);
  EXPECT_TRUE(last->caption == u"図寸mm");
}

// The chain settings stand inside the chain group's box, which stands inside the
// chain panel; the choice for values that do not fit starts at moving them.
TEST(DialogDesign, ChainSettingsStandInTheChainGroup) {
  const app::WindowDesign& w = app::Window();
  const app::Bounds& group = w.chainGroup;
  int chainSettings = 0;
  for (const app::ControlDesign& c : app::InputControls()) {
    if (!c.chainOnly) continue;
    ++chainSettings;
    const app::Bounds& b = c.bounds;
    EXPECT_TRUE(b.left >= group.left && b.top >= group.top &&
                b.left + b.width <= group.left + group.width &&
                b.top + b.height <= group.top + group.height)
        << c.name;
  }
  EXPECT_EQ(chainSettings, 3);
  EXPECT_LE(group.left + group.width, w.chainPanel.width);
  EXPECT_LE(group.top + group.height, w.chainPanel.height);
  const app::ControlDesign& unfit = app::DesignOf(ControlId::ComboBox6);
  ASSERT_EQ(unfit.items.size(), 2u);
  EXPECT_TRUE(unfit.items[0] == u"外へ移す" && unfit.items[1] == u"そのまま");
  app_test::Dialog d;
  EXPECT_EQ(d.model.ItemIndex(ControlId::ComboBox6), 0);
}

TEST(DialogDesign, ControlsAreFoundByTheirNamesOnly) {
  // Comparing addresses proves that the lookup returns the design entry itself and not an equal
  // copy.
  for (const app::ControlDesign& c : app::InputControls())
    EXPECT_EQ(app::FindControl(c.name), &c);
  // Names must match in full and in case: Edit11 must not be taken for Edit1, nor edit1 for Edit1.
  EXPECT_EQ(app::FindControl("Edit11"), nullptr);
  EXPECT_EQ(app::FindControl("edit1"), nullptr);
  EXPECT_EQ(app::FindControl("Left"), nullptr);
}

}  // namespace
