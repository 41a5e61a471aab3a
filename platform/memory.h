// Memory services of the core that only change how fast memory comes, never what
// it holds.
#pragma once

#include <cstddef>

namespace platform {

// Asks that the fresh memory [data, data + bytes), about to be filled from start to
// end, be given in the system's large pages where it has them: one fault per large
// page instead of one per small one. A hint: without effect where unsupported.
void PreferLargePages(void* data, std::size_t bytes);

}  // namespace platform
