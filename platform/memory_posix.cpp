#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

// Only whole pages inside the range are advised: the memory around it may belong
// to something else. Linux backs an advised range with transparent huge pages
// where whole aligned ones fit; a system that knows neither advice refuses it and
// nothing changes.
void PrepareToFill(void* data, std::size_t bytes) {
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0 || bytes == 0) return;
  const auto size = static_cast<std::uintptr_t>(page);
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + size - 1) / size * size;
  const std::uintptr_t last = (start + bytes) / size * size;
  if (last <= first) return;
  [[maybe_unused]] void* const range = reinterpret_cast<void*>(first);
#ifdef MADV_HUGEPAGE
  ::madvise(range, last - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  ::madvise(range, last - first, MADV_POPULATE_WRITE);
#endif
}

}  // namespace platform
