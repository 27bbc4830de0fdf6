// Random draws and the two conversions from real to integer.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "core/arithmetic.h"
#include "core/engine.h"
#include "core/inline.h"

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

class DrawScript;

namespace detail {
// The engine's next outputs, made a few at a time ahead of the draws;
// SeedRandomWith drops what is left of them.
struct Ahead {
  int next = Engine::kAhead;
  double reals[Engine::kAhead] = {};
};
inline constinit thread_local Ahead ahead;
inline constinit thread_local DrawScript* script = nullptr;
void FillAhead();
}  // namespace detail

// A uniform integer from 0 to n-1 (from n+1 to 0 for a negative n; 0 for 0).
// Every call consumes exactly one output of the engine, which must have been
// seeded on this thread first.
BACKSTORY_ALWAYS_INLINE int Random(int n);

// Three six-sided dice, each counted from 0: a total from 0 to 15, bell-shaped.
inline int ThreeDice() { return Random(6) + Random(6) + Random(6); }
inline constexpr int kThreeDiceTotals = 16;

// Seeds the generator as a run whose tick count is `tick`.
void SeedRandomWith(uint32_t tick);

// Seeds the engines of the next `count` seeds from `first` on (at most
// kSeedBatch) together, which is several times faster than one by one;
// SeedRandomWith then takes a prepared engine as it is, once. For runs of
// many stories on one thread.
inline constexpr uint32_t kSeedBatch = 4;
void PrepareSeeds(uint32_t first, uint32_t count);
// Milliseconds since the system started, 32 bits: the seed of a run.
uint32_t TickCount();

// A replacement for the engine, used by tests to hand out chosen results.
class DrawScript {
 public:
  virtual int Next(int n) = 0;

 protected:
  ~DrawScript() = default;
};

// Routes this thread's draws to `script` (nullptr: back to the engine).
void SetDrawScript(DrawScript* script);

// A load, a multiplication and a conversion, inlined at every draw.
BACKSTORY_ALWAYS_INLINE int Random(int n) {
  if (detail::script != nullptr) [[unlikely]] return detail::script->Next(n);
  detail::Ahead& ahead = detail::ahead;
  if (ahead.next == Engine::kAhead) [[unlikely]] detail::FillAhead();
  // 0 <= u < 1, so u * n lies between n and 0, never outside the range of
  // int: the conversion needs no guard.
  return static_cast<int>(ahead.reals[ahead.next++] * n);
}

}  // namespace backstory
