// Storing under faults: killed writers, a folder that takes no new file, the file
// size limit, a full file system, a read-only file, a folder that disappears, and
// two processes storing into one folder. Whatever happens, the target is the
// complete old file, the complete new file, or no file (an empty one where even
// deleting is refused), and temporary files do not outlive the next store.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/child_process_posix.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempFolder;
using test_support::Findings;
using test_support::InChild;
using Clock = std::chrono::steady_clock;
using Names = std::vector<std::string>;

constexpr const char* kTarget = "JWC_TEMP.TXT";

// Drawing command lines of about size bytes; versions with another seed differ at
// almost every line, so any mix of two versions equals neither.
std::string ExchangeBytes(unsigned seed, std::size_t size) {
  std::string out;
  out.reserve(size + 64);
  for (unsigned n = 0; out.size() < size; ++n)
    out += "z3\r\n" + std::to_string(n) + " 0 " + std::to_string(n * 7 + seed) + " 20\r\n";
  return out;
}

std::string ReadAll(const TempFolder& dir, const std::string& name) {
  std::string bytes;
  platform::ReadWholeFile(dir.Text(name), bytes);
  return bytes;
}

Names Leftovers(const fs::path& folder) {
  Names names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(".k482.", 0) == 0) names.push_back(name);
  }
  return names;
}

bool IsSkip(const std::string& report) { return report.rfind("skip: ", 0) == 0; }

// In a child: dir refuses new files, as a folder without write permission does for
// its user, root included. Empty, or why it could not be arranged.
std::string RefuseNewFiles(const fs::path& dir) {
  if (::chmod(dir.c_str(), 0555) != 0) return "skip: cannot change the folder's mode";
  if (!test_support::DropPermissionOverride()) return "skip: cannot drop the permission override";
  const fs::path probe = dir / "probe";
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  if (fd < 0) return {};
  ::close(fd);
  ::unlink(probe.c_str());
  return "skip: the folder still takes new files";
}

