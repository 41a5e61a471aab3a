#include "platform/command_line.h"

#include <windows.h>
// shellapi.h needs the definitions of windows.h before it.
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <string_view>

#include "platform/codepage.h"

namespace platform {

// argv of a narrow main holds the arguments in the ANSI code page, which cannot
// hold every file name; the wide command line can.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  for (int i = 1; i < count; ++i) {
    std::wstring_view w(wide[i]);
    args.push_back(Utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(w.data()), w.size())));
  }
  LocalFree(wide);
  return args;
}

std::filesystem::path PathFromArgument(std::string_view arg) {
  std::u16string wide = Utf8ToUtf16(arg);
  return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
}

void UseUtf8StandardStreams() {
  SetConsoleOutputCP(CP_UTF8);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

}  // namespace platform
