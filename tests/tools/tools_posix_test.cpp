// The command-line programs as a user runs them where POSIX systems differ from
// Windows: file names are bytes that need not be UTF-8, and a process may be
// given less address space than a host file needs.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/child_process_posix.h"
#include "support/run_program.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

using test_support::kAddressLimitsWork;
using test_support::kMiB;
using test_support::ReadBytes;
using test_support::WriteBytes;
using test_support::TempFolder;

// A host file whose second line is a line of 64 MiB: the file fits in 160 MiB of
// address space, the line does not (it takes two bytes a character to split).
void WriteHugeHostFile(const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "hk 7\r\n";
  const std::string chunk(kMiB, '\0');
  for (int i = 0; i < 64; ++i) out << chunk;
  out << "\r\n";
}
constexpr std::size_t kTooLittleMemory = 160 * kMiB;

struct Result {
  int status = -1;
  std::string out, err;
};

// Runs program with args (bytes, unchanged) in folder; with limit, under that much
// address space.
Result RunIn(const fs::path& program, const std::vector<std::string>& args,
             const TempFolder& folder, std::size_t limit = 0) {
  const fs::path out = folder.File("stdout.txt"), err = folder.File("stderr.txt");
  Result r;
  if (limit == 0) {
    r.status = test_support::RunProgram(program, args, folder.Path(), out, err);
  } else {
    pid_t pid = fork();
    if (pid == 0) {
      rlimit rl{limit, limit};
      if (setrlimit(RLIMIT_AS, &rl) != 0) _exit(126);
      _exit(test_support::RunProgram(program, args, folder.Path(), out, err) & 0xFF);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  r.out = ReadBytes(out);
  r.err = ReadBytes(err);
  fs::remove(out);
  fs::remove(err);
  return r;
}

const fs::path kGaibuTool = K482_GAIBU_TOOL_EXE;
const fs::path kHeadless = K482_HEADLESS_EXE;

// "\xFF" is no UTF-8; read as UTF-8 it would become U+FFFD, whose bytes name the
// decoy beside it.
TEST(GaibuToolPosix, NamesThatAreNotUtf8AreUsedAsGiven) {
  TempFolder folder;
  const std::string name = (folder.Path() / "\xFF.txt").string();
  const std::string decoy = (folder.Path() / "\xEF\xBF\xBD.txt").string();
  const std::string out = (folder.Path() / "\xFE.txt").string();
  WriteBytes(name, "hk 1\r\n0 0 10 0\r\n");
  WriteBytes(decoy, "hk 2\r\n");
  if (!fs::exists(fs::path(name))) GTEST_SKIP() << "the file system refuses such names";

  Result dump = RunIn(kGaibuTool, {"dump", name}, folder);
  EXPECT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("\"Jikukaku\":1,"), std::string::npos);

  Result reemit = RunIn(kGaibuTool, {"reemit", name, out}, folder);
  EXPECT_EQ(reemit.status, 0) << reemit.err;
  EXPECT_NE(ReadBytes(out).find("0 0 10 0\r\n"), std::string::npos);
  EXPECT_EQ(ReadBytes(decoy), "hk 2\r\n");

  fs::remove(fs::path(name));
  Result missing = RunIn(kGaibuTool, {"dump", name}, folder);
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
}

// A file that does not fit is a file that could not be read: said so, and nothing
// printed or stored that could pass for what it holds.
TEST(GaibuToolPosix, SaysWhenMemoryRanOut) {
  if (!kAddressLimitsWork) GTEST_SKIP() << "address space limits do not work under ASan";
  TempFolder folder;
  WriteHugeHostFile(folder.File("huge.txt"));
  const std::string huge = folder.File("huge.txt").string();
  const std::string out = folder.File("out.txt").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", huge}, std::vector<std::string>{"check", huge},
        std::vector<std::string>{"reemit", huge, out}, std::vector<std::string>{"svg", huge, out}}) {
    SCOPED_TRACE(args[0]);
    Result r = RunIn(kGaibuTool, args, folder, kTooLittleMemory);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "gaibu-tool: " + huge + ": not enough memory to read the file\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(fs::exists(out));
  }
}

// A host file too large for the memory at hand is a file that could not be read:
// the window shows the initial state and the run ends as it would without one.
TEST(HeadlessPosix, RunsOnWhenTheHostFileDoesNotFit) {
  if (!kAddressLimitsWork) GTEST_SKIP() << "address space limits do not work under ASan";
  TempFolder huge, none;
  WriteHugeHostFile(huge.File("JWC_TEMP.TXT"));
  const std::uintmax_t size = fs::file_size(huge.File("JWC_TEMP.TXT"));
  const std::vector<std::string> options = {"--set", "ComboBox3=0"};
  std::vector<std::string> args = {huge.Path().string()};
  args.insert(args.end(), options.begin(), options.end());
  Result r = RunIn(kHeadless, args, huge, kTooLittleMemory);
  args[0] = none.Path().string();
  Result expected = RunIn(kHeadless, args, none);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, expected.out);
  EXPECT_EQ(r.err, expected.err);
  EXPECT_EQ(fs::file_size(huge.File("JWC_TEMP.TXT")), size);
  EXPECT_EQ(ReadBytes(huge.File("k479.dat")), ReadBytes(none.File("k479.dat")));
}

}  // namespace
