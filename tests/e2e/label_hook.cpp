// A hook the driver places on k482.exe's window thread: every text set on the
// status label LabelM is handed to the driver at the moment it is set, before
// the window even shows it, so that short-lived progress texts are not missed.
#include <windows.h>

#include "app/win32/control_ids.h"
#include "e2e/sink.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK K482LabelHook(int code, WPARAM wParam,
                                                                LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call->message == WM_SETTEXT && GetDlgCtrlID(call->hwnd) == app::win32::kStatusId) {
      HWND sink = FindWindowExW(HWND_MESSAGE, nullptr, e2e::kSinkClass, nullptr);
      const auto* text = reinterpret_cast<const wchar_t*>(call->lParam);
      if (sink != nullptr && text != nullptr) {
        COPYDATASTRUCT data{e2e::kLabelData,
                            static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(wchar_t)),
                            const_cast<wchar_t*>(text)};
        SendMessageW(sink, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
