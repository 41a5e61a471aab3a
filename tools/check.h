// gaibu-tool check: what the host will make of an exchange file, from the reader's
// own account of every line.
#pragma once

#include <string>
#include <vector>

namespace gaibu_tool {

// check FILE [--answer] (args: FILE, and --answer in any place). Prints on standard output the file's encoding, whether
// "hq" is still its first line, the lines understood and the attribute lines among
// them, the indicated points, the entities of each kind, every line the reader
// ignores with its number, its first characters and why, and every line it reads but
// maybe not as meant, with what it made of it: its fields, and bytes it does not take
// as written (each run's offset in the line from 0, its bytes, and what is stored
// for them, or that control characters are dropped). Returns 0 when the host reads every
// line as written; 1 when a line is ignored or in doubt, or the file cannot be read
// (then nothing is printed); 2 for a usage error. With --answer, FILE is a tool's
// answer, and "hq" still its first line returns 3 whatever else it holds: the tool
// stored nothing, and the host draws nothing.
int Check(const std::vector<std::string>& args);

}  // namespace gaibu_tool
