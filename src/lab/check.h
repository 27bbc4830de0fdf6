// Checks a whole story, and sweeps many seeds on all cores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/character.h"
#include "lab/scan.h"
#include "tell/run.h"

namespace backstory {

// The frame every run has: the banner, four paragraphs separated by single
// empty lines, a final empty line, printable ASCII with CR LF line ends.
// Returns what is wrong, or an empty text when the frame holds.
std::string CheckFrame(std::string_view output);

struct SweepResult {
  uint64_t checked = 0;
  uint64_t failures = 0;
  uint32_t firstFailingSeed = 0;  // the lowest seed that failed
  std::string firstReason;
  double seconds = 0.0;
  unsigned threads = 1;  // those the sweep ran on
};

struct SweepOptions {
  uint32_t firstSeed = 0;
  uint64_t count = 1;
  unsigned threads = 1;
  ProgressLine* progress = nullptr;  // where to show how far the sweep is
  // Runs after each story, before its checks; lets a test plant a fault.
  void (*afterStory)(uint32_t seed, Character& record) = nullptr;
};

SweepResult Sweep(const SweepOptions& options);

}  // namespace backstory
