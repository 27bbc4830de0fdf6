#include "lab/scan.h"

#include <gtest/gtest.h>

namespace backstory {
namespace {

// The time left, as the progress line says it: whole seconds rounded, two
// units at the most, at the bounds of each.
TEST(Duration, TwoUnitsAtTheMostAndOneDayIsNoDays) {
  const struct {
    double seconds;
    const char* said;
    // clang-format off
  } cases[] = {
      {0, "0 s"}, {59.4, "59 s"}, {59.5, "1 min 0 s"}, {3599, "59 min 59 s"}, {3600, "1 h 0 min"},
      {86399, "23 h 59 min"}, {86400, "1 day 0 h"}, {172799, "1 day 23 h"}, {172800, "2 days 0 h"},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(Duration(c.seconds), c.said) << c.seconds;
}

}  // namespace
}  // namespace backstory
