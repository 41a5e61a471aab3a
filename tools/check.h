// gaibu-tool check: what the host will make of an exchange file, from the reader's
// own account of every line.
#pragma once

#include <string>
#include <vector>

namespace gaibu_tool {

// check FILE (args: FILE). Prints on standard output the file's encoding, whether
// "hq" is still its first line, the lines read and the attribute lines among them,
// the indicated points, the entities of each kind, and every line the reader
// ignores with its number, its first characters and why. Returns 0 when every line
// is understood, 1 when one is ignored or the file cannot be read (then nothing is
// printed), 2 for a usage error.
int Check(const std::vector<std::string>& args);

}  // namespace gaibu_tool
