// Entry of gaibu-tool: the arguments and the output streams as every system
// hands them over alike (platform/command_line.h).
#include <cstdio>
#include <exception>

#include "platform/command_line.h"
#include "tools/gaibu_tool.h"

int main(int argc, char** argv) {
  try {
    platform::UseUtf8StandardStreams();
    return gaibu_tool::Run(platform::ProgramArguments(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gaibu-tool: error: %s\n", e.what());
    return 1;
  }
}
