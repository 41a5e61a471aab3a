#include "platform/files.h"
#include "platform/files_detail.h"
#include "platform/unicode.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

namespace detail {

NewFileResult WriteNewFile(const fs::path& path, std::string_view bytes) {
  // No sharing: while it is open, no other store can delete the file under us.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    return taken ? NewFileResult::NameTaken : NewFileResult::NotCreated;
  }
  bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  return ok ? NewFileResult::Written : NewFileResult::Failed;
}

bool WriteInPlace(const fs::path& path, std::string_view bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Truncate first (the handle is at offset 0), then write and flush.
  bool ok = GetFileType(file) == FILE_TYPE_DISK && SetEndOfFile(file) && WriteAll(file, bytes) &&
            FlushFileBuffers(file);
  return CloseHandle(file) && ok;
}

bool MakeEmpty(const fs::path& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  return CloseHandle(file) != 0;
}

bool MoveFileOver(const fs::path& from, const fs::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }

bool WriterMayBeAlive(const fs::path&, unsigned long pid) {
  // A file still open for writing cannot be deleted anyway (no sharing); the process
  // check covers the moment between closing and renaming it.
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;  // denied: it exists
  bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

}  // namespace detail

// A handle opened for no access at all answers what it is: a device ("NUL",
// "COM1"), a pipe, or a file or folder on a disk (folders need the backup flag to
// be opened).
PathKind KindOfPath(const fs::path& path) {
  if (path.empty()) return PathKind::Missing;
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  HANDLE handle = CreateFileW(path.c_str(), 0, share, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH;
    if (missing) return PathKind::Missing;
    // A file held open by another program without sharing still has attributes.
    DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Unknown;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::Folder : PathKind::File;
  }
  PathKind kind = PathKind::Other;
  switch (GetFileType(handle)) {
    case FILE_TYPE_CHAR:
      kind = PathKind::Device;
      break;
    case FILE_TYPE_PIPE:
      kind = PathKind::Pipe;
      break;
    case FILE_TYPE_DISK: {
      BY_HANDLE_FILE_INFORMATION info{};
      if (!GetFileInformationByHandle(handle, &info)) {
        kind = PathKind::Unknown;
      } else {
        bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        kind = folder ? PathKind::Folder : PathKind::File;
      }
      break;
    }
    default:
      break;
  }
  CloseHandle(handle);
  return kind;
}

// Windows would take a lone surrogate in a file name; it becomes U+FFFD as on
// Linux, so that a name means the same file on both.
fs::path ToPath(std::u16string_view path) {
  std::wstring wide(path.size(), L'\0');
  for (std::size_t i = 0; i < path.size(); ++i) {
    char16_t u = path[i];
    bool inPair = SurrogatePairAt(path, i) || (i > 0 && SurrogatePairAt(path, i - 1));
    bool lone = IsSurrogate(u) && !inPair;
    wide[i] = static_cast<wchar_t>(lone ? kReplacementCharacter : u);
  }
  return fs::path(wide);
}

std::u16string ExecutableFolder() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD length = GetModuleFileNameW(nullptr, buffer.data(), size);
    if (length == 0) return {};
    if (length < size) {
      std::u16string path(buffer.begin(), buffer.begin() + length);
      std::size_t slash = path.find_last_of(u"\\/");
      return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
    }
    if (buffer.size() >= 32768) return {};  // longer than any Windows path
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace platform
