#include "app/win32/message_boxes.h"

#include "app/dialog_design.h"
#include "app/win32/wide_text.h"

namespace app::win32 {

namespace {

// The confirmation box is centred on the screen rather than on its owner, as a
// message box would be: a hook moves it as it is activated.
struct CentreHook {
  HHOOK hook = nullptr;
  HWND owner = nullptr;
};
thread_local CentreHook centreHook;

LRESULT CALLBACK CentreOnScreen(int code, WPARAM wParam, LPARAM lParam) {
  HHOOK hook = centreHook.hook;
  if (code == HCBT_ACTIVATE && hook != nullptr) {
    auto box = reinterpret_cast<HWND>(wParam);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(centreHook.owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    RECT r;
    GetWindowRect(box, &r);
    const RECT& screen = monitor.rcMonitor;
    int left = screen.left + ((screen.right - screen.left) - (r.right - r.left)) / 2;
    int top = screen.top + ((screen.bottom - screen.top) - (r.bottom - r.top)) / 2;
    SetWindowPos(box, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UnhookWindowsHookEx(hook);
    centreHook.hook = nullptr;
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

// Without a window of ours the box would open behind the host, which waits for
// this process: it takes the front itself and stays above the host.
UINT Unowned(HWND owner) { return owner == nullptr ? MB_SETFOREGROUND | MB_TOPMOST : 0; }

}  // namespace

void ShowPlainBox(HWND owner, const std::u16string& text) {
  MessageBoxW(owner, Wide(text).c_str(), Wide(kAppTitle).c_str(), MB_OK | Unowned(owner));
}

void ShowConfirmBox(HWND owner, const std::u16string& text) {
  centreHook.owner = owner;
  centreHook.hook = SetWindowsHookExW(WH_CBT, CentreOnScreen, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, Wide(text).c_str(), L"確認", MB_OK | MB_ICONQUESTION | Unowned(owner));
  if (centreHook.hook != nullptr) UnhookWindowsHookEx(centreHook.hook);
  centreHook.hook = nullptr;
}

}  // namespace app::win32
