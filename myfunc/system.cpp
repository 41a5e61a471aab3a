/*
 * Forwards file and Escape key requests to the platform layer; an empty path gives false without
 * reaching it.
 */
#include "myfunc/MyFunc.h"
#include "platform/escape.h"
#include "platform/files.h"

namespace myfunc {

bool FileExistsSafe(const std::u16string& path) { return !path.empty() && platform::FileExists(path); }

bool DeleteFileSafe(const std::u16string& path) { return !path.empty() && platform::RemoveFile(path); }

bool EscapePressed() { return platform::EscapeKeyDown(); }

}  // namespace myfunc
