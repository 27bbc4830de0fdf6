// backstory-lab: reproduces and batch-generates stories by seed.
#pragma once

#include <cstdint>
#include <string>

namespace backstory {

struct LabSettings {
  bool help = false;
  bool version = false;
  bool check = false;
  bool haveSeed = false;
  uint32_t seed = 0;
  uint64_t count = 1;
  bool haveThreads = false;
  unsigned threads = 0;  // 0: every core
};

// Reads the arguments; returns an error text, or an empty one when they hold.
std::string ParseLabArguments(int argc, const char* const* argv, LabSettings& settings);

// The whole lab run; returns the exit status.
int RunLab(int argc, const char* const* argv);

}  // namespace backstory
