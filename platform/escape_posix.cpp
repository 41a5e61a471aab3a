#include "platform/escape.h"

#include <atomic>

namespace platform {

namespace {

// Atomic because a tool may set the probe on one thread while a re-emission polls
// it on another.
std::atomic<bool (*)()> escapeProbe{nullptr};

}  // namespace

bool EscapeKeyDown() {
  bool (*probe)() = escapeProbe.load();
  return probe != nullptr && probe();
}

void SetEscapeProbe(bool (*probe)()) { escapeProbe.store(probe); }

}  // namespace platform
