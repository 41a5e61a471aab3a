#include "app/quick_mode.h"

#include <string>

namespace app {

// Windows programs take their switches with either sign and in either case.
bool IsQuickModeOption(std::u16string_view word) {
  return word.size() == 2 && (word[0] == u'/' || word[0] == u'-') && (word[1] == u'q' || word[1] == u'Q');
}

bool QuickModeRequested(std::u16string_view commandLine) {
  std::u16string word;
  bool quoted = false;
  bool found = false;
  auto endOfWord = [&] {
    found = found || IsQuickModeOption(word);
    word.clear();
  };
  for (char16_t c : commandLine) {
    if (c == u'"') {
      quoted = !quoted;
    } else if ((c == u' ' || c == u'\t') && !quoted) {
      endOfWord();
    } else {
      word += c;
    }
  }
  endOfWord();
  return found;
}

}  // namespace app
