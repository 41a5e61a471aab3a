/*
 * Copies argument bytes without converting them; the standard streams need no setup here.
 */
#include "platform/command_line.h"

namespace platform {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 the range below would start past its end.
  if (argc < 1) return {};
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path PathFromArgument(std::string_view arg) {
  return std::filesystem::path(std::string(arg));
}

void UseUtf8StandardStreams() {}

}  // namespace platform
