// gaibu-tool: reads a host exchange file and shows what the exchange state holds,
// or writes its entities back as the host would read them.
//
//   gaibu-tool dump FILE
//       the whole state as one JSON object (UTF-8) on standard output
//   gaibu-tool reemit IN OUT [--grouped] [a1 a2 a3 a4 a5 a6 a7 a8]
//       reads IN, writes every entity back (polyline groups bracketed with
//       --grouped) with the eight overrides (default -1 -1 -1 -1 -1 -1 -1 0), and
//       stores the lines as OUT
//
// Usage errors: one line "gaibu-tool: error: ..." on standard error, exit status 2.
// An input that is missing or cannot be read (for want of memory too) leaves the
// exchange state at its initial values: the command still does its work, says so,
// and ends with 1. File names are used as the system passed them.
#include "tools/gaibu_tool.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "platform/command_line.h"

namespace gaibu_tool {

namespace {

constexpr int kUsageError = 2;
constexpr std::string_view kDumpUsage = "usage: gaibu-tool dump FILE";
constexpr std::string_view kReemitUsage =
    "usage: gaibu-tool reemit IN OUT [--grouped] [a1 a2 a3 a4 a5 a6 a7 a8]";

int UsageError(std::string_view message) {
  std::fprintf(stderr, "gaibu-tool: error: %.*s\n", static_cast<int>(message.size()),
               message.data());
  return kUsageError;
}

int Failure(const std::string& path, const char* what) {
  std::fprintf(stderr, "gaibu-tool: %s: %s\n", path.c_str(), what);
  return 1;
}

// Reads the input into g; 0, or 1 after saying why nothing could be read. The
// name is taken as the system gave it: a name that is not UTF-8 must not turn into
// another file's name on the way.
int Load(gaibu::TJGdata& g, const std::string& path) {
  switch (g.LoadTempPath(platform::PathFromArgument(path))) {
    case gaibu::TempFileStatus::Read:
      return 0;
    case gaibu::TempFileStatus::Missing:
      return Failure(path, "no such file");
    case gaibu::TempFileStatus::Unreadable:
      break;
    case gaibu::TempFileStatus::OutOfMemory:
      return Failure(path, "not enough memory to read the file");
  }
  return Failure(path, "cannot read the file");
}

int Dump(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError(kDumpUsage);
  gaibu::TJGdata g;
  const int loaded = Load(g, args[0]);
  const std::string json = gaibu::DumpJson(g);
  // A full disk or a closed pipe must not pass for a complete dump.
  const bool written = std::fwrite(json.data(), 1, json.size(), stdout) == json.size();
  if (std::fflush(stdout) != 0 || !written) {
    std::fprintf(stderr, "gaibu-tool: error: cannot write the dump to standard output\n");
    return 1;
  }
  return loaded;
}

// A whole decimal int, optionally negative; nothing else.
bool ParseInt(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// The tool runs unattended: a key held meanwhile must not empty its output.
bool NeverHeld() { return false; }

int Reemit(const std::vector<std::string>& args) {
  bool grouped = false;
  std::vector<std::string> operands;
  for (const std::string& arg : args) {
    if (arg == "--grouped") {
      grouped = true;
    } else if (arg.starts_with("--")) {
      return UsageError("unknown option '" + arg + "' (" + std::string(kReemitUsage) + ")");
    } else {
      operands.push_back(arg);
    }
  }
  if (operands.size() != 2 && operands.size() != 10) return UsageError(kReemitUsage);
  std::array<int, 8> a = {-1, -1, -1, -1, -1, -1, -1, 0};
  for (std::size_t k = 2; k < operands.size(); ++k) {
    if (!ParseInt(operands[k], a[k - 2])) {
      return UsageError("not an integer: '" + operands[k] + "' (" + std::string(kReemitUsage) +
                        ")");
    }
  }

  gaibu::TJGdata g;
  const int loaded = Load(g, operands[0]);
  g.S_Init();
  g.SetEscapePoll(NeverHeld);
  if (grouped) {
    g.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  } else {
    g.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  }
  if (!g.SaveTempPath(platform::PathFromArgument(operands[1]))) {
    return Failure(operands[1], "cannot store the file");
  }
  return loaded;
}

struct Command {
  std::string_view name;
  int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"dump", Dump},
    {"reemit", Reemit},
};

constexpr std::string_view kTry = " (try: gaibu-tool dump FILE, or gaibu-tool reemit IN OUT)";

}  // namespace

int Run(const std::vector<std::string>& args) {
  if (args.empty()) return UsageError("missing command" + std::string(kTry));
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  for (const Command& command : kCommands) {
    if (command.name == args[0]) return command.run(rest);
  }
  return UsageError("unknown command '" + args[0] + "'" + std::string(kTry));
}

}  // namespace gaibu_tool
