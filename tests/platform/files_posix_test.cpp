/*
 * Checks the file functions with symbolic links, a named pipe, a file size limit and the running
 * program's own folder. The tests that need files build them in a TempFolder of their own, then
 * compare what the function reports with what the folder holds.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;
using Names = std::vector<std::string>;

TEST(FileExistsPosix, FollowsLinks) {
  TempFolder dir;
  dir.Write("a.txt", "x");
  fs::create_directory(dir.Path() / "sub");
  fs::create_symlink(dir.Path() / "a.txt", dir.Path() / "to_file");
  fs::create_symlink(dir.Path() / "sub", dir.Path() / "to_folder");
  fs::create_symlink(dir.Path() / "gone", dir.Path() / "dangling");
  EXPECT_TRUE(platform::FileExists(dir.Text("to_file")));
  EXPECT_FALSE(platform::FileExists(dir.Text("to_folder")));
  EXPECT_FALSE(platform::FileExists(dir.Text("dangling")));
  // The link leads to a folder, so removal has to be refused and the folder behind the link has to
  // survive.
  EXPECT_FALSE(platform::RemoveFile(dir.Text("to_folder")));
  EXPECT_TRUE(fs::is_directory(dir.Path() / "sub"));
}

TEST(KindOfPathPosix, FollowsLinksAndNamesPipes) {
  TempFolder dir;
  fs::create_directory(dir.Path() / "sub");
  fs::create_symlink(dir.Path() / "sub", dir.Path() / "to_folder");
  fs::create_symlink(dir.Path() / "gone", dir.Path() / "dangling");
  // Nothing opens the other end of this pipe, so a check that opened it for a blocking read would
  // hang here.
  ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
  EXPECT_EQ(platform::KindOfPath(dir.File("to_folder")), platform::PathKind::Folder);
  EXPECT_EQ(platform::KindOfPath(dir.File("dangling")), platform::PathKind::Missing);
  EXPECT_EQ(platform::KindOfPath(dir.File("fifo")), platform::PathKind::Pipe);
}

// A write that fails half way (here: the file size limit, as a full disk would)
// must not leave the old target nor the partial temporary file.
TEST(WriteFileAtomicPosix, FailedWriteDeletesTargetAndTemporaryFile) {
  TempFolder dir;
  dir.Write("out.txt", "old");
  struct sigaction ignore {}, previous {};
  // By default SIGXFSZ ends the process; ignored, it lets the write beyond the limit fail with an
  // error instead.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit limit{}, saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  // Only the soft limit drops, so it can be raised again afterwards. Of the 4000 bytes to be
  // stored, at most 1000 fit into a file.
  limit.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &limit);
  bool written = platform::WriteFileAtomic(dir.Text("out.txt"), std::string(4000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_FALSE(written);
  EXPECT_EQ(dir.Names(), Names{});
}

TEST(ExecutableFolderPosix, HoldsThisTestProgram) {
  std::u16string folder = platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), u'/');
  EXPECT_EQ(folder.back(), u'/');
  EXPECT_TRUE(platform::FileExists(folder + u"platform_test"));
}

}  // namespace
