#include "app/win32/settings_window.h"

#include <commctrl.h>
#include <windowsx.h>
#include <imm.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/preview.h"
#include "app/win32/control_ids.h"
#include "app/win32/wide_text.h"

namespace app::win32 {

namespace {

constexpr wchar_t kPanelClass[] = L"K482Panel";
constexpr wchar_t kPreviewClass[] = L"K482Preview";
// Room below a closed drop-down for its opened list.
constexpr int kDropDownListHeight = 260;

COLORREF Colour(Rgb c) { return RGB(c.r, c.g, c.b); }

HFONT MakeFont(std::u16string_view face, int height, BYTE charset) {
  return CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, Wide(face).c_str());
}

// Draws the labels in the panel's background: the designed window's labels are
// texts painted by their panel, at their designed place, in their font.
void DrawLabels(HDC dc, const PanelLook& look) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(look.greyed ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  HGDIOBJ old = SelectObject(dc, look.font);
  for (const LabelDesign& l : look.labels) {
    SelectObject(dc, l.font.empty() ? look.font : look.headingFont);
    std::wstring text = Wide(l.caption);
    TextOutW(dc, l.left, l.top, text.c_str(), static_cast<int>(text.size()));
  }
  SelectObject(dc, old);
}

void PaintPanel(HWND hwnd, HDC dc, const PanelLook& look, bool erase) {
  if (erase) {
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, look.background);
  }
  if (!look.labels.empty()) DrawLabels(dc, look);
}

// A panel paints the window's background and its labels (Panel1's, the chain
// panel's): plain texts
// that take no input need no window of their own (and each child window costs
// time at start). It passes its children's notifications and colour questions on
// to the window, which answers all of them.
LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* look = reinterpret_cast<const PanelLook*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (look == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case DM_GETDEFID:
      return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_ERASEBKGND: {
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, look->background);
      return 1;
    }
    case WM_PRINTCLIENT:
      PaintPanel(hwnd, reinterpret_cast<HDC>(wParam), *look, true);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintPanel(hwnd, dc, *look, false);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The help memo takes no key from the dialog keys: Enter still presses OK, Tab
// passes it by, Escape cancels. It keeps the arrows for scrolling. The edit
// control's own procedure is kept in the memo's user data.
LRESULT CALLBACK MemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto own = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  LRESULT result = CallWindowProcW(own, hwnd, message, wParam, lParam);
  if (message == WM_GETDLGCODE)
    result &= ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE | DLGC_WANTTAB | DLGC_HASSETSEL);
  return result;
}

void SubclassMemo(HWND memo) {
  LONG_PTR own = GetWindowLongPtrW(memo, GWLP_WNDPROC);
  SetWindowLongPtrW(memo, GWLP_USERDATA, own);
  SetWindowLongPtrW(memo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MemoProc));
}

// The common controls (version 6, as the manifest asks) are loaded only when the
// window is made: quick mode, which makes no window, starts without them.
void LoadCommonControls() {
  using Init = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  HMODULE library = LoadLibraryW(L"comctl32.dll");
  auto init = library == nullptr ? nullptr
                                 : reinterpret_cast<Init>(reinterpret_cast<void*>(
                                       GetProcAddress(library, "InitCommonControlsEx")));
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  if (init != nullptr) init(&controls);
}

bool RegisterClasses(HINSTANCE instance, WNDPROC windowProc, WNDPROC previewProc,
                     HBRUSH background) {
  // The preview paints all of itself, from a bitmap: no background to erase first.
  WNDCLASSEXW preview{};
  preview.cbSize = sizeof preview;
  preview.style = CS_DBLCLKS;  // a double click fits the drawing again
  preview.lpfnWndProc = previewProc;
  preview.hInstance = instance;
  preview.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  preview.lpszClassName = kPreviewClass;
  WNDCLASSEXW panel{};
  panel.cbSize = sizeof panel;
  panel.lpfnWndProc = PanelProc;
  panel.hInstance = instance;
  panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  panel.lpszClassName = kPanelClass;
  WNDCLASSEXW window{};
  window.cbSize = sizeof window;
  // A private dialog class: the dialog manager's keyboard handling (Tab, Enter,
  // Escape, mnemonics) with controls placed in pixels rather than dialog units.
  window.cbWndExtra = DLGWINDOWEXTRA;
  window.lpfnWndProc = windowProc;
  window.hInstance = instance;
  window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  window.hbrBackground = background;
  window.lpszClassName = kWindowClass;
  return RegisterClassExW(&panel) != 0 && RegisterClassExW(&window) != 0 &&
         RegisterClassExW(&preview) != 0;
}

