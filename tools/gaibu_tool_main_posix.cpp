// Entry of gaibu-tool where the command line arrives as UTF-8 bytes.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/gaibu_tool.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return gaibu_tool::Run(args);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gaibu-tool: error: %s\n", e.what());
    return 1;
  }
}
