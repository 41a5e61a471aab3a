// The per-platform steps behind the file services of files.h; private to the
// platform unit.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform::detail {

// NotCreated: the file could not be made at all (nothing was left behind).
// Failed: it was made but not completely written; a partial file may be left.
enum class NewFileResult { Written, NameTaken, NotCreated, Failed };

// Creates path, which must not exist yet, writes all of bytes, flushes them to the
// disk and closes it. While it writes, the file is marked as being written by a live
// process (WriterMayBeAlive). On Failed a partial file may be left for the caller.
NewFileResult WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// Writes bytes over the regular file at path (created if missing): truncates it,
// writes, flushes. False on any failure, which may leave a partial file. Links are
// not followed on POSIX; on Windows the write goes through a link.
bool WriteInPlace(const std::filesystem::path& path, std::string_view bytes);

// Truncates the existing regular file at path to no bytes; false when it cannot.
bool MakeEmpty(const std::filesystem::path& path);

// Moves the file from over to in one step, replacing a file at to.
bool MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Identifies this process among those writing into the same folder.
unsigned long ProcessId();

// False when the temporary file at path, named for process pid, can no longer be
// in use: no process pid exists here, and (on POSIX) no process holds the lock that
// WriteNewFile takes, as one in another PID namespace would.
bool WriterMayBeAlive(const std::filesystem::path& path, unsigned long pid);

}  // namespace platform::detail