// In a child: a small tmpfs of the given size on dir, in a mount namespace of its
// own so that it vanishes with the child. Empty, or why it is not possible here.
std::string MountSmallTmpfs(const fs::path& dir, const char* size) {
  if (::unshare(CLONE_NEWNS) != 0) return std::string("skip: no mount namespace: ") + std::strerror(errno);
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return std::string("skip: mounts not private: ") + std::strerror(errno);
  const std::string options = std::string("size=") + size;
  if (::mount("k482test", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
    return std::string("skip: cannot mount tmpfs: ") + std::strerror(errno);
  return {};
}

// In a child: the file size limit at limit bytes, reported by a failing write
// rather than by the signal.
void LimitFileSize(rlim_t limit) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit r{};
  ::getrlimit(RLIMIT_FSIZE, &r);
  r.rlim_cur = limit;
  ::setrlimit(RLIMIT_FSIZE, &r);
}

// The host's file in a folder that takes no new file is still written, in place;
// a file that does not exist yet cannot be made there.
TEST(StoreFaults, FolderRefusingNewFilesIsWrittenInPlace) {
  TempFolder dir;
  dir.Write(kTarget, "hp1 0 0\r\nhp2 100 0\r\nhp3 100 20\r\n");
  const std::string report = InChild([&] {
    if (std::string why = RefuseNewFiles(dir.Path()); !why.empty()) return why;
    Findings f;
    f.Expect(platform::WriteFileAtomic(dir.Text(kTarget), "hq\r\n"), "store reported failure");
    f.Expect(dir.Read(kTarget) == "hq\r\n", "target holds '" + dir.Read(kTarget) + "'");
    f.Expect(!platform::WriteFileAtomic(dir.Text("k479.dat"), "50\r\n"), "new file reported stored");
    f.Expect(dir.Names() == Names{kTarget}, "the folder holds more than the target");
    return f.text;
  });
  if (IsSkip(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
}

// An in-place write that fails half way cannot delete the file in such a folder:
// the file is emptied, never left half written.
TEST(StoreFaults, FailedInPlaceWriteLeavesAnEmptyFile) {
  TempFolder dir;
  dir.Write(kTarget, ExchangeBytes(1, 3000));
  const std::string report = InChild([&] {
    if (std::string why = RefuseNewFiles(dir.Path()); !why.empty()) return why;
    LimitFileSize(1000);
    Findings f;
    f.Expect(!platform::WriteFileAtomic(dir.Text(kTarget), ExchangeBytes(2, 4000)),
             "store beyond the size limit reported success");
    f.Expect(fs::exists(dir.Path() / kTarget) && fs::file_size(dir.Path() / kTarget) == 0,
             "target is not empty");
    f.Expect(dir.Names() == Names{kTarget}, "the folder holds more than the target");
    return f.text;
  });
  if (IsSkip(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
}

// A read-only file in a folder that takes new files is replaced whole, as the
// folder would also let it be deleted; where the folder refuses, it stays whole.
TEST(StoreFaults, ReadOnlyFile) {
  TempFolder dir;
  dir.Write(kTarget, "old\r\n");
  fs::permissions(dir.Path() / kTarget, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(platform::WriteFileAtomic(dir.Text(kTarget), "new\r\n"));
  EXPECT_EQ(dir.Read(kTarget), "new\r\n");
  EXPECT_EQ(dir.Names(), Names{kTarget});

  fs::permissions(dir.Path() / kTarget, fs::perms::owner_read | fs::perms::group_read);
  const std::string report = InChild([&] {
    if (std::string why = RefuseNewFiles(dir.Path()); !why.empty()) return why;
    Findings f;
    f.Expect(!platform::WriteFileAtomic(dir.Text(kTarget), "newer\r\n"), "store reported success");
    f.Expect(dir.Read(kTarget) == "new\r\n", "target holds '" + dir.Read(kTarget) + "'");
    f.Expect(dir.Names() == Names{kTarget}, "the folder holds more than the target");
    return f.text;
  });
  if (IsSkip(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
}

// A file system that fills up half way: the temporary file and the old target go,
// and the next store that fits succeeds. In place, the target is emptied.
TEST(StoreFaults, FullFileSystem) {
  TempFolder dir;
  fs::create_directory(dir.Path() / "small");
  const fs::path small = dir.Path() / "small";
  const std::u16string target = dir.Text(std::string("small/") + kTarget);
  const std::string report = InChild([&] {
    if (std::string why = MountSmallTmpfs(small, "1m"); !why.empty()) return why;
    Findings f;
    f.Expect(platform::WriteFileAtomic(target, ExchangeBytes(1, 400 << 10)), "first store failed");
    f.Expect(!platform::WriteFileAtomic(target, ExchangeBytes(2, 800 << 10)),
             "store beyond the free space reported success");
    f.Expect(fs::is_empty(small), "the full file system still holds files");
    f.Expect(platform::WriteFileAtomic(target, ExchangeBytes(3, 300 << 10)),
             "store after the failure failed");
    if (std::string why = RefuseNewFiles(small); !why.empty()) return f.text + why;
    f.Expect(!platform::WriteFileAtomic(target, ExchangeBytes(4, 2 << 20)),
             "in-place store beyond the free space reported success");
    f.Expect(fs::exists(small / kTarget) && fs::file_size(small / kTarget) == 0,
             "in-place target is not empty");
    return f.text;
  });
  if (IsSkip(report)) GTEST_SKIP() << report << " (the file size limit tests stand in)";
  EXPECT_EQ(report, "");
}

// A folder that is gone before the store is not made again; one removed while the
// store runs ends the store cleanly, whatever the moment.
TEST(StoreFaults, FolderThatVanishes) {
  TempFolder dir;
  EXPECT_FALSE(platform::WriteFileAtomic(dir.Text("gone/JWC_TEMP.TXT"), "hq\r\n"));
  EXPECT_FALSE(fs::exists(dir.Path() / "gone"));

  const std::string bytes = ExchangeBytes(1, 4 << 20);
  const fs::path folder = dir.Path() / "host";
  std::mt19937 rng(11);
  for (int round = 0; round < 20; ++round) {
    fs::create_directory(folder);
    dir.Write("host/JWC_TEMP.TXT", "hp1 0 0\r\n");
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng));
    std::thread remover([&] {
      std::this_thread::sleep_for(delay);
      std::error_code ec;
      while (fs::exists(folder, ec)) fs::remove_all(folder, ec);
    });
    platform::WriteFileAtomic(dir.Text("host/JWC_TEMP.TXT"), bytes);
    remover.join();
    EXPECT_FALSE(fs::exists(folder)) << "round " << round;
  }
  EXPECT_EQ(dir.Names(), Names{});
}

pid_t DeadProcess() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// The next store removes temporary files whose writer has ended; files of a writer
// that still runs or still holds its file locked (a process this one cannot see),
// and names that only look alike, are left alone.
TEST(StoreFaults, NextStoreRemovesOnlyLeftoversOfEndedWriters) {
  TempFolder dir;
  const std::string dead = std::to_string(DeadProcess());
  const std::string alive = std::to_string(::getppid());
  const Names kept = {".k482." + alive + ".0.tmp", ".k482." + dead + ".7.tmp.bak",
                      ".k482.x.1.tmp", "k482." + dead + ".1.tmp", ".k482." + dead + ".9.tmp"};
  for (const std::string& name : kept) dir.Write(name, "partial");
  dir.Write(".k482." + dead + ".0.tmp", "partial");
  dir.Write(".k482." + dead + ".12.tmp", "partial");
  const fs::path locked = dir.Path() / kept.back();
  int fd = ::open(locked.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  EXPECT_TRUE(platform::WriteFileAtomic(dir.Text(kTarget), "hq\r\n"));
  ::close(fd);
  Names want = kept;
  want.push_back(kTarget);
  std::sort(want.begin(), want.end());
  EXPECT_EQ(dir.Names(), want);
}

// Two processes storing into one folder at the same time: every store succeeds,
// the target is one of the two files whole, and nothing else is left.
TEST(StoreFaults, TwoProcessesStoringIntoOneFolder) {
  TempFolder dir;
  const std::string versions[2] = {ExchangeBytes(1, 2 << 20), ExchangeBytes(2, 3 << 20)};
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    if (writers[w] == 0) {
      int failures = 0;
      for (int n = 0; n < 15; ++n) failures += !platform::WriteFileAtomic(dir.Text(kTarget), versions[w]);
      ::_exit(failures);
    }
  }
  for (pid_t pid : writers) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  const std::string stored = ReadAll(dir, kTarget);
  EXPECT_TRUE(stored == versions[0] || stored == versions[1]) << stored.size() << " bytes";
  EXPECT_EQ(dir.Names(), Names{kTarget});
}

pid_t StartStore(const std::u16string& target, const std::string& bytes) {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(platform::WriteFileAtomic(target, bytes) ? 0 : 1);
  return pid;
}

// Stores of an exchange-sized file killed at random moments across the whole
// store: the target is always the complete old or the complete new file, and the
// next store leaves no temporary file of the killed ones.
TEST(StoreFaults, KilledStoresLeaveTheOldOrTheNewFile) {
  TempFolder dir;
  const std::u16string target = dir.Text(kTarget);
  const std::string versions[2] = {ExchangeBytes(1, 16 << 20), ExchangeBytes(2, 24 << 20)};
  ASSERT_TRUE(platform::WriteFileAtomic(target, versions[0]));
  int current = 0;

  // How long a whole store takes here, from the fork on: the kills spread over it.
  std::vector<Clock::duration> runs;
  for (int n = 0; n < 3; ++n) {
    const auto start = Clock::now();
    int status = 0;
    ::waitpid(StartStore(target, versions[1 - current]), &status, 0);
    runs.push_back(Clock::now() - start);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    current = 1 - current;
  }
  std::sort(runs.begin(), runs.end());
  // The moments are drawn from [0, span]. A store that completes before its kill
  // shortens the span, a killed one lengthens it a little, so that about one kill in
  // six comes after the end and the rest spread over the store, however its speed
  // varies from round to round.
  double span = static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(runs[1]).count());

  std::mt19937 rng(482);
  int kills = 0, completed = 0, replaced = 0;
  std::size_t mostLeftovers = 0;
  for (int round = 0; kills < 200 && round < 1000; ++round) {
    const int next = 1 - current;
    const pid_t pid = StartStore(target, versions[next]);
    const double moment = std::uniform_real_distribution<double>(0, span)(rng);
    std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long long>(moment)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
      ++kills;
      span *= 1.02;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      ++completed;
      span *= 0.9;
    }
    const std::string stored = ReadAll(dir, kTarget);
    if (stored == versions[next]) {
      current = next;
      ++replaced;
    } else {
      ASSERT_TRUE(stored == versions[current])
          << "round " << round << ": the target holds " << stored.size() << " bytes";
    }
    mostLeftovers = std::max(mostLeftovers, Leftovers(dir.Path()).size());
  }
  EXPECT_GE(kills, 200);
  std::cout << "kills " << kills << ", completed " << completed << ", replaced " << replaced
            << ", span at the end " << span / 1000 << " ms, most leftovers at once " << mostLeftovers << "\n";

  ASSERT_TRUE(platform::WriteFileAtomic(target, versions[0]));
  EXPECT_EQ(dir.Names(), Names{kTarget});
}

}  // namespace
