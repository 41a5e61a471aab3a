// The files a gaibu-tool command reads and writes, named on its command line, and
// what it says on standard error when one of them fails. An input that cannot be
// read is reported as what its path is ("is a folder", "is a device", "no such
// file" ...), and no command then writes anything.
#pragma once

#include <string>
#include <string_view>

#include "gaibu/JwwGaibu.h"

namespace gaibu_tool {

// Reads the host file named by arg into g, as LoadTempPath does; false after saying
// why on standard error, g then being at its initial values.
bool LoadInput(gaibu::TJGdata& g, const std::string& arg);

// Reads the host file named by arg into g with ReadTempText, keeping its bytes in
// bytes; false after saying why on standard error.
bool ReadInputText(gaibu::TJGdata& g, const std::string& arg, std::string& bytes);

// Stores bytes as the file named by arg with the project's atomic store (the whole
// new file or none); false after saying why on standard error.
bool StoreOutput(const std::string& arg, std::string_view bytes);

// Stores the output buffer of g as the file named by arg, as SaveTempPath does;
// false after saying why on standard error.
bool SaveOutput(gaibu::TJGdata& g, const std::string& arg);

// Writes text to standard output; false after saying so on standard error when it
// did not all arrive (a full disk, a closed pipe).
bool PrintOutput(std::string_view text);

// "gaibu-tool: error: message" on standard error; returns the usage status 2.
int UsageError(std::string_view message);

}  // namespace gaibu_tool