struct ChildSpec {
  const wchar_t* className;
  std::u16string_view text;
  DWORD style;
  DWORD exStyle;
  Bounds bounds;
  int id;
};

HWND MakeChild(HWND parent, HINSTANCE instance, const ChildSpec& s, HFONT font) {
  HWND child = CreateWindowExW(s.exStyle, s.className, Wide(s.text).c_str(),
                               WS_CHILD | WS_VISIBLE | s.style, s.bounds.left, s.bounds.top,
                               s.bounds.width, s.bounds.height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(s.id)), instance,
                               nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

int FontCellHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

// The closed height of a drop-down follows its item height; make it the designed one.
void FitDropDownHeight(HWND combo, int height) {
  RECT r;
  GetWindowRect(combo, &r);
  int delta = height - (r.bottom - r.top);
  LRESULT item = SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  if (delta != 0 && item != CB_ERR && item + delta > 0)
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), item + delta);
}

void SwitchImeOff(HWND control) { ImmAssociateContextEx(control, nullptr, 0); }

// Radio items in two columns inside their group box, below its caption, the way
// the designed window's radio groups arrange them.
Bounds RadioItemBounds(const Bounds& group, int item, int itemCount, int fontHeight) {
  constexpr int kColumns = 2;
  int rows = (itemCount + kColumns - 1) / kColumns;
  int room = group.height - fontHeight - 5;
  int height = room / rows;
  int width = (group.width - 10) / kColumns;
  int top = fontHeight + 1 + (room % rows) / 2;
  return {group.left + 8 + (item % kColumns) * width, group.top + top + (item / kColumns) * height,
          width, height};
}

}  // namespace

bool SettingsWindow::Create(HINSTANCE instance, Events events) {
  LoadCommonControls();
  events_ = std::move(events);
  const WindowDesign& w = Window();
  background_ = CreateSolidBrush(Colour(w.background));
  memoBackground_ = CreateSolidBrush(Colour(w.memoBackground));
  font_ = MakeFont(w.font, w.fontHeight, DEFAULT_CHARSET);
  if (!RegisterClasses(instance, WindowProc, PreviewProc, background_)) return false;

  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_APPWINDOW | WS_EX_CONTROLPARENT;
  RECT frame{0, 0, w.clientWidth, w.clientHeight};
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  window_ = CreateWindowExW(exStyle, kWindowClass, Wide(w.caption).c_str(), style, 0, 0,
                            frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                            instance, this);
  if (window_ == nullptr) return false;
  SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  CreateControls(instance);
  return true;
}

SettingsWindow::~SettingsWindow() {
  if (window_ != nullptr && IsWindow(window_)) DestroyWindow(window_);
  for (HGDIOBJ o : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(headingFont_),
                    static_cast<HGDIOBJ>(background_), static_cast<HGDIOBJ>(memoBackground_)})
    if (o != nullptr) DeleteObject(o);
}

