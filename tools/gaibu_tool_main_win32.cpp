// Entry of gaibu-tool on Windows: the command line arrives as UTF-16 and becomes
// UTF-8, and the console shows the UTF-8 output as such.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "tools/gaibu_tool.h"

int wmain(int argc, wchar_t** argv) {
  try {
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
      std::wstring_view w(argv[i]);
      std::u16string_view u(reinterpret_cast<const char16_t*>(w.data()), w.size());
      args.push_back(platform::Utf16ToUtf8(u));
    }
    return gaibu_tool::Run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gaibu-tool: error: %s\n", e.what());
    return 1;
  }
}
