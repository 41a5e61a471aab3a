#include <gtest/gtest.h>

#include "platform/escape.h"

namespace {

bool Held() { return true; }

// Off Windows the key state comes only from the probe; a tool that never sets one
// must see the key as never held.
TEST(EscapeKey, FollowsTheProbe) {
  EXPECT_FALSE(platform::EscapeKeyDown());
  platform::SetEscapeProbe(Held);
  EXPECT_TRUE(platform::EscapeKeyDown());
  platform::SetEscapeProbe(nullptr);
  EXPECT_FALSE(platform::EscapeKeyDown());
}

}  // namespace