// Creation order is tab order: the panels, then inside Panel1 the memo and the
// status label (neither a tab stop), then the inputs in their order, the chain
// settings last in the chain panel; the buttons of Panel2 follow them all. The
// labels are painted by their panels.
void SettingsWindow::CreateControls(HINSTANCE instance) {
  const WindowDesign& w = Window();
  for (const LabelDesign& l : w.labels)
    if (!l.font.empty() && headingFont_ == nullptr)
      headingFont_ = MakeFont(l.font, l.fontHeight, SHIFTJIS_CHARSET);
  panel1Look_ = {background_, font_, headingFont_, w.labels, false};
  panel2Look_ = {background_, font_, headingFont_, {}, false};
  chainPanelLook_ = {background_, font_, headingFont_, w.chainLabels, true};
  auto panel = [&](const Bounds& b, int id, const PanelLook& look) {
    HWND p = CreateWindowExW(WS_EX_CONTROLPARENT, kPanelClass, L"",
                             WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, b.left, b.top, b.width,
                             b.height, window_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SetWindowLongPtrW(p, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&look));
    return p;
  };
  panel1_ = panel(w.panel1, kPanel1Id, panel1Look_);
  chainPanel_ = panel(w.chainPanel, kChainPanelId, chainPanelLook_);
  HWND panel2 = panel(w.panel2, kPanel2Id, panel2Look_);

  std::u16string memoText;
  for (std::u16string_view line : w.memoLines) {
    if (!memoText.empty()) memoText += u"\r\n";
    memoText += line;
  }
  memo_ = MakeChild(panel1_, instance,
                    {WC_EDITW, memoText,
                     ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL,
                     WS_EX_CLIENTEDGE, w.memo, kMemoId},
                    font_);
  SubclassMemo(memo_);
  status_ = MakeChild(panel1_, instance,
                      {WC_STATICW, w.statusCaption, SS_CENTER | SS_NOPREFIX, 0, w.status, kStatusId},
                      font_);

  MakeChild(chainPanel_, instance,
            {WC_BUTTONW, w.chainGroupCaption, BS_GROUPBOX | WS_DISABLED, 0, w.chainGroup,
             kChainGroupId},
            font_);

  const int fontHeight = FontCellHeight(font_);
  for (const ControlDesign& d : InputControls()) {
    const int id = InputId(d.id);
    // A chain setting takes no input until the run shows that it draws a chain:
    // every window it is made of starts disabled, whatever its kind.
    HWND parent = GetDlgItem(window_, InputPanelId(d.id));
    const DWORD enabled = d.chainOnly ? WS_DISABLED : 0;
    switch (d.kind) {
      case ControlKind::DropDown: {
        Bounds b = d.bounds;
        b.height += kDropDownListHeight;
        HWND combo = MakeChild(parent, instance,
                               {WC_COMBOBOXW, u"",
                                CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP | enabled, 0,
                                b, id},
                               font_);
        for (std::u16string_view item : d.items)
          SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(d.itemIndex), 0);
        FitDropDownHeight(combo, d.bounds.height);
        SwitchImeOff(combo);
        break;
      }
      case ControlKind::Edit: {
        HWND edit = MakeChild(parent, instance,
                              {WC_EDITW, d.text, ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP | enabled,
                               WS_EX_CLIENTEDGE, d.bounds, id},
                              font_);
        // The limit holds for typing only: a longer text set later is shown whole.
        SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(d.maxLength), 0);
        if (d.imeOff) SwitchImeOff(edit);
        break;
      }
      case ControlKind::CheckBox:
        MakeChild(parent, instance,
                  {WC_BUTTONW, d.caption, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP | enabled, 0,
                   d.bounds, id},
                  font_);
        break;
      case ControlKind::RadioGroup: {
        MakeChild(parent, instance,
                  {WC_BUTTONW, d.caption, BS_GROUPBOX | WS_GROUP | enabled, 0, d.bounds, id},
                  font_);
        const int count = static_cast<int>(d.items.size());
        for (int i = 0; i < count; ++i) {
          DWORD itemStyle = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0) | enabled;
          MakeChild(parent, instance,
                    {WC_BUTTONW, d.items[i], itemStyle, 0,
                     RadioItemBounds(d.bounds, i, count, fontHeight), RadioItemId(d.id, i)},
                    font_);
        }
        SetItemIndex(d.id, d.itemIndex);
        break;
      }
    }
  }

  for (const ButtonDesign& b : w.buttons) {
    DWORD style = (b.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP | WS_GROUP;
    MakeChild(panel2, instance,
              {WC_BUTTONW, b.caption, style, 0, b.bounds, b.isDefault ? kOkId : kCancelId}, font_);
  }

  // The preview takes the mouse but no focus; its window text is the message it
  // shows, if any.
  preview_ = CreateWindowExW(WS_EX_CLIENTEDGE, kPreviewClass, L"", WS_CHILD | WS_VISIBLE,
                             w.preview.left, w.preview.top, w.preview.width, w.preview.height,
                             window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPreviewId)),
                             instance, nullptr);
  SetWindowLongPtrW(preview_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The first preview is drawn once the window stands, so that showing it waits for
// nothing.
void SettingsWindow::Show() {
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  PostMessageW(window_, kFirstPreviewMessage, 0, 0);
}

LRESULT CALLBACK SettingsWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<SettingsWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<SettingsWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefDlgProcW(hwnd, message, wParam, lParam);
  return self->Handle(message, wParam, lParam);
}

