#include "app/quick_mode.h"

#include <algorithm>

namespace app {

// Windows programs take their switches with either sign and in either case.
bool IsQuickModeOption(std::string_view word) {
  return word.size() == 2 && (word[0] == '/' || word[0] == '-') && (word[1] == 'q' || word[1] == 'Q');
}

bool QuickModeRequested(std::span<const std::string> words) {
  return std::any_of(words.begin(), words.end(),
                     [](const std::string& w) { return IsQuickModeOption(w); });
}

}  // namespace app
