// Memory services of the core that only change how fast memory comes, never what
// it holds.
#pragma once

#include <cstddef>

namespace platform {

// Readies the fresh memory [data, data + bytes), which is about to be written from
// start to end, in as few steps as the system allows: mapped at once rather than
// by one fault a page, and in large pages where it has them. A hint: without
// effect where unsupported.
void PrepareToFill(void* data, std::size_t bytes);

}  // namespace platform
