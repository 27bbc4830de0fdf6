// How often each sex, race, world, trade, alignment, wealth class and
// marriage occurs in a run of stories, and the spread of the numbers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "lab/told.h"

namespace backstory {

class Stats {
 public:
  void Add(const Told& told);
  void Merge(const Stats& other);
  uint64_t stories() const { return stories_; }
  // The tables, aligned, with counts, percentages and bars.
  std::string Report() const;

  // Counts by category and value, and the spread of each number; every map
  // is bounded by the tables, so memory stays constant whatever the count.
  std::map<std::string, std::map<std::string, uint64_t>> counts;
  std::map<std::string, std::map<int64_t, uint64_t>> numbers;

 private:
  uint64_t stories_ = 0;
};

// The race of the birth roll as a category: the catalogue's name, "furry",
// "dragon" or "hybrid".
std::string RaceCategory(const Character& record);

}  // namespace backstory
