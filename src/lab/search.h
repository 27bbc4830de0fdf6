// The search: the first stories of a range that match, in seed order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "lab/match.h"
#include "lab/scan.h"

namespace backstory {

struct SearchResult {
  uint64_t found = 0;
  // Why the engine failed; then the stories after the last one found are
  // not known.
  std::string failure;
};

// Calls `found` for each of the first `wanted` stories of `range` that
// match, in seed order, as soon as every seed before it has been looked at;
// one call at a time, on any of the scan's threads. A failure of the engine
// stops it: what matches before the chunk of seeds where it failed is
// handed over, whatever the timing of the threads, and nothing after.
SearchResult FindMatches(const Matcher& matcher, SeedRange range, ScanOptions scan, uint64_t wanted,
                         const std::function<void(uint32_t seed)>& found);

}  // namespace backstory
