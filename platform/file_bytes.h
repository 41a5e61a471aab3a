// Whole files read and stored by their native path, for names that come from a
// command line rather than from the core's UTF-16 text: on Linux a file name is
// bytes and need not be UTF-8, so it cannot pass through UTF-16 unchanged. Nothing
// here throws; failures are reported through the results.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class FileReadResult {
  Read,         // bytes hold the whole file
  Missing,      // no regular file at the path (links followed), or an empty path
  Unreadable,   // the file is there but could not be opened or read
  OutOfMemory,  // the file is there but its bytes do not fit in memory
};

// Reads the whole regular file at path into bytes; unless Read, bytes is left empty
// with its memory released.
FileReadResult ReadFileAt(const std::filesystem::path& path, std::string& bytes);

// Stores bytes as path the way WriteFileAtomic (files.h) does: a complete temporary
// file beside it replaces it in one step; on failure neither the temporary file nor
// path is left. True on success.
bool WriteFileAtomicAt(const std::filesystem::path& path, std::string_view bytes);

// Deletes the file or link at path, never a folder; false when nothing was deleted.
bool RemoveFileAt(const std::filesystem::path& path);

}  // namespace platform
