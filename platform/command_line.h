// How a command-line tool receives its arguments and hands out its output, the
// same on every system: arguments as byte texts, output bytes unchanged.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments after its name. Off Windows they are the bytes the
// system passed (file names need not be UTF-8 there); on Windows the wide command
// line converted to UTF-8, so no character is lost to the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard output and error pass bytes through unchanged (no CR put before each
// LF on Windows), and a Windows console shows them as UTF-8. Call first thing.
void UseUtf8StandardStreams();

}  // namespace platform
