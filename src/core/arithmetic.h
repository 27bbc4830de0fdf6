// What the stories' arithmetic relies on, checked while compiling: a build
// that would tell other stories from the same seed does not compile.
#pragma once

#include <cfloat>
#include <limits>

// Reals are IEEE 754 doubles...
static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "the stories need IEEE 754 64-bit doubles");
// ...every operation is rounded to double, with no wider intermediates...
static_assert(FLT_EVAL_METHOD == 0, "the stories need each operation on doubles rounded to double");
// ...and evaluated as written: no fast math, no multiply-add fused into one
// rounding where the stories round twice (the build passes -ffp-contract=off
// and says so with BACKSTORY_FP_CONTRACT_OFF).
#if defined(__FAST_MATH__)
#error "fast math changes the stories: build without -ffast-math"
#endif
#if !defined(BACKSTORY_FP_CONTRACT_OFF)
#error "build with -ffp-contract=off and -DBACKSTORY_FP_CONTRACT_OFF: fused multiply-adds change the stories"
#endif
