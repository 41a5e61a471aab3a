// k482-driver: uses k482.exe the way a person does, under Wine in a virtual
// display, and writes down what that person sees, in the lines k482-headless
// prints for the same run, so that the two can be compared as they stand.
//
//   k482-driver [--arg WORD]... [--shift] [--no-window] EXE HOOK_DLL [STEP]...
//
// --arg WORD    one more word on the program's command line (/q: quick mode)
// --shift       Shift held down, as real input, from before the program starts
//               until its window shows
// --no-window   the program must end without ever creating its settings
//               window (the hook tells the moment creation begins); no steps
//
// Steps, in order (NAME as for k482-headless; Button1, Button2, Memo1 too):
//   set:NAME=VALUE   set a control as k482-headless --set does (Left, Top move
//                    the window)
//   type:NAME=TEXT   click into an edit box, select its text and type TEXT key by key
//   click:NAME       a mouse click in the middle of a control
//   key:KEY          a key with real input: Enter, Escape, Tab, Alt+Y, Alt+N, Alt+F4
//   closebox         a mouse click on the window's close box
//   sysclose         Close from the window's system menu
//   dump             "# window: LEFT TOP" and "# NAME=VALUE" for every input control
//   focus?           "# focus: NAME" for the control that has the keyboard focus
//   preview?         "# preview: message TEXT" or "# preview: drawing HASH" (of its pixels)
//   wheel:N@X,Y      the mouse wheel turned N notches (negative: towards the person)
//                    with the pointer over pixel (X, Y) of the preview's inside
//   drag:X,Y>X,Y     the left button held down on the preview from one pixel to the other
//   dblclick:X,Y     a double click on a pixel of the preview
//   shot:FILE        the window as a 24-bit BMP picture
//
// Output lines as k482-headless prints them: "label: ", "message: ", "confirm: ",
// "focus: " (after a plain message box, where the keyboard focus went); lines of
// the driver's own begin with "# " ("# window:" and "# client:" when the window
// first shows,
// "# box:" with a message box's details, "# exit:" with the exit status).
// Exit status 0 when the program ran and ended, 2 on bad arguments, 3 when it
// never showed its window, did not end, or created the window against
// --no-window.
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/dialog_design.h"
#include "app/win32/control_ids.h"
#include "e2e/sink.h"
#include "platform/codepage.h"
#include "platform/command_line.h"

namespace {

using app::ControlDesign;
using app::ControlKind;
using namespace app::win32;
using Clock = std::chrono::steady_clock;

std::wstring Wide(std::string_view utf8) {
  std::u16string u = platform::Utf8ToUtf16(utf8);
  return std::wstring(u.begin(), u.end());
}

std::string Utf8(std::wstring_view w) {
  return platform::Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(w.data()), w.size()));
}

void Line(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void Fail(const std::string& why, int status = 3) {
  Line("# error: " + why);
  std::exit(status);
}

std::wstring WindowText(HWND hwnd) {
  wchar_t buffer[4096];
  LRESULT n = SendMessageW(hwnd, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(buffer));
  return std::wstring(buffer, buffer + (n > 0 ? n : 0));
}

std::wstring ClassName(HWND hwnd) {
  wchar_t buffer[256];
  int n = GetClassNameW(hwnd, buffer, 256);
  return std::wstring(buffer, buffer + (n > 0 ? n : 0));
}

bool settingsWindowCreated = false;

LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData == e2e::kLabelData)
      Line("label: " + Utf8(static_cast<const wchar_t*>(data->lpData)));
    if (data->dwData == e2e::kWindowCreatedData) settingsWindowCreated = true;
    return TRUE;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Waits ms milliseconds while the hook's reports keep arriving.
void PumpFor(int ms) {
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump();
  }
}

// ---- input as a person gives it ----------------------------------------------

void SendKeys(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT Key(WORD vk, bool up) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return in;
}

// Shift held for the program's start. It is let go on every way out, a failure
// included, or the next program in the same Wine session would start with it down.
bool shiftDown = false;

void ReleaseShift() {
  if (!shiftDown) return;
  shiftDown = false;
  SendKeys({Key(VK_SHIFT, true)});
}

void PressShift() {
  SendKeys({Key(VK_SHIFT, false)});
  shiftDown = true;
  std::atexit(ReleaseShift);
}

