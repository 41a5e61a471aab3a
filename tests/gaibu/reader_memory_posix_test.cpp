// Reading a host file that does not fit in memory: the read ends with the initial
// state and says so, and the program goes on. Each case runs in a child process
// whose address space is limited, as a machine with little memory would be.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "gaibu/JwwGaibu.h"
#include "support/child_process_posix.h"

namespace gaibu {
namespace {

namespace fs = std::filesystem;

using test_support::AddressSpaceInUse;
using test_support::InChildWithLimit;
using test_support::kAddressLimitsWork;
using test_support::kMiB;

// A host file in the test's temporary folder, written piece by piece so that this
// process never holds it; removed afterwards.
class BigFile {
 public:
  // The process number keeps two suites that run at once (a Release and a
  // sanitizer build, say) out of each other's files.
  explicit BigFile(const std::string& name)
      : path_(fs::path(testing::TempDir()) / (std::to_string(::getpid()) + "_" + name)) {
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