LRESULT SettingsWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case DM_GETDEFID:
      return MAKELRESULT(kOkId, DC_HASDEFID);
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return OnControlColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case kFirstPreviewMessage:
      previewLive_ = true;
      if (events_.changed && !closing_) events_.changed();
      return 0;
  }
  return DefDlgProcW(window_, message, wParam, lParam);
}

namespace {

// A notification that an input control's value changed as a person changes it:
// typing in an edit box, a choice in a drop-down list, a click on a check box or
// a radio button.
bool ValueChanged(int id, int code) {
  for (const ControlDesign& d : InputControls()) {
    switch (d.kind) {
      case ControlKind::Edit:
        if (id == InputId(d.id) && code == EN_CHANGE) return true;
        break;
      case ControlKind::DropDown:
        if (id == InputId(d.id) && code == CBN_SELCHANGE) return true;
        break;
      case ControlKind::CheckBox:
        if (id == InputId(d.id) && code == BN_CLICKED) return true;
        break;
      case ControlKind::RadioGroup:
        for (int i = 0; i < static_cast<int>(d.items.size()); ++i)
          if (id == RadioItemId(d.id, i) && code == BN_CLICKED) return true;
        break;
    }
  }
  return false;
}

}  // namespace

// Button clicks, Enter and Escape (through the dialog manager), Alt+Y and Alt+N
// (the buttons' mnemonics) all arrive here as the two buttons' commands; the
// controls' changes too, which the preview follows.
void SettingsWindow::OnCommand(int id, int code) {
  // Once OK or Cancel has asked to close, a second key press queued behind it
  // must not change the outcome.
  if (closeRequested_ || closing_) return;
  if (id == kOkId || id == kCancelId) {
    if (code != BN_CLICKED) return;
    if (id == kOkId && events_.ok) events_.ok();
    if (id == kCancelId && events_.cancel) events_.cancel();
    return;
  }
  if (previewLive_ && events_.changed && ValueChanged(id, code)) events_.changed();
}

namespace {

bool SamePoints(const std::vector<render::Point>& a, const std::vector<render::Point>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](render::Point p, render::Point q) { return p.x == q.x && p.y == q.y; });
}

// Each notch of the wheel (WHEEL_DELTA) magnifies the preview by a quarter.
constexpr double kWheelNotchZoom = 1.25;

}  // namespace

RECT SettingsWindow::PreviewArea() const {
  RECT r{};
  GetClientRect(preview_, &r);
  return r;
}

// The crosses keep their pixels at every zoom: their arms shrink in the drawing's
// units as it grows.
void SettingsWindow::MarkPreviewPoints() {
  const RECT r = PreviewArea();
  previewScene_ = previewDrawing_;
  render::MarkPoints(previewScene_, previewPoints_, kPointMarkPixels / previewView_.zoom,
                     std::max<int>(1, std::max(r.right - r.left, r.bottom - r.top)));
}

// The view is of the drawing marked as at the fit; when the drawing's extent
// changes with the settings, the view follows it so that the drawing stays where
// the drafter put it.
void SettingsWindow::ShowPreview(const Preview& preview) {
  previewMessage_ = preview.message;
  SetWindowTextW(preview_, Wide(previewMessage_).c_str());
  if (previewMessage_.empty()) {
    const bool newPoints = !previewDrawn_ || !SamePoints(preview.points, previewPoints_);
    previewDrawing_ = preview.scene;
    previewPoints_ = preview.points;
    const render::View view = previewView_;
    previewView_ = {};
    MarkPreviewPoints();
    const render::Frame fit = render::FitFrame(previewScene_);
    if (!newPoints && !(view == render::View{})) {
      previewView_ = render::Refitted(view, PreviewArea(), previewFit_, fit);
      MarkPreviewPoints();
    }
    previewFit_ = fit;
    previewDrawn_ = true;
  }
  InvalidateRect(preview_, nullptr, FALSE);
}

void SettingsWindow::SetPreviewView(const render::View& view) {
  if (view == previewView_) return;
  const bool zoomed = view.zoom != previewView_.zoom;
  previewView_ = view;
  if (zoomed) MarkPreviewPoints();
  InvalidateRect(preview_, nullptr, FALSE);
}

void SettingsWindow::PaintPreview(HDC dc, const RECT& area) const {
  if (!previewMessage_.empty()) {
    render::PaintMessage(dc, area, previewMessage_, font_);
  } else {
    render::PaintScene(dc, area, previewScene_, previewFit_, previewView_);
  }
}

