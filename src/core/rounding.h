// The two conversions from real to integer the stories use.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/arithmetic.h"

namespace backstory {

// A real without its fraction, as a 32-bit integer. Every value a story
// converts is far inside the range (the largest is the richest gold, 33900);
// one outside it, or not a number, would be undefined behaviour, so it stops
// the run instead.
inline int32_t ToInt32(double x) {
  if (!(x > -2147483649.0 && x < 2147483648.0)) [[unlikely]]
    std::abort();
  return static_cast<int32_t>(x);
}

// Nearest integer, halves to the even one: 66.5 gives 66, 47.5 gives 48.
// The integer std::nearbyint gives (in the default rounding, which nothing
// changes), without calling it, which plain x86-64 must: for |x| < 2^52,
// the units are the last bit of x + 2^52 (2^52 with x's sign), so the sum
// is x rounded, and taking 2^52 away again is exact. A larger x, or a value
// that is not a number, fails the range check as nearbyint's would.
inline int32_t RoundHalfEven(double x) {
  const double shift = std::copysign(0x1.0p52, x);
  return ToInt32((x + shift) - shift);
}

// The integer part: 2.99 gives 2, -2.99 gives -2.
inline int32_t TruncTowardZero(double x) { return ToInt32(x); }

}  // namespace backstory
