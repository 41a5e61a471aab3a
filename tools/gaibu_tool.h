// The commands of gaibu-tool on byte-text arguments, apart from how the system
// hands over its command line (gaibu_tool_main.cpp).
#pragma once

#include <string>
#include <vector>

namespace gaibu_tool {

// Runs the command named by args[0] with the arguments after it; output goes to
// standard output, messages to standard error. Returns the exit status: 0 done,
// 1 the input could not be read or the output not written, or check found a line
// the reader ignores; 2 a usage error.
int Run(const std::vector<std::string>& args);

}  // namespace gaibu_tool
