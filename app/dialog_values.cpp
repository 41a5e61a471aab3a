/*
 * Keeps one value record per control, indexed by ControlId, and filters each access by the
 * control's designed kind. Reads of the wrong kind give a neutral value and writes of the wrong
 * kind are dropped, so callers need not check first.
 */
#include "app/dialog_values.h"

namespace app {

namespace {

bool HasItems(ControlId c) {
  ControlKind k = DesignOf(c).kind;
  return k == ControlKind::DropDown || k == ControlKind::RadioGroup;
}

int Slot(ControlId c) { return static_cast<int>(c); }

}  // namespace

DialogValues::DialogValues() {
  for (const ControlDesign& d : InputControls()) {
    Value& v = values_[Slot(d.id)];
    v.itemIndex = d.itemIndex;
    v.text = std::u16string(d.text);
  }
}

// ComboBox3 has no designed items, so its count comes from the list built at run time.
int DialogValues::ItemCount(ControlId c) const {
  if (c == ControlId::ComboBox3) return static_cast<int>(styleItems_.size());
  return static_cast<int>(DesignOf(c).items.size());
}

int DialogValues::ItemIndex(ControlId c) const {
  return HasItems(c) ? values_[Slot(c)].itemIndex : -1;
}

// The index is judged against the items present now: selecting 3 in ComboBox3 before its list is
// filled stores -1.
void DialogValues::SetItemIndex(ControlId c, int index) {
  if (!HasItems(c)) return;
  values_[Slot(c)].itemIndex = SelectionAfterSet(DesignOf(c).kind, index, ItemCount(c));
}

std::u16string DialogValues::Text(ControlId c) const {
  return DesignOf(c).kind == ControlKind::Edit ? values_[Slot(c)].text : std::u16string();
}

void DialogValues::SetText(ControlId c, const std::u16string& text) {
  if (DesignOf(c).kind == ControlKind::Edit) values_[Slot(c)].text = text;
}

bool DialogValues::Checked(ControlId c) const {
  return DesignOf(c).kind == ControlKind::CheckBox && values_[Slot(c)].checked;
}

void DialogValues::SetChecked(ControlId c, bool checked) {
  if (DesignOf(c).kind == ControlKind::CheckBox) values_[Slot(c)].checked = checked;
}

void DialogValues::ClearStyleItems() {
  styleItems_.clear();
  values_[Slot(ControlId::ComboBox3)].itemIndex = -1;
}

void DialogValues::AddStyleItem(const std::u16string& item) { styleItems_.push_back(item); }

}  // namespace app
