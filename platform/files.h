// File services of the core, behind one small interface per platform. Nothing
// here throws; failures are reported through the results.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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
// is removed and path is deleted if it exists, so a reader finds either the
// complete new file or none. True on success.
// A folder that takes no new file (no write permission on it) but holds a writable
// path gets path written in place instead; that write is not atomic (a process
// killed during it leaves a partial file), and when it fails and the folder also
// refuses the deletion, path is left empty. Temporary files that killed or crashed
// stores left in the folder are removed first, unless their writer still runs.
bool WriteFileAtomic(std::u16string_view path, std::string_view bytes);

// Folder of the running executable, with its trailing separator.
std::u16string ExecutableFolder();

}  // namespace platform
