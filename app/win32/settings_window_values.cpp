// The dialog model's values and operations on the real controls.
#include <string_view>

#include "app/win32/control_ids.h"
#include "app/win32/message_boxes.h"
#include "app/win32/wide_text.h"
#include "app/win32/settings_window.h"

namespace app::win32 {

namespace {

// The length leaves out the terminating null that GetWindowTextW also writes, so the buffer is one
// longer; the result is then cut to the characters really copied. For "12" the length is 2, the
// buffer holds 3 and 2 are returned; an empty control gives an empty string.
std::u16string WindowText(HWND hwnd) {
  int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  int copied = GetWindowTextW(hwnd, text.data(), length + 1);
  return std::u16string(text.begin(), text.begin() + copied);
}

}  // namespace

// Each input control and its radio items stand in the panel InputPanelId names.
HWND SettingsWindow::Input(ControlId c) const {
  return GetDlgItem(GetDlgItem(window_, InputPanelId(c)), InputId(c));
}

HWND SettingsWindow::RadioItem(ControlId c, int item) const {
  return GetDlgItem(GetDlgItem(window_, InputPanelId(c)), RadioItemId(c, item));
}

// A radio group's buttons are fixed by its design, but a drop-down is asked for its count, since
// ClearStyleItems and AddStyleItem change a list at run time.
int SettingsWindow::ItemCount(ControlId c) const {
  if (DesignOf(c).kind == ControlKind::RadioGroup) return static_cast<int>(DesignOf(c).items.size());
  return static_cast<int>(SendMessageW(Input(c), CB_GETCOUNT, 0, 0));
}

int SettingsWindow::ItemIndex(ControlId c) const {
  switch (DesignOf(c).kind) {
    case ControlKind::DropDown:
      // With nothing selected this is CB_ERR, which is -1, the same answer an unchecked radio
      // group gives below.
      return static_cast<int>(SendMessageW(Input(c), CB_GETCURSEL, 0, 0));
    case ControlKind::RadioGroup:
      for (int i = 0; i < ItemCount(c); ++i)
        if (SendMessageW(RadioItem(c, i), BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
      return -1;
    default:
      return -1;
  }
}

void SettingsWindow::SetItemIndex(ControlId c, int index) {
  const ControlKind kind = DesignOf(c).kind;
  const int selection = SelectionAfterSet(kind, index, ItemCount(c));
  if (kind == ControlKind::DropDown) {
    SendMessageW(Input(c), CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
  } else if (kind == ControlKind::RadioGroup) {
    // BM_SETCHECK leaves the sibling buttons alone, so each one is set: with selection 1 of 3,
    // buttons 0 and 2 are cleared.
    for (int i = 0; i < ItemCount(c); ++i)
      SendMessageW(RadioItem(c, i), BM_SETCHECK, i == selection ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

std::u16string SettingsWindow::Text(ControlId c) const {
  return DesignOf(c).kind == ControlKind::Edit ? WindowText(Input(c)) : std::u16string();
}

// Unlike the selection and check messages, setting an edit box's text sends EN_CHANGE, so once the
// preview is live this call runs events_.changed before it returns.
void SettingsWindow::SetText(ControlId c, const std::u16string& text) {
  if (DesignOf(c).kind == ControlKind::Edit) SetWindowTextW(Input(c), Wide(text).c_str());
}

bool SettingsWindow::Checked(ControlId c) const {
  return DesignOf(c).kind == ControlKind::CheckBox &&
         SendMessageW(Input(c), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SettingsWindow::SetChecked(ControlId c, bool checked) {
  if (DesignOf(c).kind == ControlKind::CheckBox)
    SendMessageW(Input(c), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The selection goes with the items: ItemIndex gives -1 until SetItemIndex chooses again.
void SettingsWindow::ClearStyleItems() { SendMessageW(Input(ControlId::ComboBox3), CB_RESETCONTENT, 0, 0); }

// The list is made without CBS_SORT, so an item's index is its place in the order of the calls.
void SettingsWindow::AddStyleItem(const std::u16string& item) {
  SendMessageW(Input(ControlId::ComboBox3), CB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(Wide(item).c_str()));
}

// The construction runs inside the closing and holds the thread: without an
// immediate repaint its progress would never be seen.
void SettingsWindow::SetStatus(const std::u16string& text) {
  SetWindowTextW(status_, Wide(text).c_str());
  RedrawWindow(status_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The window's top-left corner; a minimised window reports where it would stand
// when restored.
POINT SettingsWindow::Corner() const {
  // GetWindowPlacement fails unless length is set first.
  WINDOWPLACEMENT p{};
  p.length = sizeof p;
  if (IsIconic(window_) && GetWindowPlacement(window_, &p))
    return {p.rcNormalPosition.left, p.rcNormalPosition.top};
  RECT r;
  GetWindowRect(window_, &r);
  return {r.left, r.top};
}

int SettingsWindow::Left() const { return Corner().x; }

int SettingsWindow::Top() const { return Corner().y; }

// Placed as given, never fitted to a screen.
void SettingsWindow::MoveTo(int left, int top) {
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The other coordinate is read back through Corner, so a move along one axis keeps it.
void SettingsWindow::SetLeft(int left) { MoveTo(left, Top()); }

void SettingsWindow::SetTop(int top) { MoveTo(Left(), top); }

// Through the dialog manager, so that the default button and an edit box's
// selection follow the focus as they do for Tab.
void SettingsWindow::Focus(ControlId c) {
  HWND target = Input(c);
  // A group box takes no focus itself, so the checked button gets it, or the first when none is
  // checked.
  if (DesignOf(c).kind == ControlKind::RadioGroup) {
    int selected = ItemIndex(c);
    target = RadioItem(c, selected < 0 ? 0 : selected);
  }
  // TRUE says that wParam is a window handle rather than a direction.
  SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

void SettingsWindow::ShowMessage(const std::u16string& text) { ShowPlainBox(window_, text); }

void SettingsWindow::ShowConfirm(const std::u16string& text) { ShowConfirmBox(window_, text); }

}  // namespace app::win32
