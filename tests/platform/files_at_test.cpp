// Files named by their native path: what loading and storing report, and that the
// name is used exactly as given.
#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/command_line.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;
using platform::FileReadResult;
using Names = std::vector<std::string>;

TEST(ReadFileAt, SaysWhatItFound) {
  TempFolder dir;
  std::string bytes("\xEF\xBB\xBFhq\r\n\0\x1A\xFF", 10);
  for (int i = 0; i < 20000; ++i) bytes += "0123456789";  // beyond one read chunk
  dir.Write("in.txt", bytes);
  dir.Write("empty.txt", "");
  fs::create_directory(dir.Path() / "sub");
  struct Case {
    fs::path path;
    FileReadResult result;
    std::string bytes;
  };
  const Case cases[] = {
      {dir.Path() / "in.txt", FileReadResult::Read, bytes},
      {dir.Path() / "empty.txt", FileReadResult::Read, ""},
      {dir.Path() / "missing.txt", FileReadResult::Missing, ""},
      {dir.Path() / "sub", FileReadResult::Missing, ""},
      {dir.Path() / "in.txt" / "inner", FileReadResult::Missing, ""},
      {fs::path(), FileReadResult::Missing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    std::string read = "stale";
    EXPECT_EQ(platform::ReadFileAt(c.path, read), c.result);
    EXPECT_EQ(read, c.bytes);
  }
}

TEST(WriteFileAtomicAt, CreatesAndReplacesLeavingNoTemporaryFile) {
  TempFolder dir;
  const fs::path target = dir.Path() / "JWC_TEMP.TXT";
  EXPECT_TRUE(platform::WriteFileAtomicAt(target, "old content, longer\r\n"));
  EXPECT_TRUE(platform::WriteFileAtomicAt(target, std::string("hq\r\n\0", 5)));
  EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), std::string("hq\r\n\0", 5));
  EXPECT_EQ(dir.Names(), Names{"JWC_TEMP.TXT"});
}

// A store that cannot complete leaves neither the target nor a temporary file; a
// folder in the target's place is never touched.
TEST(WriteFileAtomicAt, FailuresLeaveNothing) {
  TempFolder dir;
  fs::create_directory(dir.Path() / "sub");
  dir.Write("sub/keep.txt", "x");
  EXPECT_FALSE(platform::WriteFileAtomicAt(dir.Path() / "missing" / "out.txt", "x"));
  EXPECT_FALSE(platform::WriteFileAtomicAt(dir.Path() / "sub", "x"));
  EXPECT_FALSE(platform::WriteFileAtomicAt(fs::path(), "x"));
  EXPECT_EQ(dir.Names(), Names{"sub"});
  EXPECT_EQ(dir.Names("sub"), Names{"keep.txt"});
  EXPECT_FALSE(platform::RemoveFileAt(dir.Path() / "sub"));
  EXPECT_TRUE(platform::RemoveFileAt(dir.Path() / "sub" / "keep.txt"));
  EXPECT_FALSE(platform::RemoveFileAt(dir.Path() / "sub" / "keep.txt"));
}

// An argument names the file the system passed: on Windows the UTF-8 comes from
// the wide command line and goes back to the same wide name.
TEST(PathFromArgument, NamesTheFileTheArgumentNamed) {
  TempFolder dir;
  const std::u8string folder = dir.Path().u8string();
  const std::string name = std::string(folder.begin(), folder.end()) +
                           "/\xE5\xAF\xB8\xE6\xB3\x95 a.txt";  // 寸法 a.txt
  const fs::path path = platform::PathFromArgument(name);
  EXPECT_TRUE(platform::WriteFileAtomicAt(path, "x"));
  EXPECT_TRUE(fs::is_regular_file(dir.Path() / fs::path(u8"\u5BF8\u6CD5 a.txt")));
  std::string read;
  EXPECT_EQ(platform::ReadFileAt(platform::PathFromArgument(name), read), FileReadResult::Read);
  EXPECT_EQ(read, "x");
  EXPECT_TRUE(platform::PathFromArgument("").empty());
  // Where names are bytes, bytes that are no UTF-8 stay as they are.
  if constexpr (std::is_same_v<fs::path::value_type, char>) {
    EXPECT_EQ(platform::PathFromArgument("a\xFF.txt").native(), "a\xFF.txt");
  }
}

}  // namespace
