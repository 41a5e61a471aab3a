#include "platform/memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

// Only whole pages inside the range are advised: the memory around it may belong
// to something else. Linux backs an advised range with transparent huge pages
// where whole aligned ones fit; elsewhere the advice is refused and ignored.
void PreferLargePages(void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  const long page = ::sysconf(_SC_PAGESIZE);
  if (page <= 0 || bytes == 0) return;
  const auto size = static_cast<std::uintptr_t>(page);
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + size - 1) / size * size;
  const std::uintptr_t last = (start + bytes) / size * size;
  if (last <= first) return;
  void* const range = reinterpret_cast<void*>(first);
  ::madvise(range, last - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
  // All of it is written soon: one call maps it, rather than one fault a page.
  ::madvise(range, last - first, MADV_POPULATE_WRITE);
#endif
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace platform
