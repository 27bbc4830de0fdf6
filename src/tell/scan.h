// Many seeds on many threads: the check, the search and the stats of the
// lab, and the library's search on several threads, tell their seeds with
// it; each thread walks its chunks with the one loop over seeds.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "core/teller.h"
#include "tell/seeds.h"
#include "tell/tell.h"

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
  // A flag any thread may set to stop the scan before its next chunk
  // (nullptr: none); set before the scan, no seed is told.
  const std::atomic<bool>* halt = nullptr;
  // Where to say how many threads the scan ran on (nullptr: nowhere): those
  // asked for, or fewer where the system starts no more.
  unsigned* ran = nullptr;
};

// Whether a scan runs on threads: a build without them (WebAssembly without
// them) scans on the calling thread alone, and leaves out what only threads
// need.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kScansOnThreads = false;
#else
inline constexpr bool kScansOnThreads = true;
#endif

// Returns the seeds visited. On as many threads as the system starts, up
// to those asked for (a scan on fewer finds the same); what a thread throws
// stops the others, and is thrown again once they have ended.
uint64_t ScanSeeds(SeedRange range, const SeedScan& scan, SeedVisitor& visitor);

// One thread per core, at least one.
unsigned EveryCore();

// A scan for the first story of a range (in the range's order) that
// Wanted() accepts, on any number of threads. Each thread tells its chunks
// in seed order and skips the seeds past the first found so far; once one
// is found no chunk after it is started, and those before it, all started
// already, are told to their end: what is found is the first of the
// range, as on one thread. A set `stop` ends the scan after the chunks
// under way.
class FirstWanted : public SeedVisitor {
 public:
  static constexpr uint64_t kNone = UINT64_MAX;

  FirstWanted(uint32_t first, const std::atomic<bool>& stop) : from_(first), stop_(stop) {}

  void Visit(Teller& t, unsigned worker, uint32_t seed) final;
  bool ChunkDone(unsigned worker, uint64_t chunk) final;

  // The index in the range of the first story wanted, or kNone.
  uint64_t first() const { return first_.load(); }

 protected:
  ~FirstWanted() = default;
  // Whether the story of `seed` is one wanted; on the worker's own thread.
  virtual bool Wanted(unsigned worker, uint32_t seed, const StoryView& told) = 0;

 private:
  const uint32_t from_;
  const std::atomic<bool>& stop_;
  std::atomic<uint64_t> first_{kNone};
};

}  // namespace backstory
