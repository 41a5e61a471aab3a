// How a command-line tool receives its arguments and hands out its output, the
// same on every system: arguments as byte texts, output bytes unchanged.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program's arguments after its name. Off Windows they are the bytes the
// system passed (file names need not be UTF-8 there); on Windows the wide command
// line converted to UTF-8, so no character is lost to the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The file an argument of ProgramArguments names: off Windows its bytes unchanged,
// whatever they are; on Windows its UTF-8 read back as the wide name it came from
// (a lone surrogate there already became U+FFFD, so such a name does not return).
std::filesystem::path PathFromArgument(std::string_view arg);

// Standard output and error pass bytes through unchanged (no CR put before each
// LF on Windows), and a Windows console shows them as UTF-8. Call first thing.
void UseUtf8StandardStreams();

}  // namespace platform
