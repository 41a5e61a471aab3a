// The one option of k482.exe's command line: quick mode, for a drafter who draws
// dimension after dimension with the same settings.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace app {

// True for the quick mode option: "/q", in the forms "-q", "/Q" and "-Q" too.
bool IsQuickModeOption(std::string_view word);

// True when one of words (the command line after the program's name, UTF-8) is the
// quick mode option. Any other word changes nothing, so a mistyped launcher never
// changes what is drawn.
bool QuickModeRequested(std::span<const std::string> words);

}  // namespace app
