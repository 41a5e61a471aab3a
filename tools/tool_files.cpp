#include "tools/tool_files.h"

#include <cstdio>
#include <filesystem>

#include "platform/command_line.h"
#include "platform/files.h"

namespace gaibu_tool {

namespace {

void Say(const std::string& arg, const char* what) {
  std::fprintf(stderr, "gaibu-tool: %s: %s\n", arg.c_str(), what);
}

// What stands at a path that could not be read or written, in the user's words;
// nullptr when it is a file (or the system will not say), and the failure lay
// elsewhere.
const char* WhatIsThere(const std::filesystem::path& path) {
  switch (platform::KindOfPath(path)) {
    case platform::PathKind::Missing:
      return "no such file";
    case platform::PathKind::Folder:
      return "is a folder";
    case platform::PathKind::Device:
      return "is a device, not a file";
    case platform::PathKind::Pipe:
      return "is a pipe, not a file";
    case platform::PathKind::Other:
      return "is not a file";
    case platform::PathKind::File:
    case platform::PathKind::Unknown:
      break;
  }
  return nullptr;
}

constexpr char kNoMemory[] = "not enough memory to read the file";

// Why a path that the reader did not take could not be read.
void SayUnread(const std::string& arg, const std::filesystem::path& path, bool outOfMemory) {
  const char* what = outOfMemory ? kNoMemory : WhatIsThere(path);
  Say(arg, what != nullptr ? what : "cannot read the file");
}

// A store that failed on something that is no file says what it is; one that
// failed on a file or a new name, only that it failed.
void SayUnstored(const std::string& arg, const std::filesystem::path& path) {
  const platform::PathKind kind = platform::KindOfPath(path);
  const bool file = kind == platform::PathKind::File || kind == platform::PathKind::Missing ||
                    kind == platform::PathKind::Unknown;
  Say(arg, file ? "cannot store the file" : WhatIsThere(path));
}

}  // namespace

// Names are taken as the system gave them: a name that is not UTF-8 must not turn
// into another file's name on the way.
bool LoadInput(gaibu::TJGdata& g, const std::string& arg) {
  const std::filesystem::path path = platform::PathFromArgument(arg);
  const gaibu::TempFileStatus status = g.LoadTempPath(path);
  if (status == gaibu::TempFileStatus::Read) return true;
  SayUnread(arg, path, status == gaibu::TempFileStatus::OutOfMemory);
  return false;
}

bool ReadInputText(gaibu::TJGdata& g, const std::string& arg, std::string& bytes) {
  const std::filesystem::path path = platform::PathFromArgument(arg);
  const platform::FileReadResult result = platform::ReadFileAt(path, bytes);
  if (result == platform::FileReadResult::Read && g.ReadTempText(bytes)) return true;
  // A file read whole but not taken in held more than memory allows.
  const bool outOfMemory = result == platform::FileReadResult::OutOfMemory ||
                           result == platform::FileReadResult::Read;
  SayUnread(arg, path, outOfMemory);
  return false;
}

bool StoreOutput(const std::string& arg, std::string_view bytes) {
  const std::filesystem::path path = platform::PathFromArgument(arg);
  if (platform::WriteFileAtomicAt(path, bytes)) return true;
  SayUnstored(arg, path);
  return false;
}

bool SaveOutput(gaibu::TJGdata& g, const std::string& arg) {
  const std::filesystem::path path = platform::PathFromArgument(arg);
  if (g.SaveTempPath(path)) return true;
  SayUnstored(arg, path);
  return false;
}

bool PrintOutput(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return true;
  std::fprintf(stderr, "gaibu-tool: error: cannot write to standard output\n");
  return false;
}

int UsageError(std::string_view message) {
  std::fprintf(stderr, "gaibu-tool: error: %.*s\n", static_cast<int>(message.size()),
               message.data());
  return 2;
}

}  // namespace gaibu_tool
