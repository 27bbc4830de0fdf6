// How often each value of the facts with a stats title occurs in a run of
// stories, and the spread of the numbers among them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/facts.h"
#include "tell/tell.h"

namespace backstory {

class Stats {
 public:
  void Add(const StoryView& told);
  void Merge(const Stats& other);
  uint64_t stories() const { return stories_; }
  // The tables, aligned, with counts, percentages and bars, then the
  // spreads (minimum, quartiles, maximum).
  std::string Report() const;

  // Counts by fact and value (words and yes/no facts, whose values are the
  // tables' own words), or by number; every map is bounded by the tables, so
  // memory stays constant whatever the count.
  std::map<std::string_view, uint64_t> counts[kFactCount];
  std::map<int64_t, uint64_t> numbers[kFactCount];

 private:
  uint64_t stories_ = 0;
};

// The value below which a share `q` of the values lie (nearest rank: the
// smallest value with at least q of all at or below it).
int64_t Quantile(const std::map<int64_t, uint64_t>& values, uint64_t total, double q);
// A bar of `#`, 40 for the commonest row, the rest in proportion, rounded.
std::string Bar(uint64_t count, uint64_t most);

// A count and its noun: "1 story", "2 stories".
inline std::string Counted(uint64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace backstory
