#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
  if (fd < 0) return errno == EEXIST ? NewFileResult::NameTaken : NewFileResult::Failed;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  return ok ? NewFileResult::Written : NewFileResult::Failed;
}

bool MoveFileOver(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

}  // namespace detail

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
