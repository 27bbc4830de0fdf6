#include "core/random.h"

#include <memory>
#include <random>

#include "platform/platform.h"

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

uint32_t TickCount() { return platform::TickCount(); }

void SetDrawScript(DrawScript* s) { script = s; }

}  // namespace backstory
