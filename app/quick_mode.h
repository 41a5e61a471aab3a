// The one option of k482.exe's command line: quick mode, for a drafter who draws
// dimension after dimension with the same settings.
#pragma once

#include <string_view>

namespace app {

// True for the quick mode option: "/q", in the forms "-q", "/Q" and "-Q" too.
bool IsQuickModeOption(std::u16string_view word);

// True when one of the words of commandLine (what follows the program's name on
// its command line) is the quick mode option. Words are separated by blanks
// outside double quotes, and the quotes are not part of them: the C runtime's
// rules without its backslash escapes, which the option never needs (the
// program links no shell32 to split the line). Any other word changes nothing,
// so a mistyped launcher never changes what is drawn.
bool QuickModeRequested(std::u16string_view commandLine);

}  // namespace app
