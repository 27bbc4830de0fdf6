// Many seeds on many threads: the check, the search and the stats of the
// lab, and the library's search on several threads, tell their seeds with
// it; each thread walks its chunks with the one loop over seeds.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/teller.h"
#include "tell/seeds.h"

namespace backstory {

// What a scan does with its seeds. The scan calls Visit for every seed of a
// chunk (a run of consecutive seeds) on one thread, with that thread's own
// teller, its engines already seeded for the seed; then ChunkDone on that
// thread. Chunks are handed out in seed order, so chunk i holds seeds
// i * chunk to (i + 1) * chunk - 1 of the range.
class SeedVisitor {
 public:
  virtual void Visit(Teller& t, unsigned worker, uint32_t seed) = 0;
  // Returns false to stop the scan: no further chunk is started.
  virtual bool ChunkDone(unsigned worker, uint64_t chunk) {
    (void)worker;
    (void)chunk;
    return true;
  }
  // What a progress line shows of the scan after its count and its rate.
  virtual std::string Progress() const { return {}; }

 protected:
  ~SeedVisitor() = default;
};

struct SeedScan {
  unsigned threads = 1;  // workers 0 to threads - 1
  uint64_t chunk = uint64_t{1} << 14;
  // What every teller of the scan listens to (nullptr: nothing).
  const NoteListener* listener = nullptr;
  // Counts the seeds looked at, a chunk at a time, where any thread may
  // read it while the scan runs (nullptr: none).
  std::atomic<uint64_t>* looked = nullptr;
};

// Returns the seeds visited.
uint64_t ScanSeeds(SeedRange range, const SeedScan& scan, SeedVisitor& visitor);

// One thread per core, at least one.
unsigned EveryCore();

}  // namespace backstory
