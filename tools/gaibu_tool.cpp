// gaibu-tool: reads a host exchange file and shows what the exchange state holds.
//
//   gaibu-tool dump FILE    the whole state as one JSON object (UTF-8) on stdout
//
// Usage errors: one line "gaibu-tool: error: ..." on stderr, exit status 2.
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {

constexpr int kUsageError = 2;

int UsageError(std::string_view message) {
  std::fprintf(stderr, "gaibu-tool: error: %.*s\n", static_cast<int>(message.size()),
               message.data());
  return kUsageError;
}

// A missing or unreadable input is no error for the exchange state, which keeps
// its initial values; the tool still says so and ends with status 1.
int Dump(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError("usage: gaibu-tool dump FILE");
  std::u16string path = platform::Utf8ToUtf16(args[0]);
  const bool found = platform::FileExists(path);
  const bool readable = found && std::ifstream(platform::ToPath(path), std::ios::binary).is_open();
  gaibu::TJGdata g;
  g.OpenTempFile(path);
  std::string json = gaibu::DumpJson(g);
  // A full disk or a closed pipe must not pass for a complete dump.
  bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
  if (std::fflush(stdout) != 0 || !written) {
    std::fprintf(stderr, "gaibu-tool: error: cannot write the dump to standard output\n");
    return 1;
  }
  if (readable) return 0;
  std::fprintf(stderr, "gaibu-tool: %s: %s\n", args[0].c_str(), found ? "cannot read the file" : "no such file");
  return 1;
}

struct Command {
  std::string_view name;
  int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"dump", Dump},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return UsageError("missing command (try: gaibu-tool dump FILE)");
  std::string_view name = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  for (const auto& command : kCommands) {
    if (command.name == name) return command.run(args);
  }
  return UsageError("unknown command '" + std::string(name) + "' (try: gaibu-tool dump FILE)");
}
