// The lab's scans of many seeds, which the check, the search and the stats
// share, and the progress line that shows how far one is.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/teller.h"
#include "tell/scan.h"
#include "tell/seeds.h"

namespace backstory {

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

// A scan of the lab: on its threads, with its progress line.
struct ScanOptions : SeedScan {
  ProgressLine* progress = nullptr;  // where to show how far the scan is
};

struct ScanResult {
  uint64_t looked = 0;  // seeds visited
  double seconds = 0.0;
  unsigned threads = 1;  // those the scan ran on
};

// Scans as ScanSeeds does, timed, and shows how far it is on the progress
// line.
ScanResult ScanWithProgress(SeedRange range, const ScanOptions& options, SeedVisitor& visitor);

// Monotonic seconds, for rates.
double Now();

}  // namespace backstory
