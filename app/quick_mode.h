// The options of k482.exe's command line, and the one decision of quick mode: for
// a drafter who draws dimension after dimension (or chain after chain) with the
// same settings.
#pragma once

#include <functional>
#include <string_view>

#include "app/Unit1.h"

namespace app {

// True for the quick mode option: "/q", in the forms "-q", "/Q" and "-Q" too.
bool IsQuickModeOption(std::u16string_view word);

// True for the chain option: "/chain" or "-chain", in any case.
bool IsChainOption(std::u16string_view word);

struct ProgramOptions {
  bool quick = false;  // /q: draw at once with the saved settings, no window
  bool chain = false;  // /chain: a chain of dimensions from a row of points
};

// The options among the words of commandLine (what follows the program's name on
// its command line). Words are separated by blanks outside double quotes, and the
// quotes are not part of them: the C runtime's rules without its backslash
// escapes, which the options never need. Any other word changes nothing, so a
// mistyped launcher never changes what is drawn.
ProgramOptions ReadProgramOptions(std::u16string_view commandLine);

// The run of quick mode, decided in this one place for k482.exe and k482-headless:
// when quick mode was asked for and shiftHeld() says Shift is not held (it is
// asked only then), TForm1::QuickRun on windowless, a dialog that stands for a
// window never created. True when it drew (or refused) without a window; false
// when the window must open, nothing having been read but the settings file, and
// nothing written.
bool TryQuickRun(const ProgramOptions& options, const std::function<bool()>& shiftHeld,
                 DialogModel& windowless, const FolderSource& exeFolder);

}  // namespace app
