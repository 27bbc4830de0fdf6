#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace backstory {
namespace {

// The tick is the milliseconds since the system started, as the system's
// own count of its uptime says (Linux: /proc/uptime, in seconds).
TEST(Platform, TheTickCountsMillisecondsSinceTheSystemStarted) {
  std::ifstream uptime("/proc/uptime");
  double seconds = 0;
  if (!(uptime >> seconds)) GTEST_SKIP() << "no /proc/uptime here";
  const uint32_t tick = platform::TickCount();
  const auto ms = static_cast<uint32_t>(static_cast<uint64_t>(seconds * 1000.0));
  // Both are read within a few milliseconds; /proc/uptime has hundredths.
  EXPECT_LT(static_cast<uint32_t>(tick - ms + 1000u), 2000u) << "tick " << tick << ", uptime " << ms << " ms";
}

TEST(Platform, SecondsGoForward) {
  const double before = platform::Seconds();
  const double after = platform::Seconds();
  EXPECT_GE(after, before);
  EXPECT_GT(before, 0.0);
}

}  // namespace
}  // namespace backstory
