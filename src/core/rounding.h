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
  if (!(x > -2147483649.0 && x < 2147483648.0)) [[unlikely]] std::abort();
  return static_cast<int32_t>(x);
}

// Nearest integer, halves to the even one: 66.5 gives 66, 47.5 gives 48.
inline int32_t RoundHalfEven(double x) { return ToInt32(std::nearbyint(x)); }

// The integer part: 2.99 gives 2, -2.99 gives -2.
inline int32_t TruncTowardZero(double x) { return ToInt32(x); }

}  // namespace backstory
