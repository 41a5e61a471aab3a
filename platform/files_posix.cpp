#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <system_error>

#include "platform/codepage.h"
#include "platform/files_detail.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

namespace detail {

NewFileResult WriteNewFile(const fs::path& path, std::string_view bytes) {
  // O_EXCL: never write through a file or link that someone else put there.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? NewFileResult::NameTaken : NewFileResult::NotCreated;
  // The lock tells a later store that this file is still being written, also to one
  // that cannot see this process (another PID namespace). Where locks are not
  // supported the process check alone decides.
  ::flock(fd, LOCK_EX | LOCK_NB);
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? NewFileResult::Written : NewFileResult::Failed;
}

bool WriteInPlace(const fs::path& path, std::string_view bytes) {
  // O_NONBLOCK keeps a FIFO in the target's place from blocking the open.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                  0666);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, bytes) &&
            ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

bool MakeEmpty(const fs::path& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) == 0;
  return ::close(fd) == 0 && ok;
}

bool MoveFileOver(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

bool WriterMayBeAlive(const fs::path& path, unsigned long pid) {
  if (pid == 0 || pid > static_cast<unsigned long>(INT_MAX)) return true;  // not a name of ours
  if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) return true;
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

}  // namespace detail

PathKind KindOfPath(const fs::path& path) {
  if (path.empty()) return PathKind::Missing;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? PathKind::Missing : PathKind::Unknown;
  }
  if (S_ISREG(st.st_mode)) return PathKind::File;
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return PathKind::Device;
  if (S_ISFIFO(st.st_mode)) return PathKind::Pipe;
  return PathKind::Other;  // a socket
}

// File names on Linux are bytes; UTF-8 is what the rest of the system expects.
fs::path ToPath(std::u16string_view path) { return fs::path(Utf16ToUtf8(path)); }

std::u16string ExecutableFolder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  std::u16string text = Utf8ToUtf16(exe.native());
  std::size_t slash = text.rfind(u'/');
  if (slash == std::u16string::npos) return {};
  return text.substr(0, slash + 1);
}

}  // namespace platform
