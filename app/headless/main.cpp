// Entry of k482-headless: the arguments and the output streams as every system
// hands them over alike (platform/command_line.h).
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/headless/headless.h"
#include "platform/command_line.h"

int main(int argc, char** argv) {
  try {
    platform::UseUtf8StandardStreams();
    return app::headless::RunHeadless(platform::ProgramArguments(argc, argv), std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "k482-headless: error: %s\n", e.what());
    return 1;
  }
}
