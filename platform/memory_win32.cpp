#include "platform/memory.h"

namespace platform {

// Large pages on Windows need a privilege that a user's process does not hold;
// the memory comes in ordinary pages.
void PreferLargePages(void*, std::size_t) {}

}  // namespace platform
