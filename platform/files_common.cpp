#include "platform/files.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files_detail.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec)) || fs::is_directory(fs::status(path, ec));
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

// The process number in a name made by TempPathFor; false for any other name.
template <class Char>
bool ParseTempName(std::basic_string_view<Char> name, unsigned long& pid) {
  constexpr std::string_view kHead = ".k482.", kTail = ".tmp";
  auto startsWith = [&](std::string_view s) {
    return name.size() >= s.size() && std::equal(s.begin(), s.end(), name.begin());
  };
  auto digits = [&](unsigned long long& value) {
    std::size_t n = 0;
    value = 0;
    for (; n < name.size() && name[n] >= '0' && name[n] <= '9' && n < 12; ++n)
      value = value * 10 + static_cast<unsigned>(name[n] - '0');
    name.remove_prefix(n);
    return n > 0;
  };
  unsigned long long process = 0, serial = 0;
  if (!startsWith(kHead)) return false;
  name.remove_prefix(kHead.size());
  if (!digits(process) || !startsWith(".")) return false;
  name.remove_prefix(1);
  if (!digits(serial) || name.size() != kTail.size() || !startsWith(kTail)) return false;
  if (process == 0 || process > 0xFFFFFFFFull) return false;
  pid = static_cast<unsigned long>(process);
  return true;
}

// A store killed or crashed half way leaves its temporary file behind. The next
// store into the folder removes those whose writer has gone; a temporary file of a
// store still running in another process is left alone.
void RemoveLeftovers(const fs::path& target) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::vector<fs::path> gone;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    const fs::path name = entry.filename();
    unsigned long pid = 0;
    if (!ParseTempName(std::basic_string_view<fs::path::value_type>(name.native()), pid) ||
        pid == detail::ProcessId())
      continue;
    if (!detail::WriterMayBeAlive(entry, pid)) gone.push_back(entry);
  }
  for (const fs::path& leftover : gone) RemoveFileAt(leftover);
}

// How far a step of the normal store got.
enum class Step { Done, NoTempFile, Failed };

// Writes bytes to a fresh temporary file beside target. Done: its path in temp.
// Otherwise temp is empty and nothing is left behind.
Step WriteTempBeside(const fs::path& target, std::string_view bytes, fs::path& temp) {
  // A stale file of a crashed earlier process may hold a name; try a few others.
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    temp = TempPathFor(target);
    switch (detail::WriteNewFile(temp, bytes)) {
      case detail::NewFileResult::Written:
        return Step::Done;
      case detail::NewFileResult::NameTaken:
        continue;
      case detail::NewFileResult::NotCreated:
        temp.clear();
        return Step::NoTempFile;
      case detail::NewFileResult::Failed:
        RemoveFileAt(temp);
        temp.clear();
        return Step::Failed;
    }
  }
  temp.clear();
  return Step::NoTempFile;
}

// The normal store: a complete temporary file renamed over the target.
Step ReplaceWith(const fs::path& target, std::string_view bytes) {
  fs::path temp;
  Step result = WriteTempBeside(target, bytes, temp);
  if (result != Step::Done) return result;
  if (detail::MoveFileOver(temp, target)) return Step::Done;
  RemoveFileAt(temp);
  return Step::Failed;
}

FileReadResult ReadRegularFile(const fs::path& path, std::string& bytes) {
  FileBytes file;
  if (const FileReadResult opened = file.Open(path); opened != FileReadResult::Read) return opened;
  // One allocation of the final size: growing step by step would need half as
  // much again on top, just when the file is as large as memory allows.
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path, ec);
  if (!ec) bytes.reserve(size);
  char chunk[1 << 16];
  std::size_t got = 0;
  bool read = false;
  while ((read = file.Read(chunk, sizeof chunk, got)) && got > 0) bytes.append(chunk, got);
  return read ? FileReadResult::Read : FileReadResult::Unreadable;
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

FileReadResult FileBytes::Open(const fs::path& path) {
  try {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return FileReadResult::Missing;
    in_.open(path, std::ios::binary);
  } catch (const std::bad_alloc&) {  // building the path
    return FileReadResult::OutOfMemory;
  } catch (const std::exception&) {
    return FileReadResult::Unreadable;
  }
  return in_ ? FileReadResult::Read : FileReadResult::Unreadable;
}

bool FileBytes::Rewind() {
  in_.clear();
  return static_cast<bool>(in_.seekg(0));
}

// A request larger than the stream's own buffer goes straight into buffer: the
// bytes are copied once, from the system into the caller's block.
bool FileBytes::Read(char* buffer, std::size_t size, std::size_t& got) {
  got = 0;
  if (!in_.is_open() || in_.bad()) return false;
  in_.read(buffer, static_cast<std::streamsize>(size));
  got = static_cast<std::size_t>(in_.gcount());
  return !in_.bad();
}

bool WriteFileAtomicAt(const fs::path& target, std::string_view bytes) {
  bool inPlaceFailed = false;
  try {
    if (target.empty() || target.filename().empty() || IsFolder(target)) return false;
    RemoveLeftovers(target);
    switch (ReplaceWith(target, bytes)) {
      case Step::Done:
        return true;
      case Step::NoTempFile:
        // A folder that takes no new file may still hold a writable target: the
        // host's file is then written in place rather than not at all.
        if (detail::WriteInPlace(target, bytes)) return true;
        inPlaceFailed = true;
        break;
      case Step::Failed:
        break;
    }
  } catch (const std::exception&) {  // out of memory building a path
  }
  // The host must never find a half-written or stale file under this name. Where
  // the folder refuses the deletion after a failed in-place write, no bytes at all
  // come closest.
  std::error_code ec;
  if (!RemoveFileAt(target) && inPlaceFailed && fs::is_regular_file(target, ec))
    detail::MakeEmpty(target);
  return false;
}

bool RemoveFileAt(const fs::path& path) {
  if (path.empty() || IsFolder(path)) return false;
  std::error_code ec;
  return fs::remove(path, ec);
}

bool FileExists(std::u16string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(ToPath(path), ec);
}

bool RemoveFile(std::u16string_view path) { return !path.empty() && RemoveFileAt(ToPath(path)); }

bool ReadWholeFile(std::u16string_view path, std::string& bytes) {
  bool ok = false;
  try {
    ok = !path.empty() && ReadFileAt(ToPath(path), bytes) == FileReadResult::Read;
  } catch (const std::exception&) {  // out of memory building the path
    ok = false;
  }
  if (!ok) bytes.clear();
  return ok;
}

bool WriteFileAtomic(std::u16string_view path, std::string_view bytes) {
  if (path.empty()) return false;
  fs::path target;
  try {
    target = ToPath(path);
  } catch (const std::exception&) {  // out of memory building the path
    return false;
  }
  return WriteFileAtomicAt(target, bytes);
}

}  // namespace platform
