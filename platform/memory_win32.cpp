#include "platform/memory.h"

namespace platform {

// Large pages on Windows need a privilege that a user's process does not hold;
// the memory comes page by page as it is written.
void PrepareToFill(void*, std::size_t) {}

}  // namespace platform
