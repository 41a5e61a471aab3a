// Reading a host file that does not fit in memory: the read ends with the initial
// state and says so, and the program goes on. Each case runs in a child process
// whose address space is limited, as a machine with little memory would be.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "gaibu/JwwGaibu.h"

#if defined(__SANITIZE_ADDRESS__)
#define K482_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define K482_UNDER_ASAN 1
#endif
#endif

namespace gaibu {
namespace {

namespace fs = std::filesystem;

// AddressSanitizer reserves terabytes of address space up front: no limit on it
// can leave a program room to run.
#ifdef K482_UNDER_ASAN
constexpr bool kAddressLimitsWork = false;
#else
constexpr bool kAddressLimitsWork = true;
#endif

constexpr std::size_t kMiB = std::size_t{1} << 20;

// The address space this process uses now, in bytes; 0 when the system does not say.
std::size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  if (!(statm >> pages)) return 0;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Runs check in a child process that may grow by at most extra bytes of address
// space. check returns what went wrong, or "" when all is well. Returns the
// failure, or how the child ended when it did not end normally.
std::string InChildWithLimit(std::size_t extra, const std::function<std::string()>& check) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    close(fds[0]);
    std::size_t limit = AddressSpaceInUse() + extra;
    rlimit rl{limit, limit};
    std::string failure = "setrlimit failed";
    if (setrlimit(RLIMIT_AS, &rl) == 0) {
      // An exception must not unwind into the test framework's copy in this child.
      try {
        failure = check();
      } catch (...) {
        failure = "an exception escaped";
      }
    }
    ssize_t written = write(fds[1], failure.data(), failure.size());
    _exit(written == static_cast<ssize_t>(failure.size()) ? 0 : 3);
  }
  close(fds[1]);
  std::string failure;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) failure.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return "the child was killed by signal " + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child exited with " + std::to_string(WEXITSTATUS(status));
  return failure;
}

// A host file in the test's temporary folder, written piece by piece so that this
// process never holds it; removed afterwards.
class BigFile {
 public:
  explicit BigFile(const std::string& name) : path_(fs::path(testing::TempDir()) / name) {
    out_.open(path_, std::ios::binary);
  }
  ~BigFile() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  BigFile& Add(const std::string& bytes) {
    out_ << bytes;
    return *this;
  }
  BigFile& Repeat(char byte, std::size_t count) {
    const std::string chunk(kMiB, byte);
    for (; count >= chunk.size(); count -= chunk.size()) out_ << chunk;
    out_ << chunk.substr(0, count);
    return *this;
  }
  BigFile& RepeatLine(const std::string& line, int times) {
    std::string block;
    for (int i = 0; i < 1000; ++i) block += line;
    for (; times >= 1000; times -= 1000) out_ << block;
    for (; times > 0; --times) out_ << line;
    return *this;
  }
  std::u16string Close() {
    out_.close();
    std::string s = path_.string();
    return std::u16string(s.begin(), s.end());
  }

 private:
  fs::path path_;
  std::ofstream out_;
};

constexpr std::size_t kLine = 64 * kMiB;

// A line of L characters needs L bytes in the file and 2L while it is split, so
// room for half as much again as the file leaves the file loaded but the line
// unread. The lines read before it must not survive either.
TEST(ReaderMemory, ExhaustionLeavesTheInitialState) {
  if (!kAddressLimitsWork) GTEST_SKIP() << "address space limits do not work under ASan";
  if (AddressSpaceInUse() == 0) GTEST_SKIP() << "no /proc/self/statm";
  struct Case {
    const char* name;
    const char* head;  // before the long line's characters
    char fill;
    std::size_t extra;
  };
  const Case cases[] = {
      {"ASCII line (NUL bytes)", "hk 7\r\n0 0 10 0\r\nhp1 5 5\r\n", '\0', kLine * 3 / 2},
      {"UTF-8 line", "\xEF\xBB\xBFhk 7\r\n0 0 10 0\r\nhp1 5 5\r\n\xC3\xA9", 'x', kLine * 3 / 2},
      {"legacy code page line", "hk 7\r\n0 0 10 0\r\nhp1 5 5\r\n\x82\xA0", 'x', kLine * 3 / 2},
      {"file larger than memory", "hk 7\r\n", 'x', kLine / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BigFile file("k482_reader_memory.txt");
    const std::u16string path = file.Add(c.head).Repeat(c.fill, kLine).Add("\r\nhk 9\r\n").Close();
    std::string failure = InChildWithLimit(c.extra, [&path]() -> std::string {
      TJGdata g;
      if (g.LoadTempFile(path) != TempFileStatus::OutOfMemory) return "not reported";
      if (g.EntLine.capacity() != 0 || g.EntNo.capacity() != 0) return "tables kept";
      if (DumpJson(g) != DumpJson(TJGdata())) return "not the initial state";
      // The run goes on: the state still reads what fits.
      if (!g.ReadTempText("hk 3\r\n0 0 1 1\r\n") || g.Jikukaku != 3 || g.EntLineN != 1)
        return "the state is unusable afterwards";
      return "";
    });
    EXPECT_EQ(failure, "");
  }
}

// Lines that only begin with an entity's key cannot become one and must not
// reserve its room: here that room would leave none for the long line.
TEST(ReaderMemory, KeysWithoutFieldsReserveNothing) {
  if (!kAddressLimitsWork) GTEST_SKIP() << "address space limits do not work under ASan";
  if (AddressSpaceInUse() == 0) GTEST_SKIP() << "no /proc/self/statm";
  BigFile file("k482_reader_bare_keys.txt");
  const std::u16string path =
      file.RepeatLine("sl \r\n", 1'000'000).Add("hk 7").Repeat(' ', 32 * kMiB).Add("\r\n").Close();
  std::string failure = InChildWithLimit(160 * kMiB, [&path]() -> std::string {
    TJGdata g;
    if (g.LoadTempFile(path) != TempFileStatus::Read) return "not read";
    if (g.Jikukaku != 7 || g.EntN != 0) return "read wrongly";
    return "";
  });
  EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace gaibu