bool SettingsWindow::TakeWheel(const MSG& msg) {
  if (msg.message != WM_MOUSEWHEEL || msg.hwnd == preview_ || preview_ == nullptr ||
      !IsWindow(preview_))
    return false;
  RECT r;
  GetWindowRect(preview_, &r);
  const POINT at{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  if (!PtInRect(&r, at) || WindowFromPoint(at) != preview_) return false;
  SendMessageW(preview_, WM_MOUSEWHEEL, msg.wParam, msg.lParam);
  return true;
}

// Mouse positions arrive in the preview's client pixels, the wheel's on the screen.
// While a message stands in place of the drawing there is nothing to look at.
bool SettingsWindow::OnPreviewMouse(UINT message, WPARAM wParam, LPARAM lParam) {
  const RECT area = PreviewArea();
  const bool drawing = previewMessage_.empty() && previewDrawn_;
  switch (message) {
    case WM_MOUSEWHEEL: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ScreenToClient(preview_, &at);
      const double notches = static_cast<double>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA;
      if (drawing)
        SetPreviewView(render::ZoomedAbout(previewView_, area, std::pow(kWheelNotchZoom, notches),
                                           at.x, at.y));
      return true;
    }
    case WM_LBUTTONDOWN:
      dragging_ = true;
      dragFrom_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      dragView_ = previewView_;
      SetCapture(preview_);
      return true;
    case WM_MOUSEMOVE:
      if (dragging_ && drawing && (wParam & MK_LBUTTON) != 0)
        SetPreviewView(render::Panned(dragView_, area, GET_X_LPARAM(lParam) - dragFrom_.x,
                                      GET_Y_LPARAM(lParam) - dragFrom_.y));
      return true;
    case WM_LBUTTONUP:
      if (dragging_) ReleaseCapture();
      dragging_ = false;
      return true;
    case WM_CAPTURECHANGED:
      dragging_ = false;
      return true;
    case WM_LBUTTONDBLCLK:
      if (drawing) SetPreviewView({});
      return true;
  }
  return false;
}

// Painted whole into a bitmap first and then copied, so that a preview that
// follows every key never flickers.
LRESULT CALLBACK SettingsWindow::PreviewProc(HWND hwnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  auto* self = reinterpret_cast<SettingsWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC dc = message == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wParam);
      RECT area;
      GetClientRect(hwnd, &area);
      HDC memory = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, area.right, area.bottom);
      HGDIOBJ old = SelectObject(memory, bitmap);
      if (self != nullptr) {
        self->PaintPreview(memory, area);
      } else {
        FillRect(memory, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      }
      BitBlt(dc, 0, 0, area.right, area.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      if (message == WM_PAINT) EndPaint(hwnd, &ps);
      return 0;
    }
    default:
      if (self != nullptr && self->OnPreviewMouse(message, wParam, lParam)) return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Every way of closing ends here once: the buttons through Close, the close box,
// Alt+F4 and the system menu directly. The run flow's closing runs while the
// window still stands, so the construction can show its progress and messages.
void SettingsWindow::OnClose() {
  if (closing_) return;
  closing_ = true;
  if (events_.close) events_.close();
  DestroyWindow(window_);
}

LRESULT SettingsWindow::OnControlColour(HDC dc, HWND control) {
  const WindowDesign& w = Window();
  const bool memo = control == memo_;
  SetBkColor(dc, Colour(memo ? w.memoBackground : w.background));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return reinterpret_cast<LRESULT>(memo ? memoBackground_ : background_);
}

void SettingsWindow::ShowChainRun() {
  SetWindowTextW(window_, Wide(Window().chainCaption).c_str());
  EnableWindow(GetDlgItem(chainPanel_, kChainGroupId), TRUE);
  for (const ControlDesign& d : InputControls()) {
    if (!d.chainOnly) continue;
    EnableWindow(Input(d.id), TRUE);
    if (d.kind == ControlKind::RadioGroup)
      for (int i = 0; i < ItemCount(d.id); ++i) EnableWindow(RadioItem(d.id, i), TRUE);
  }
  chainPanelLook_.greyed = false;
  InvalidateRect(chainPanel_, nullptr, TRUE);
}

void SettingsWindow::Close() {
  closeRequested_ = true;
  PostMessageW(window_, WM_CLOSE, 0, 0);
}

}  // namespace app::win32
