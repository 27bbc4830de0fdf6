/*
 * Parses wanted and excluded patterns into a set, then tests texts against it with one Dfa per
 * pattern. Use the set only after Parse returns an empty string: on a bad pattern it still holds
 * those parsed before it. Matching is not const, so threads each need their own SetSearch.
 */
#include "find/set.h"

#include "echo/echo.h"

namespace backstory::find {
namespace {

std::string Invalid(std::string_view option, std::string_view source, const std::string& error) {
  return "invalid pattern " + std::string(option) + " '" + Echo(source) + "': " + error;
}

}  // namespace

std::string PatternSet::Parse(const std::vector<std::string>& wanted, const std::vector<std::string>& excluded) {
  *this = PatternSet();
  // The limit holds for each kind alone: 64 wanted with 64 excluded pass, 65 of either fail.
  if (wanted.size() > kMaxEach || excluded.size() > kMaxEach) {
    return "at most " + std::to_string(kMaxEach) + " patterns of each kind: " + std::to_string(wanted.size()) +
           " --match and " + std::to_string(excluded.size()) + " --not given";
  }
  for (const std::string& source : wanted) {
    Pattern pattern;
    if (const std::string error = Pattern::Parse(source, pattern); !error.empty())
      return Invalid("--match", source, error);
    // Pattern and source are added together, so an index means the same in both lists.
    wanted_.push_back(std::move(pattern));
    wantedSources_.push_back(source);
  }
  for (const std::string& source : excluded) {
    Pattern pattern;
    if (const std::string error = Pattern::Parse(source, pattern); !error.empty())
      return Invalid("--not", source, error);
    excluded_.push_back(std::move(pattern));
    excludedSources_.push_back(source);
  }
  return {};
}

// The index also fits the `wanted` list given to Parse.
int PatternSet::FirstImpossible(const ByteSet& alphabet) const {
  for (std::size_t i = 0; i < wanted_.size(); ++i) {
    if (!CanMatch(wanted_[i], alphabet)) return static_cast<int>(i);
  }
  return -1;
}

SetSearch::SetSearch(const PatternSet& set, std::size_t budget) {
  for (const Pattern& pattern : set.wanted()) wanted_.emplace_back(Regex(pattern), budget);
  for (const Pattern& pattern : set.excluded()) excluded_.emplace_back(Regex(pattern), budget);
}

bool SetSearch::Matches(std::string_view text) {
  // The first wanted pattern that fails settles it; most stories fail one.
  for (Dfa& dfa : wanted_) {
    if (!dfa.Matches(text)) return false;
  }
  for (Dfa& dfa : excluded_) {
    if (dfa.Matches(text)) return false;
  }
  // An empty set gets here too, so it matches every text.
  return true;
}

}  // namespace backstory::find
