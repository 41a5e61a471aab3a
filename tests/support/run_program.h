// Runs a built program as a user would: its own process, a current folder of the
// test's choosing, standard output and standard error captured in files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Runs program with args (UTF-8, passed unchanged, no shell) in folder cwd, its
// standard output and error written to outFile and errFile. Returns the exit
// status, or -1 when the program could not be started or did not exit normally.
int RunProgram(const std::filesystem::path& program, const std::vector<std::string>& args,
               const std::filesystem::path& cwd, const std::filesystem::path& outFile,
               const std::filesystem::path& errFile);

}  // namespace test_support
