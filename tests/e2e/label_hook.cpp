// A hook the driver places on k482.exe's window thread: every text set on the
// status label LabelM is handed to the driver at the moment it is set, before
// the window even shows it, so that short-lived progress texts are not missed;
// and the creation of the settings window is told as it begins, so that a run
// that must not create it is caught even if the window never shows.
#include <windows.h>

#include "app/win32/control_ids.h"
#include "e2e/sink.h"

namespace {

void Report(unsigned long kind, const wchar_t* text) {
  HWND sink = FindWindowExW(HWND_MESSAGE, nullptr, e2e::kSinkClass, nullptr);
  if (sink == nullptr) return;
  COPYDATASTRUCT data{kind, 0, nullptr};
  if (text != nullptr) {
    data.cbData = static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(wchar_t));
    data.lpData = const_cast<wchar_t*>(text);
  }
  SendMessageW(sink, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

bool IsSettingsWindow(HWND hwnd) {
  wchar_t name[64];
  return GetClassNameW(hwnd, name, 64) > 0 && lstrcmpW(name, app::win32::kWindowClass) == 0;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK K482LabelHook(int code, WPARAM wParam,
                                                                LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call->message == WM_SETTEXT && GetDlgCtrlID(call->hwnd) == app::win32::kStatusId) {
      const auto* text = reinterpret_cast<const wchar_t*>(call->lParam);
      if (text != nullptr) Report(e2e::kLabelData, text);
    } else if (call->message == WM_NCCREATE && IsSettingsWindow(call->hwnd)) {
      Report(e2e::kWindowCreatedData, nullptr);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
