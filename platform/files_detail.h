// The per-platform steps behind the file services of files.h; private to the
// platform unit.
#pragma once

#include <filesystem>
#include <string_view>

namespace platform::detail {

enum class NewFileResult { Written, NameTaken, Failed };

// Creates path, which must not exist yet, writes all of bytes, flushes them to the
// disk and closes it. On Failed a partial file may be left for the caller to remove.
NewFileResult WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// Moves the file from over to in one step, replacing a file at to.
bool MoveFileOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Identifies this process among those writing into the same folder.
unsigned long ProcessId();

}  // namespace platform::detail
