// What the driver and its hook in k482.exe agree on.
#pragma once

namespace e2e {

// Class of the driver's message-only window that receives the hook's reports.
inline constexpr wchar_t kSinkClass[] = L"K482DriverSink";
// WM_COPYDATA kind: a text set on LabelM (UTF-16 with its terminator).
inline constexpr unsigned long kLabelData = 1;
// WM_COPYDATA kind: the settings window is being created (no data).
inline constexpr unsigned long kWindowCreatedData = 2;
// Name of the hook procedure the DLL exports.
inline constexpr char kHookProcName[] = "K482LabelHook";

}  // namespace e2e
