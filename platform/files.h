// File services of the core, behind one small interface per platform. Failures
// are reported through the results; only memory running out while a path is built
// (ToPath, and FileExists and RemoveFile through it) throws std::bad_alloc.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/text_lines.h"

namespace platform {

// The native path for a UTF-16 path text (lone surrogates become U+FFFD).
std::filesystem::path ToPath(std::u16string_view path);

// True when a regular file (links followed) exists at path; false for "".
bool FileExists(std::u16string_view path);

// Deletes the file at path; false when nothing was deleted.
bool RemoveFile(std::u16string_view path);

// Reads the whole file into bytes; false (bytes emptied) when it cannot be read.
bool ReadWholeFile(std::u16string_view path, std::string& bytes);

// Stores bytes as path atomically: they go to a new temporary file in the same
// folder, which then replaces path in one step. On any failure the temporary file
// is removed and path is deleted if it exists and can be deleted, so a reader finds
// either the complete new file or none (or, where the deletion too is refused, the
// old one). True on success.
// A folder that takes no new file (no write permission on it) but holds a writable
// path gets path written in place instead; that write is not atomic (a process
// killed during it leaves a partial file), and when it fails and the folder also
// refuses the deletion, path is left empty. Temporary files that killed or crashed
// stores left in the folder are removed first, unless their writer still runs.
bool WriteFileAtomic(std::u16string_view path, std::string_view bytes);

// ---- The same by native path ----------------------------------------------------
// For names that come from a command line rather than from the core's UTF-16 text:
// on Linux a file name is bytes and need not be UTF-8, so it cannot pass through
// UTF-16 unchanged. The UTF-16 functions above call these.

enum class FileReadResult {
  Read,         // bytes hold the whole file
  Missing,      // no regular file at the path (links followed), or an empty path
  Unreadable,   // the file is there but could not be opened or read
  OutOfMemory,  // the file is there but its bytes do not fit in memory
};

// Reads the whole regular file at path into bytes; unless Read, bytes is left empty
// with its memory released.
FileReadResult ReadFileAt(const std::filesystem::path& path, std::string& bytes);

// A regular file read from its start a block at a time, for a reader that never
// holds it whole.
class FileBytes : public ByteSource {
 public:
  // Opens the regular file at path (links followed): Read, or Missing,
  // Unreadable or OutOfMemory as ReadFileAt says.
  FileReadResult Open(const std::filesystem::path& path);
  bool Read(char* buffer, std::size_t size, std::size_t& got) override;
  bool Rewind() override;

 private:
  std::ifstream in_;
};

// WriteFileAtomic on a native path.
bool WriteFileAtomicAt(const std::filesystem::path& path, std::string_view bytes);

// Deletes the file, or a link to a file, at path; never a folder or a link to one.
// False when nothing was deleted.
bool RemoveFileAt(const std::filesystem::path& path);

// What a path names, links followed; for telling a user why it could not be read
// or stored. Unknown when the system will not say (no right to look, a loop of
// links). Looking opens nothing for reading or writing.
enum class PathKind { Missing, File, Folder, Device, Pipe, Other, Unknown };
PathKind KindOfPath(const std::filesystem::path& path);

// Folder of the running executable, with its trailing separator.
std::u16string ExecutableFolder();

}  // namespace platform
