// The one loop over many seeds that the check, the search and the stats
// share: every core, one story at a time per thread, chunks in seed order.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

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
  // Shown after the count and the rate on the progress line.
  virtual std::string Progress() const { return {}; }

 protected:
  ~SeedVisitor() = default;
};

// The progress line on standard error, while standard error is a terminal:
// redrawn in place, cut to the terminal's width, erased before anything
// else is printed, and ended on an interrupt. Safe to use from any thread.
class ProgressLine {
 public:
  // `shown` false: every call does nothing.
  explicit ProgressLine(bool shown);
  ~ProgressLine();  // ends the line
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  bool shown() const { return shown_; }
  void Show(std::string_view text);
  // Makes room for other output: the next Show draws the line again.
  void Erase();

 private:
  void EraseLocked();

  const bool shown_;
  std::mutex lock_;
  std::size_t drawn_ = 0;  // characters on the line now
};

// "3 s", "4 min 10 s", "2 h 5 min", "3 days 4 h": a duration for people.
std::string Duration(double seconds);

struct ScanOptions {
  unsigned threads = 1;  // workers 0 to threads - 1
  uint64_t chunk = 1 << 14;
  ProgressLine* progress = nullptr;  // where to show how far the scan is
  // What every teller of the scan listens to (nullptr: nothing).
  const NoteListener* listener = nullptr;
};

struct ScanResult {
  uint64_t looked = 0;  // seeds visited
  double seconds = 0.0;
};

ScanResult ScanSeeds(SeedRange range, const ScanOptions& options, SeedVisitor& visitor);

// Monotonic seconds, for rates.
double Now();
// One thread per core, at least one.
unsigned EveryCore();

}  // namespace backstory
