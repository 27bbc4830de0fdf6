#include "core/random.h"

#include <time.h>

#include <memory>
#include <random>

namespace backstory {
namespace {

// The same seed gives the same story on every platform: std::mt19937_64 is
// fully specified, and the draw below uses no library distribution.
//
// The engine comes to life when it is seeded. A plain thread_local engine
// would first be built with the default seed on the thread's first use, which
// costs as much as the seeding itself, in every run.
union EngineSlot {
  constexpr EngineSlot() : none() {}
  char none;
  std::mt19937_64 engine;
};
static_assert(std::is_trivially_destructible_v<std::mt19937_64>);

constinit thread_local EngineSlot slot;
constinit thread_local bool seeded = false;
constinit thread_local DrawScript* script = nullptr;

}  // namespace

int Random(int n) {
  if (script != nullptr) [[unlikely]] return script->Next(n);
  const double u = static_cast<double>(slot.engine() >> 11) * 0x1.0p-53;
  return TruncTowardZero(u * n);
}

void SeedRandomWith(uint32_t tick) {
  if (seeded) {
    slot.engine.seed(tick);
  } else {
    std::construct_at(&slot.engine, tick);
    seeded = true;
  }
}

uint32_t TickCount() {
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u +
                      static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

void SetDrawScript(DrawScript* s) { script = s; }

}  // namespace backstory
