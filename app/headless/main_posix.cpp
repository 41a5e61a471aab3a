// Entry of k482-headless where the command line arrives as UTF-8 bytes.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/headless/headless.h"

int main(int argc, char** argv) {
  try {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return app::headless::RunHeadless(args, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::fputs("k482-headless: error: ", stderr);
    std::fputs(e.what(), stderr);
    std::fputs("\n", stderr);
    return 1;
  }
}
