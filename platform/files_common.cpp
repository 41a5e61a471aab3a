#include "platform/files.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/files_detail.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec)) || fs::is_directory(fs::status(path, ec));
}

// Removes a file or a link, never a folder: std::filesystem::remove would also
// take an empty folder.
bool RemoveFile(const fs::path& path) {
  if (IsFolder(path)) return false;
  std::error_code ec;
  return fs::remove(path, ec);
}

// ".k482.<pid>.<n>.tmp" beside the target: the same folder keeps the final
// rename on one volume. The target's own name is left out so that a name near
// the length limit still leaves room for the temporary one.
fs::path TempPathFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = ".k482." + std::to_string(detail::ProcessId()) + "." +
                     std::to_string(counter++) + ".tmp";
  return target.parent_path() / name;
}

// Writes bytes to a fresh temporary file beside target; empty path on failure,
// with nothing left behind.
fs::path WriteTempBeside(const fs::path& target, std::string_view bytes) {
  // A stale file of a crashed earlier process may hold a name; try a few others.
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    fs::path temp = TempPathFor(target);
    detail::NewFileResult result = detail::WriteNewFile(temp, bytes);
    if (result == detail::NewFileResult::Written) return temp;
    if (result == detail::NewFileResult::Failed) {
      RemoveFile(temp);
      return {};
    }
  }
  return {};
}

bool ReplaceWith(const fs::path& target, std::string_view bytes) {
  if (target.filename().empty() || IsFolder(target)) return false;
  fs::path temp = WriteTempBeside(target, bytes);
  if (temp.empty()) return false;
  if (detail::MoveFileOver(temp, target)) return true;
  RemoveFile(temp);
  return false;
}

bool ReadRegularFile(const fs::path& path, std::string& bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::uintmax_t size = fs::file_size(path, ec);
  if (!ec) bytes.reserve(size);
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, in.gcount());
  return !in.bad();
}

}  // namespace

bool FileExists(std::u16string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

bool RemoveFile(std::u16string_view path) {
  return !path.empty() && RemoveFile(ToPath(path));
}

bool ReadWholeFile(std::u16string_view path, std::string& bytes) {
  bytes.clear();
  bool ok = false;
  try {
    ok = !path.empty() && ReadRegularFile(ToPath(path), bytes);
  } catch (const std::exception&) {  // out of memory for a huge file
    ok = false;
  }
  if (!ok) bytes.clear();
  return ok;
}

bool WriteFileAtomic(std::u16string_view path, std::string_view bytes) {
  if (path.empty()) return false;
  fs::path target = ToPath(path);
  bool ok = false;
  try {
    ok = ReplaceWith(target, bytes);
  } catch (const std::exception&) {  // out of memory building a path
    ok = false;
  }
  // The host must never find a half-written or stale file under this name.
  if (!ok) RemoveFile(target);
  return ok;
}

}  // namespace platform
