// Entry of k482.exe: the settings window, the run flow behind it, and the message
// loop until the window closes; or, in quick mode (k482.exe /q), the run flow on
// the saved settings without any window. k482.exe /chain draws a chain. The host
// waits for this process to end and then reads the exchange file back.
#include <windows.h>

#include <exception>
#include <string_view>

#include "app/Unit1.h"
#include "app/quick_mode.h"
#include "app/win32/settings_window.h"
#include "app/win32/windowless_dialog.h"
#include "platform/files.h"

namespace {

// Alt+F4 closes the window whichever control has the focus. Wine's drop-down
// lists swallow every Alt key but the arrows, so it is caught before they see it.
bool IsAltF4(const MSG& msg) {
  return msg.message == WM_SYSKEYDOWN && msg.wParam == VK_F4 &&
         (HIWORD(msg.lParam) & KF_ALTDOWN) != 0;
}

// The wheel over the preview zooms it, wherever the keyboard focus is. The dialog
// manager gives every control its keys: Tab and the arrows, Enter for
// the default button, Escape for Cancel, Alt with a button's mnemonic.
void RunMessageLoop(app::win32::SettingsWindow& settings) {
  const HWND window = settings.Handle();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (settings.TakeWheel(msg)) continue;
    if (IsWindow(window) && IsAltF4(msg)) {
      SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      continue;
    }
    if (IsWindow(window) && IsDialogMessageW(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Shift held down as the program starts opens the window even in quick mode, so
// that a drafter can change the settings in the middle of a series.
bool ShiftHeld() { return (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

// commandLine: the words after the program's name.
app::ProgramOptions ReadOptions(const wchar_t* commandLine) {
  const std::wstring_view words = commandLine == nullptr ? L"" : commandLine;
  return app::ReadProgramOptions(
      std::u16string_view(reinterpret_cast<const char16_t*>(words.data()), words.size()));
}

int RunWindow(HINSTANCE instance, const app::ProgramOptions& options) {
  app::win32::SettingsWindow window;
  app::TForm1 form(window, platform::ExecutableFolder,
                   options.chain ? app::RunKind::Chain : app::RunKind::Single);
  app::win32::SettingsWindow::Events events;
  events.ok = [&form] { form.Button1Click(); };
  events.cancel = [&form] { form.Button2Click(); };
  events.close = [&form] { form.FormClose(); };
  events.changed = [&form] { form.UpdatePreview(); };
  if (!window.Create(instance, std::move(events))) return 1;
  form.FormShow();
  window.Show();
  RunMessageLoop(window);
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int) {
  try {
    const app::ProgramOptions options = ReadOptions(commandLine);
    // Quick mode draws without creating the window at all (that is its speed), and
    // without loading what only the window needs.
    app::win32::WindowlessDialog windowless;
    if (app::TryQuickRun(options, ShiftHeld, windowless, platform::ExecutableFolder)) return 0;
    return RunWindow(instance, options);
  } catch (const std::exception&) {  // out of memory: the host finds its own file unchanged
    return 1;
  }
}
