// The lab's patterns: a story is found when it matches every wanted pattern
// (--match) and none of the excluded ones (--not).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "find/pattern.h"
#include "find/regex.h"

namespace backstory::find {

class PatternSet {
 public:
  // One automaton reads a story for all of them, and a story's verdict keeps
  // one bit per pattern.
  static constexpr std::size_t kMaxEach = 64;

  // Parses every pattern; returns an empty string, or one line that names
  // the first bad pattern (shortened) and what is wrong with it.
  std::string Parse(const std::vector<std::string>& wanted, const std::vector<std::string>& excluded);

  const std::vector<Pattern>& wanted() const { return wanted_; }
  const std::vector<Pattern>& excluded() const { return excluded_; }
  const std::vector<std::string>& wantedSources() const { return wantedSources_; }
  const std::vector<std::string>& excludedSources() const { return excludedSources_; }

  // The first wanted pattern that no text made of `alphabet` can match, or
  // -1. When there is one, no such text matches the set; what is excluded
  // does not matter.
  int FirstImpossible(const ByteSet& alphabet) const;

 private:
  std::vector<Pattern> wanted_, excluded_;
  std::vector<std::string> wantedSources_, excludedSources_;
};

// One thread's matcher of a whole set with our own automata.
class SetSearch {
 public:
  explicit SetSearch(const PatternSet& set, std::size_t budget = Dfa::kDefaultBudget);
  // Made from the automata of another search, whose compiled patterns it
  // shares: how each thread gets its own cache.
  SetSearch(const SetSearch& other) = default;

  bool Matches(std::string_view text);

 private:
  std::vector<Dfa> wanted_, excluded_;
};

}  // namespace backstory::find
