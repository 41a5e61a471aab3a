#include "platform/file_bytes.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <fstream>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/files_detail.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec)) || fs::is_directory(fs::status(path, ec));
}

FileReadResult ReadRegularFile(const fs::path& path, std::string& bytes) {
  std::error_code ec;
  if (path.empty() || !fs::is_regular_file(path, ec)) return FileReadResult::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileReadResult::Unreadable;
  // One allocation of the final size: growing step by step would need half as
  // much again on top, just when the file is as large as memory allows.
  std::uintmax_t size = fs::file_size(path, ec);
  if (!ec) bytes.reserve(size);
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.append(chunk, in.gcount());
  return in.bad() ? FileReadResult::Unreadable : FileReadResult::Read;
}

// ".k482.<pid>.<n>.tmp" beside the target, the names WriteFileAtomic uses (a name
// it took meanwhile is simply skipped): the same folder keeps the final rename on
// one volume.
fs::path TempPathFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = ".k482." + std::to_string(detail::ProcessId()) + "." +
                     std::to_string(counter++) + ".tmp";
  return target.parent_path() / name;
}

bool ReplaceWith(const fs::path& target, std::string_view bytes) {
  if (target.filename().empty() || IsFolder(target)) return false;
  // A stale file of a crashed earlier process may hold a name; try a few others.
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    fs::path temp = TempPathFor(target);
    detail::NewFileResult result = detail::WriteNewFile(temp, bytes);
    if (result == detail::NewFileResult::NameTaken) continue;
    if (result == detail::NewFileResult::Written && detail::MoveFileOver(temp, target)) return true;
    RemoveFileAt(temp);
    return false;
  }
  return false;
}

}  // namespace

FileReadResult ReadFileAt(const fs::path& path, std::string& bytes) {
  bytes.clear();
  FileReadResult result = FileReadResult::Unreadable;
  try {
    result = ReadRegularFile(path, bytes);
  } catch (const std::bad_alloc&) {
    result = FileReadResult::OutOfMemory;
  } catch (const std::length_error&) {  // larger than a string can be
    result = FileReadResult::OutOfMemory;
  } catch (const std::exception&) {
    result = FileReadResult::Unreadable;
  }
  if (result != FileReadResult::Read) std::string().swap(bytes);
  return result;
}

bool WriteFileAtomicAt(const fs::path& path, std::string_view bytes) {
  if (path.empty()) return false;
  bool ok = false;
  try {
    ok = ReplaceWith(path, bytes);
  } catch (const std::exception&) {  // out of memory building a path
    ok = false;
  }
  // Whoever reads the file must never find a half-written or stale one.
  if (!ok) RemoveFileAt(path);
  return ok;
}

bool RemoveFileAt(const fs::path& path) {
  if (path.empty() || IsFolder(path)) return false;
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace platform
