#include "app/quick_mode.h"

#include <string>

namespace app {

namespace {

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// A switch as Windows programs take them: with either sign, in any case.
bool IsSwitch(std::u16string_view word, std::u16string_view name) {
  if (word.size() != name.size() + 1 || (word[0] != u'/' && word[0] != u'-')) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (Lower(word[i + 1]) != name[i]) return false;
  return true;
}

}  // namespace

bool IsQuickModeOption(std::u16string_view word) { return IsSwitch(word, u"q"); }

bool IsChainOption(std::u16string_view word) { return IsSwitch(word, u"chain"); }

ProgramOptions ReadProgramOptions(std::u16string_view commandLine) {
  ProgramOptions options;
  std::u16string word;
  bool quoted = false;
  auto endOfWord = [&] {
    options.quick = options.quick || IsQuickModeOption(word);
    options.chain = options.chain || IsChainOption(word);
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
  return options;
}

bool TryQuickRun(const ProgramOptions& options, const std::function<bool()>& shiftHeld,
                 DialogModel& windowless, const FolderSource& exeFolder) {
  if (!options.quick || shiftHeld()) return false;
  TForm1 form(windowless, exeFolder, options.chain ? RunKind::Chain : RunKind::Single);
  return form.QuickRun();
}

}  // namespace app
