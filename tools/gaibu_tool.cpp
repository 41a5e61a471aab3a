// gaibu-tool: reads a host exchange file and shows what the exchange state holds,
// what the host will make of the file, or a drawing of it, or writes its entities
// back as the host would read them. kHelp below is the usage of every command.
//
// Usage errors: one line "gaibu-tool: error: ..." on standard error, exit status 2.
// An input that cannot be read is reported as what it is, exit status 1, and
// nothing is printed or stored. File names are used as the system passed them.
#include "tools/gaibu_tool.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "gaibu/JwwGaibu.h"
#include "render/svg.h"
#include "tools/check.h"
#include "tools/tool_files.h"

namespace gaibu_tool {

namespace {

constexpr std::string_view kHelp =
    "usage: gaibu-tool COMMAND ARGUMENTS\n"
    "\n"
    "  gaibu-tool dump FILE\n"
    "      the exchange state read from the host file FILE, as one JSON object\n"
    "  gaibu-tool reemit IN OUT [--grouped] [a1 a2 a3 a4 a5 a6 a7 a8]\n"
    "      reads IN and stores every entity it holds as command lines in OUT\n"
    "      (polyline groups bracketed with --grouped), with the overrides of layer\n"
    "      group, layer, colour, line type, width, text colour, text code and solid\n"
    "      RGB value (default -1 -1 -1 -1 -1 -1 -1 0: each entity's own)\n"
    "  gaibu-tool check FILE [--answer]\n"
    "      what the host will make of FILE: its encoding, whether \"hq\" is still\n"
    "      its first line, its entities and attribute lines, every line the reader\n"
    "      ignores, with its number and why, and every line it reads but maybe not\n"
    "      as meant (a text's '\"' forgotten, four fields read as a line, a blank\n"
    "      after a key that carries its value ...), with what it made of it; exit\n"
    "      status 0 when the host reads every line as written, 1 when a line is\n"
    "      ignored or in doubt; with --answer, FILE is a tool's answer, and status 3\n"
    "      says that its first line is still \"hq\": the tool stored nothing and\n"
    "      the host draws nothing\n"
    "  gaibu-tool svg FILE OUT.svg [--host HOSTFILE]\n"
    "      the entities of FILE drawn as the host shows them, on a white sheet; with\n"
    "      --host, FILE is a tool's answer to the host file HOSTFILE, drawn at the\n"
    "      scales and text styles of HOSTFILE's drawing, as the host carries it out\n"
    "  gaibu-tool --help | --version\n"
    "\n"
    "Exit status: 0 done; 1 a file could not be read or written (nothing is then\n"
    "written), or check found a line ignored or in doubt; 2 a usage error; 3 check\n"
    "--answer found \"hq\" still the first line.\n";

constexpr std::string_view kDumpUsage = "usage: gaibu-tool dump FILE";
constexpr std::string_view kReemitUsage =
    "usage: gaibu-tool reemit IN OUT [--grouped] [a1 a2 a3 a4 a5 a6 a7 a8]";
constexpr std::string_view kSvgUsage = "usage: gaibu-tool svg FILE OUT.svg [--host HOSTFILE]";

int Dump(const std::vector<std::string>& args) {
  if (args.size() != 1) return UsageError(kDumpUsage);
  gaibu::TJGdata g;
  if (!LoadInput(g, args[0])) return 1;
  return PrintOutput(gaibu::DumpJson(g)) ? 0 : 1;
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
  if (!LoadInput(g, operands[0])) return 1;
  g.S_Init();
  g.SetEscapePoll(NeverHeld);
  if (grouped) {
    g.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  } else {
    g.S_EntAll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
  }
  return SaveOutput(g, operands[1]) ? 0 : 1;
}

int Svg(const std::vector<std::string>& args) {
  std::vector<std::string> operands;
  std::string host;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--host" && k + 1 < args.size() && host.empty()) {
      host = args[++k];
    } else if (args[k].starts_with("--")) {
      return UsageError(kSvgUsage);
    } else {
      operands.push_back(args[k]);
    }
  }
  if (operands.size() != 2) return UsageError(kSvgUsage);
  gaibu::TJGdata g;
  if (!host.empty()) {
    // Of the host file its scales, text styles and current attributes stay, which
    // the answer starts from; its own entities are not the answer's.
    if (!LoadInput(g, host)) return 1;
    g.BeginAnswer(g);
    if (!LoadInput(g, operands[0])) return 1;
  } else if (!LoadInput(g, operands[0])) {
    return 1;
  }
  return StoreOutput(operands[1], render::DrawSvg(g)) ? 0 : 1;
}

int Help(const std::vector<std::string>&) { return PrintOutput(kHelp) ? 0 : 1; }

int Version(const std::vector<std::string>&) {
  return PrintOutput("gaibu-tool " K482_VERSION "\n") ? 0 : 1;
}

struct Command {
  std::string_view name;
  int (*run)(const std::vector<std::string>& args);
};

constexpr Command kCommands[] = {
    {"dump", Dump},     {"reemit", Reemit},  {"check", Check},        {"svg", Svg},
    {"--help", Help},   {"-h", Help},        {"--version", Version},
};

constexpr std::string_view kTry = " (gaibu-tool --help lists the commands)";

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