void PressKey(WORD vk, WORD modifier = 0) {
  std::vector<INPUT> inputs;
  if (modifier != 0) inputs.push_back(Key(modifier, false));
  inputs.push_back(Key(vk, false));
  inputs.push_back(Key(vk, true));
  if (modifier != 0) inputs.push_back(Key(modifier, true));
  SendKeys(inputs);
}

void TypeText(std::wstring_view text) {
  for (wchar_t c : text) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wScan = c;
    down.ki.dwFlags = KEYEVENTF_UNICODE;
    INPUT up = down;
    up.ki.dwFlags |= KEYEVENTF_KEYUP;
    SendKeys({down, up});
    PumpFor(5);
  }
}

void SendMouse(POINT p, DWORD flags, int wheel = 0) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = static_cast<LONG>(p.x * 65535 / (w - 1));
  in.mi.dy = static_cast<LONG>(p.y * 65535 / (h - 1));
  in.mi.mouseData = static_cast<DWORD>(wheel);
  in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
  SendInput(1, &in, sizeof(INPUT));
}

// Move, press, release, each given its moment as a hand would: the window sees
// the pointer arrive before the button goes down.
void ClickAt(POINT p) {
  for (DWORD flags : {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    SendMouse(p, flags);
    PumpFor(60);
  }
}

// Notch by notch, as a wheel turns; negative towards the person.
void WheelAt(POINT p, int notches) {
  SendMouse(p, 0);
  PumpFor(60);
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
    SendMouse(p, MOUSEEVENTF_WHEEL, notches < 0 ? -WHEEL_DELTA : WHEEL_DELTA);
    PumpFor(60);
  }
}

// The left button held from one point to the other, the pointer moving in steps.
void DragFrom(POINT from, POINT to) {
  SendMouse(from, 0);
  PumpFor(60);
  SendMouse(from, MOUSEEVENTF_LEFTDOWN);
  PumpFor(60);
  constexpr int kSteps = 8;
  for (int i = 1; i <= kSteps; ++i) {
    SendMouse({from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps}, 0);
    PumpFor(30);
  }
  SendMouse(to, MOUSEEVENTF_LEFTUP);
  PumpFor(60);
}

// Two clicks well within the double-click time, on one pixel.
void DoubleClickAt(POINT p) {
  SendMouse(p, 0);
  PumpFor(60);
  for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN,
                      MOUSEEVENTF_LEFTUP}) {
    SendMouse(p, flags);
    PumpFor(20);
  }
}

POINT CentreOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ---- the program under test ------------------------------------------------------

struct Program {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;
  bool exited = false;
};

Program program;

struct Options {
  std::vector<std::wstring> args;
  bool shift = false;
  bool noWindow = false;
};

Options options;

bool Exited() {
  if (!program.exited && WaitForSingleObject(program.process.hProcess, 0) == WAIT_OBJECT_0)
    program.exited = true;
  return program.exited;
}

HWND Panel(int id) { return GetDlgItem(program.window, id); }

const ControlDesign& Design(const std::string& name) {
  const ControlDesign* d = app::FindControl(name);
  if (d == nullptr) Fail("no control named " + name, 2);
  return *d;
}

// Any named control: the inputs, the buttons and the memo.
HWND Control(const std::string& name) {
  if (name == "Button1") return GetDlgItem(Panel(kPanel2Id), kOkId);
  if (name == "Button2") return GetDlgItem(Panel(kPanel2Id), kCancelId);
  if (name == "Memo1") return GetDlgItem(Panel(kPanel1Id), kMemoId);
  const ControlDesign& d = Design(name);
  return GetDlgItem(Panel(InputPanelId(d.id)), InputId(d.id));
}

HWND RadioItem(const ControlDesign& d, int item) {
  return GetDlgItem(Panel(InputPanelId(d.id)), RadioItemId(d.id, item));
}

std::string NameOf(HWND hwnd) {
  if (hwnd == nullptr) return "(none)";
  const int id = GetDlgCtrlID(hwnd);
  if (id == kOkId) return "Button1";
  if (id == kCancelId) return "Button2";
  if (id == kMemoId) return "Memo1";
  for (const ControlDesign& d : app::InputControls()) {
    if (id == InputId(d.id)) return std::string(d.name);
    for (std::size_t i = 0; i < d.items.size(); ++i)
      if (id == RadioItemId(d.id, static_cast<int>(i))) return std::string(d.name);
  }
  return "(control " + std::to_string(id) + ")";
}

HWND FocusedControl() {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(program.process.dwThreadId, &info)) return nullptr;
  return info.hwndFocus;
}

