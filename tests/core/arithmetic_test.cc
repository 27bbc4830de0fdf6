// The stories round every product and every sum on its own. A build that
// fuses them into one multiply-add (-ffp-contract=fast, which GCC takes by
// default on some systems) rounds once and tells other stories: this test
// catches it wherever the processor can fuse.
#include "core/arithmetic.h"

#include <gtest/gtest.h>

namespace backstory {
namespace {

// Out of line, so that the compiler cannot fold it while compiling; on
// x86-64 it may use the processor's multiply-add, as a build for a newer
// processor would everywhere.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((noinline, target("fma")))
#else
[[gnu::noinline]]
#endif
double
ProductPlus(double a, double b, double c) {
  return a * b + c;
}

TEST(Arithmetic, AProductAndASumAreRoundedEachOnItsOwn) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "this processor cannot fuse a multiply-add";
#endif
  // (1 + 2^-30)(1 - 2^-30) = 1 - 2^-60, which rounds to 1: plus -1 that is 0,
  // where a fused multiply-add keeps -2^-60.
  volatile double a = 1.0 + 0x1p-30;
  volatile double b = 1.0 - 0x1p-30;
  volatile double c = -1.0;
  EXPECT_EQ(ProductPlus(a, b, c), 0.0) << "the build fuses a product and a sum: build with -ffp-contract=off";
}

}  // namespace
}  // namespace backstory
