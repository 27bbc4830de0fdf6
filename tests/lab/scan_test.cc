#include "lab/scan.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "support/processes.h"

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

// Where the system starts fewer threads than asked (a limit on a user's
// processes), a scan runs on those it starts, finds the same and says how
// many it ran on: the process never ends for it. Only root can run the lab
// as another user under a limit of its own.
TEST(Scan, RunsOnTheThreadsTheSystemStarts) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run the lab as nobody under a limit of processes";
  const ProcessResult run =
      RunProgram("/bin/bash", {"-c",
                               "ulimit -u 8 && exec setpriv --reuid 65534 --regid 65534 --clear-groups \"$0\" "
                               "--check --seed 0 --count 3000000 --threads 64",
                               BACKSTORY_LAB_BIN});
  ASSERT_EQ(run.status, 0) << run.err;
  std::smatch said;
  ASSERT_TRUE(std::regex_search(
      run.out, said, std::regex("^checked 3000000 stories from seed 0 on ([0-9]+) threads? in .*: 0 failures")))
      << run.out;
  const int threads = std::stoi(said[1]);
  EXPECT_GE(threads, 1);
  EXPECT_LE(threads, 8);
}

}  // namespace
}  // namespace backstory
