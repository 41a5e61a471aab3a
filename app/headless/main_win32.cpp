// Entry of k482-headless on Windows: the command line arrives as UTF-16 and the
// console is switched to UTF-8 for the output lines.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/headless.h"
#include "platform/codepage.h"

int wmain(int argc, wchar_t** argv) {
  try {
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
      std::wstring_view w(argv[i]);
      std::u16string_view u(reinterpret_cast<const char16_t*>(w.data()), w.size());
      args.push_back(platform::Utf16ToUtf8(u));
    }
    return app::headless::RunHeadless(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::fputs("k482-headless: error: ", stderr);
    std::fputs(e.what(), stderr);
    std::fputs("\n", stderr);
    return 1;
  }
}
