#include "core/random.h"


#include "core/engine.h"
#include "platform/platform.h"

namespace backstory {
namespace {

// The same seed gives the same story on every platform: the engine gives
// exactly the outputs of std::mt19937_64, which is fully specified, and the
// draw below uses no library distribution.
constinit thread_local Engine own;
// The engines of the seeds that PrepareSeeds seeded together.
constinit thread_local Engine batch[kSeedBatch];
constinit thread_local uint32_t batchFirst = 0;
constinit thread_local uint32_t batchFresh = 0;  // a bit for each engine not used yet
constinit thread_local Engine* current = nullptr;

}  // namespace

void detail::FillAhead() {
  current->Fill(ahead.reals);
  ahead.next = 0;
}

void PrepareSeeds(uint32_t first, uint32_t count) {
  if (count > kSeedBatch) count = kSeedBatch;
  Engine* engines[kSeedBatch];
  uint64_t seeds[kSeedBatch];
  for (uint32_t e = 0; e < kSeedBatch; ++e) {
    engines[e] = &batch[e];
    seeds[e] = static_cast<uint32_t>(first + e);
  }
  Engine::SeedAll(engines, seeds);
  batchFirst = first;
  batchFresh = (1u << count) - 1;
}

void SeedRandomWith(uint32_t tick) {
  detail::ahead.next = Engine::kAhead;
  const uint32_t index = tick - batchFirst;
  if (index < kSeedBatch && (batchFresh >> index & 1) != 0) {
    batchFresh &= ~(1u << index);
    current = &batch[index];
    return;
  }
  own.Seed(tick);
  current = &own;
}

uint32_t TickCount() { return platform::TickCount(); }

void SetDrawScript(DrawScript* s) { detail::script = s; }

}  // namespace backstory
