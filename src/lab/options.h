// backstory-lab's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lab/formats.h"

namespace backstory {

struct LabSettings {
  bool help = false;
  bool version = false;
  bool check = false;
  bool stats = false;
  bool haveSeed = false;
  uint32_t seed = 0;
  bool haveCount = false;
  uint64_t count = 1;
  bool haveThreads = false;
  unsigned threads = 0;  // 0: every core
  bool haveFormat = false;
  Format format = Format::kText;
  uint64_t within = uint64_t{1} << 32;  // the most seeds a search looks at
  bool haveWithin = false;
  std::vector<std::string> where;
  std::vector<std::string> match;
  std::vector<std::string> exclude;  // --not
  bool list = false;
  std::optional<std::string> listFact;  // none: the facts themselves

  bool Searching() const { return !match.empty() || !where.empty(); }
};

// Reads the arguments; returns an error text, or an empty one when they hold.
std::string ParseLabArguments(int argc, const char* const* argv, LabSettings& settings);

// What --help shows.
std::string LabUsage();

}  // namespace backstory
