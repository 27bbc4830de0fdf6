// The search: the first stories of a range that match, in seed order.
#pragma once

#include <cstdint>
#include <functional>

#include "lab/match.h"
#include "lab/scan.h"

namespace backstory {

// Calls `found` for each of the first `wanted` stories of `range` that
// match, in seed order, as soon as every seed before it has been looked at;
// one call at a time, on any of the scan's threads. Returns how many it found.
uint64_t FindMatches(const Matcher& matcher, SeedRange range, ScanOptions scan, uint64_t wanted,
                     const std::function<void(uint32_t seed)>& found);

}  // namespace backstory