struct TopWindowQuery {
  DWORD pid;
  const wchar_t* className;
  HWND found;
};

BOOL CALLBACK MatchTopWindow(HWND hwnd, LPARAM lParam) {
  auto* q = reinterpret_cast<TopWindowQuery*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == q->pid && IsWindowVisible(hwnd) && ClassName(hwnd) == q->className) {
    q->found = hwnd;
    return FALSE;
  }
  return TRUE;
}

HWND FindTopWindow(const wchar_t* className) {
  TopWindowQuery q{program.process.dwProcessId, className, nullptr};
  EnumWindows(MatchTopWindow, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

// ---- message boxes --------------------------------------------------------------

struct BoxContent {
  std::wstring text;
  bool icon = false;
  int buttons = 0;
};

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM lParam) {
  auto* box = reinterpret_cast<BoxContent*>(lParam);
  std::wstring cls = ClassName(child);
  if (_wcsicmp(cls.c_str(), L"Static") == 0) {
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      // A box without an icon may still hold an empty, or hidden, icon control.
      box->icon = box->icon || (IsWindowVisible(child) && SendMessageW(child, STM_GETICON, 0, 0) != 0);
    } else {
      std::wstring t = WindowText(child);
      if (t.size() > box->text.size()) box->text = t;
    }
  } else if (_wcsicmp(cls.c_str(), L"Button") == 0 && IsWindowVisible(child)) {
    ++box->buttons;
  }
  return TRUE;
}

void WaitUntilGone(HWND box) {
  for (int i = 0; i < 250 && IsWindow(box) && IsWindowVisible(box); ++i) PumpFor(20);
}

// Reads the box, says what it held, and presses its OK with the Enter key. After
// a plain message the OK check moves the focus: where it went is said too.
void AnswerBox(HWND box) {
  BoxContent content;
  EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&content));
  const std::wstring caption = WindowText(box);
  const std::wstring title(app::kAppTitle.begin(), app::kAppTitle.end());
  RECT r;
  GetWindowRect(box, &r);
  const int dx = (r.left + r.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2;
  const int dy = (r.top + r.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2;
  const bool centred = dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
  const bool plain = caption == title && !content.icon;
  const bool confirm = caption == L"確認" && content.icon;
  if (plain) {
    Line("message: " + Utf8(content.text));
  } else if (confirm) {
    Line("confirm: " + Utf8(content.text));
  } else {
    Line("box: " + Utf8(caption) + ": " + Utf8(content.text));
  }
  Line("# box: " + Utf8(caption) + ", " + std::to_string(content.buttons) + " button(s), " +
       (content.icon ? "icon" : "no icon") + (centred ? ", centred on the screen" : "") +
       (GetWindow(box, GW_OWNER) == nullptr ? ", owned by no window" : ""));
  SetForegroundWindow(box);
  PumpFor(50);
  PressKey(VK_RETURN);
  WaitUntilGone(box);
  if (IsWindow(box) && IsWindowVisible(box)) {
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    WaitUntilGone(box);
  }
  if (plain) {
    PumpFor(300);
    Line("focus: " + NameOf(FocusedControl()));
  }
}

// After each step: answers the message boxes it brings up, and returns once the
// program has been quiet for a while or has ended.
void Settle() {
  auto quietSince = Clock::now();
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline) {
    PumpFor(20);
    if (Exited()) return;
    if (HWND box = FindTopWindow(L"#32770")) {
      AnswerBox(box);
      quietSince = Clock::now();
      continue;
    }
    if (Clock::now() - quietSince > std::chrono::milliseconds(400) &&
        WaitForInputIdle(program.process.hProcess, 0) == 0)
      return;
  }
  Fail("the program did not settle within a minute");
}

// ---- steps ------------------------------------------------------------------------

int ParseInt(const std::string& s) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0') Fail("not an integer: " + s, 2);
  return static_cast<int>(v);
}

