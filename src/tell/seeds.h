// The one loop over many seeds: every run of stories, on one thread or on
// many, walks its seeds with it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "core/teller.h"

namespace backstory {

inline constexpr uint64_t kSeedSpace = uint64_t{1} << 32;

// `count` seeds from `first` upward, going on from 0 after 4294967295; at
// most the whole seed space, so no seed comes twice.
struct SeedRange {
  uint32_t first = 0;
  uint64_t count = 1;
  uint32_t Seed(uint64_t i) const { return static_cast<uint32_t>(first + i); }
};

// The outputs of the engine a story reads of its seed, made when the seed
// is: as many as nearly every story reads, or, where every fact a teller's
// listener listens for (`listened`, a FactBit each) is decided in the birth
// sentence, the few that a story it ends there reads.
int OutputsAhead(uint32_t listened);
inline constexpr int kBirthOutputs = 32;

// Calls each(seed) for every seed of `range` in order, `t`'s engines seeded
// for it, in batches: `each` tells that seed with `t`, and returns false to
// stop. Returns how many seeds were handed to `each`.
template <class Each>
uint64_t ForEachSeed(Teller& t, SeedRange range, Each each) {
  const int outputs = OutputsAhead(t.listened());
  for (uint64_t i = 0; i < range.count; ++i) {
    if (i % Teller::kSeedBatch == 0) {
      t.PrepareSeeds(range.Seed(i), static_cast<uint32_t>(std::min<uint64_t>(Teller::kSeedBatch, range.count - i)),
                     outputs);
    }
    if (!each(range.Seed(i))) return i + 1;
  }
  return range.count;
}

}  // namespace backstory
