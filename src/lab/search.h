// The search: the first stories of a range that match, in seed order.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "lab/match.h"
#include "lab/scan.h"
#include "lab/stats.h"

namespace backstory {

struct SearchResult {
  uint64_t found = 0;
  // Why the engine failed; then the stories after the last one found are
  // not known.
  std::string failure;
};

// Hands `found` the first `wanted` stories of `range` whose character meets
// the scan's conditions and whose words match (no matcher: every such
// story), in seed order, as soon as every seed before them has been looked
// at: the seeds of a run of chunks together, one call at a time, on any of
// the scan's threads. A failure of the engine stops it: what matches before
// the chunk of seeds where it failed is handed over, whatever the timing of
// the threads, and nothing after.
// With `stats`, the stories handed over are counted there too: a chunk's
// on the thread that told it, or, where only part of a chunk is handed
// over (the last of the `wanted`), told again for it where it is handed over.
SearchResult FindMatches(const Matcher* matcher, SeedRange range, ScanOptions scan, uint64_t wanted,
                         const std::function<void(std::span<const uint32_t> seeds)>& found, Stats* stats = nullptr);

}  // namespace backstory
