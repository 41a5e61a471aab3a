// The k482-headless program: the whole run flow with a scripted dialog.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace app::headless {

// Runs the program as if its executable lay in the folder named by args (argv
// without the program name, UTF-8): shows the window, applies each --set, presses
// OK (or Cancel), and closes the window with the close box when OK's check failed.
// With --quick (and no --shift) it first tries quick mode, which presses OK on the
// saved settings without a window; --chain draws a chain (k482.exe /chain).
// --preview OUT.svg writes what the window's preview shows after the --set options
// (PreviewSvg), before OK or Cancel; a preview that cannot be written gives one
// error line on err and 1, nothing pressed. Quick mode without a window writes none.
// What a person would see goes to out. A malformed command line gives one error
// line on err and 2 before anything is read or written; otherwise 0.
int RunHeadless(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// folder with a trailing path separator ("/" or the platform's own) added if missing.
std::u16string FolderWithSeparator(std::u16string folder);

}  // namespace app::headless