void MoveWindowTo(int left, int top) {
  SetWindowPos(program.window, nullptr, left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetValue(const std::string& name, const std::string& value) {
  RECT r;
  GetWindowRect(program.window, &r);
  if (name == "Left") return MoveWindowTo(ParseInt(value), r.top);
  if (name == "Top") return MoveWindowTo(r.left, ParseInt(value));
  const ControlDesign& d = Design(name);
  HWND c = Control(name);
  switch (d.kind) {
    case ControlKind::DropDown: {
      int count = static_cast<int>(SendMessageW(c, CB_GETCOUNT, 0, 0));
      int selection = app::SelectionAfterSet(d.kind, ParseInt(value), count);
      SendMessageW(c, CB_SETCURSEL, static_cast<WPARAM>(selection), 0);
      // The notice a person's choice sends, which the program does not get for a
      // selection set by a message.
      SendMessageW(GetParent(c), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(c), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(c));
      break;
    }
    case ControlKind::RadioGroup: {
      int count = static_cast<int>(d.items.size());
      int selection = app::SelectionAfterSet(d.kind, ParseInt(value), count);
      if (selection >= 0) {
        SendMessageW(RadioItem(d, selection), BM_CLICK, 0, 0);
      } else {
        for (int i = 0; i < count; ++i) SendMessageW(RadioItem(d, i), BM_SETCHECK, BST_UNCHECKED, 0);
      }
      break;
    }
    case ControlKind::Edit:
      SendMessageW(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(value).c_str()));
      break;
    case ControlKind::CheckBox: {
      bool want = ParseInt(value) != 0;
      bool now = SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED;
      if (want != now) SendMessageW(c, BM_CLICK, 0, 0);
      break;
    }
  }
}

void Bring() {
  SetForegroundWindow(program.window);
  PumpFor(30);
}

void TypeInto(const std::string& name, const std::string& text) {
  Bring();
  ClickAt(CentreOf(Control(name)));
  PumpFor(100);
  SendMessageW(Control(name), EM_SETSEL, 0, -1);
  TypeText(Wide(text));
}

void PressNamedKey(const std::string& key) {
  Bring();
  if (key == "Enter") return PressKey(VK_RETURN);
  if (key == "Escape") return PressKey(VK_ESCAPE);
  if (key == "Tab") return PressKey(VK_TAB);
  if (key == "Alt+Y") return PressKey('Y', VK_MENU);
  if (key == "Alt+N") return PressKey('N', VK_MENU);
  if (key == "Alt+F4") return PressKey(VK_F4, VK_MENU);
  Fail("unknown key " + key, 2);
}

// The close box is wherever the window says it is: asked point by point along
// the title bar.
void ClickCloseBox() {
  RECT r;
  GetWindowRect(program.window, &r);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  for (int x = r.right - 1; x > r.left; --x) {
    for (int y = r.top + 2; y < r.top + caption + 8; y += 2) {
      LRESULT hit = SendMessageW(program.window, WM_NCHITTEST, 0, MAKELPARAM(x, y));
      if (hit == HTCLOSE) {
        Bring();
        // The middle of the box: walk on until it ends.
        int left = x;
        while (left > r.left &&
               SendMessageW(program.window, WM_NCHITTEST, 0, MAKELPARAM(left - 1, y)) == HTCLOSE)
          --left;
        ClickAt({(left + x) / 2, y});
        return;
      }
    }
  }
  Fail("no close box on the window");
}

void Dump() {
  RECT r;
  GetWindowRect(program.window, &r);
  Line("# window: " + std::to_string(r.left) + " " + std::to_string(r.top));
  for (const ControlDesign& d : app::InputControls()) {
    HWND c = Control(std::string(d.name));
    std::string value;
    switch (d.kind) {
      case ControlKind::DropDown:
        value = std::to_string(static_cast<int>(SendMessageW(c, CB_GETCURSEL, 0, 0)));
        break;
      case ControlKind::RadioGroup: {
        int selected = -1;
        for (int i = 0; i < static_cast<int>(d.items.size()); ++i)
          if (SendMessageW(RadioItem(d, i), BM_GETCHECK, 0, 0) == BST_CHECKED) selected = i;
        value = std::to_string(selected);
        break;
      }
      case ControlKind::Edit:
        value = Utf8(WindowText(c));
        break;
      case ControlKind::CheckBox:
        value = SendMessageW(c, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
        break;
    }
    Line("# " + std::string(d.name) + "=" + value);
  }
}

void WriteBitmap(const std::string& file, HBITMAP bitmap, int width, int height) {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  const int stride = (width * 3 + 3) & ~3;
  std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
  HDC dc = GetDC(nullptr);
  GetDIBits(dc, bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
            DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  BITMAPFILEHEADER fileHeader{};
  fileHeader.bfType = 0x4D42;
  fileHeader.bfOffBits = sizeof fileHeader + sizeof header;
  fileHeader.bfSize = fileHeader.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* f = _wfopen(Wide(file).c_str(), L"wb");
  if (f == nullptr) Fail("cannot write " + file);
  std::fwrite(&fileHeader, sizeof fileHeader, 1, f);
  std::fwrite(&header, sizeof header, 1, f);
  std::fwrite(pixels.data(), 1, pixels.size(), f);
  std::fclose(f);
}

// "# preview: message TEXT" when the preview shows a message (its window text),
// else "# preview: drawing HASH", a hash of its pixels as they stand on the screen.
void PreviewState() {
  HWND preview = GetDlgItem(program.window, kPreviewId);
  if (preview == nullptr) Fail("no preview in the window");
  const std::wstring text = WindowText(preview);
  if (!text.empty()) return Line("# preview: message " + Utf8(text));
  Bring();
  RedrawWindow(preview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  PumpFor(200);
  RECT r;
  GetClientRect(preview, &r);
  POINT corner{0, 0};
  ClientToScreen(preview, &corner);
  const int width = r.right, height = r.bottom;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, corner.x, corner.y, SRCCOPY);
  GdiFlush();
  std::uint64_t hash = 1469598103934665603ULL;  // FNV-1a
  const auto* p = static_cast<const unsigned char*>(bits);
  for (std::size_t i = 0; p != nullptr && i < static_cast<std::size_t>(width) * height * 4; ++i) {
    if (i % 4 == 3) continue;  // the unused fourth byte
    hash = (hash ^ p[i]) * 1099511628211ULL;
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  Line(std::string("# preview: drawing ") + hex);
}

// The window as it stands on the screen, frame and title bar included.
void Screenshot(const std::string& file) {
  Bring();
  RedrawWindow(program.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpFor(500);
  RECT r;
  GetWindowRect(program.window, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  SelectObject(memory, old);
  WriteBitmap(file, bitmap, width, height);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// "X,Y" (pixels of the preview from its top-left corner, inside its border) on
// the screen.
POINT PreviewPoint(const std::string& xy) {
  const std::size_t comma = xy.find(',');
  if (comma == std::string::npos) Fail("not a point X,Y: " + xy, 2);
  POINT p{ParseInt(xy.substr(0, comma)), ParseInt(xy.substr(comma + 1))};
  HWND preview = GetDlgItem(program.window, kPreviewId);
  if (preview == nullptr) Fail("no preview in the window");
  ClientToScreen(preview, &p);
  return p;
}

// wheel:NOTCHES@X,Y, drag:X,Y>X,Y, dblclick:X,Y, all on the preview.
void PreviewMouse(const std::string& verb, const std::string& arg) {
  Bring();
  if (verb == "wheel") {
    const std::size_t at = arg.find('@');
    if (at == std::string::npos) Fail("not NOTCHES@X,Y: " + arg, 2);
    return WheelAt(PreviewPoint(arg.substr(at + 1)), ParseInt(arg.substr(0, at)));
  }
  if (verb == "drag") {
    const std::size_t to = arg.find('>');
    if (to == std::string::npos) Fail("not X,Y>X,Y: " + arg, 2);
    return DragFrom(PreviewPoint(arg.substr(0, to)), PreviewPoint(arg.substr(to + 1)));
  }
  DoubleClickAt(PreviewPoint(arg));
}

void RunStep(const std::string& step) {
  if (Exited()) Fail("the program ended before the step " + step);
  const std::size_t colon = step.find(':');
  const std::string verb = step.substr(0, colon);
  const std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
  const std::size_t eq = arg.find('=');
  const std::string name = arg.substr(0, eq);
  const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
  if (verb == "set" && eq != std::string::npos) {
    SetValue(name, value);
  } else if (verb == "type" && eq != std::string::npos) {
    TypeInto(name, value);
  } else if (verb == "click") {
    Bring();
    ClickAt(CentreOf(Control(arg)));
  } else if (verb == "wheel" || verb == "drag" || verb == "dblclick") {
    PreviewMouse(verb, arg);
  } else if (verb == "key") {
    PressNamedKey(arg);
  } else if (verb == "closebox") {
    ClickCloseBox();
  } else if (verb == "sysclose") {
    PostMessageW(program.window, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (verb == "dump") {
    Dump();
  } else if (verb == "preview?") {
    PreviewState();
  } else if (verb == "focus?") {
    Line("# focus: " + NameOf(FocusedControl()));
  } else if (verb == "shot") {
    Screenshot(arg);
  } else {
    Fail("unknown step " + step, 2);
  }
  Settle();
}

void Start(const std::string& exe, const std::string& hookDll) {
  WNDCLASSW sink{};
  sink.lpfnWndProc = SinkProc;
  sink.lpszClassName = e2e::kSinkClass;
  RegisterClassW(&sink);
  CreateWindowW(e2e::kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);

  HMODULE hook = LoadLibraryW(Wide(hookDll).c_str());
  auto proc = hook ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(hook, e2e::kHookProcName))) : nullptr;
  if (proc == nullptr) Fail("cannot load the hook " + hookDll, 2);

  std::wstring path = Wide(exe);
  std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
  std::wstring commandLine = L"\"" + path + L"\"";
  for (const std::wstring& word : options.args) commandLine += L" \"" + word + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (options.shift) {
    PressShift();
    PumpFor(100);
  }
  // Started suspended, so that the hook is in place before the window sets its
  // first status text.
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                      nullptr, folder.empty() ? nullptr : folder.c_str(), &si, &program.process))
    Fail("cannot start " + exe, 2);
  if (SetWindowsHookExW(WH_CALLWNDPROC, proc, hook, program.process.dwThreadId) == nullptr)
    Fail("cannot hook the program's window thread");
  ResumeThread(program.process.hThread);
  if (options.noWindow) return;

  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (program.window == nullptr && Clock::now() < deadline && !Exited()) {
    PumpFor(20);
    program.window = FindTopWindow(kWindowClass);
  }
  ReleaseShift();
  if (program.window == nullptr) Fail("the window never showed");
  // A person starts using the window once it is in front and takes the keys.
  while (GetForegroundWindow() != program.window && Clock::now() < deadline) {
    SetForegroundWindow(program.window);
    PumpFor(50);
  }
  RECT r, client;
  GetWindowRect(program.window, &r);
  GetClientRect(program.window, &client);
  Line("# window: " + std::to_string(r.left) + " " + std::to_string(r.top));
  const LONG style = GetWindowLongW(program.window, GWL_STYLE);
  Line("# client: " + std::to_string(client.right) + " x " + std::to_string(client.bottom) +
       ((style & WS_THICKFRAME) ? ", sizable" : ", fixed border") +
       ((style & WS_MINIMIZEBOX) ? ", minimise box" : "") +
       ((style & WS_MAXIMIZEBOX) ? ", maximise box" : "") + ", caption " +
       Utf8(WindowText(program.window)));
  Settle();
}

// Against --no-window: the settings window, however briefly it existed.
bool SettingsWindowSeen() {
  return options.noWindow && (settingsWindowCreated || FindTopWindow(kWindowClass) != nullptr);
}

int Finish() {
  auto deadline = Clock::now() + std::chrono::seconds(60);
  while (!Exited() && Clock::now() < deadline && !SettingsWindowSeen()) {
    PumpFor(20);
    if (HWND box = FindTopWindow(L"#32770")) AnswerBox(box);
  }
  PumpFor(100);
  if (SettingsWindowSeen()) {
    if (!Exited()) TerminateProcess(program.process.hProcess, 99);
    Line("# error: the settings window was created");
    return 3;
  }
  if (!Exited()) {
    TerminateProcess(program.process.hProcess, 99);
    Line("# still open: the window did not close");
    return 3;
  }
  DWORD code = 0;
  GetExitCodeProcess(program.process.hProcess, &code);
  Line("# exit: " + std::to_string(code));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::UseUtf8StandardStreams();
  std::vector<std::string> args = platform::ProgramArguments(argc, argv);
  std::size_t first = 0;
  for (; first < args.size() && args[first].rfind("--", 0) == 0; ++first) {
    if (args[first] == "--arg" && first + 1 < args.size()) {
      options.args.push_back(Wide(args[++first]));
    } else if (args[first] == "--shift") {
      options.shift = true;
    } else if (args[first] == "--no-window") {
      options.noWindow = true;
    } else {
      break;
    }
  }
  if (args.size() < first + 2 || (options.noWindow && args.size() > first + 2)) {
    std::fputs("usage: k482-driver [--arg WORD]... [--shift] [--no-window] EXE HOOK_DLL [STEP]...\n",
               stderr);
    return 2;
  }
  Start(args[first], args[first + 1]);
  for (std::size_t i = first + 2; i < args.size(); ++i) RunStep(args[i]);
  return Finish();
}
