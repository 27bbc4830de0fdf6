// Our own matcher of the dialect (find/pattern.h), for the page and for a
// lab built without Hyperscan: the pattern becomes an automaton (an NFA)
// once, and each thread walks it through a DFA that it builds as the texts
// need it. Every text is read once, byte by byte, in time linear in its
// length whatever the pattern: nothing ever backtracks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "find/pattern.h"

namespace backstory::find {

struct Program;

// A compiled pattern: immutable, shared by every Dfa made from it (on any
// thread).
class Regex {
 public:
  explicit Regex(const Pattern& pattern);

  // The NFA's size: its states.
  std::size_t size() const;

 private:
  friend class Dfa;
  std::shared_ptr<const Program> program_;
};

// One thread's matcher of one Regex: the DFA states that the texts so far
// have reached, at most `budget` bytes of them. When the cache is full it is
// emptied and the search goes on from where it was, so memory stays bounded
// and only the speed suffers on a pattern that needs very many states.
class Dfa {
 public:
  static constexpr std::size_t kDefaultBudget = std::size_t{1} << 20;

  explicit Dfa(const Regex& regex, std::size_t budget = kDefaultBudget);

  // Whether the pattern matches somewhere in `text`. Stops reading as soon
  // as a match is certain.
  bool Matches(std::string_view text);

  struct Stats {
    std::size_t states = 0;     // DFA states in the cache now
    std::size_t bytes = 0;      // memory the cache holds now (capacities)
    std::size_t peakBytes = 0;  // the most it ever held, while growing too
    std::size_t budget = 0;     // what it may hold (at least room for a few states)
    uint64_t flushes = 0;       // times it was emptied
    std::size_t read = 0;       // bytes of the last text looked at
  };
  const Stats& stats() const { return stats_; }

 private:
  struct State {
    uint32_t begin;  // its NFA states, in arena_
    uint32_t length;
    uint8_t flags;      // what the byte before it was: kPrevWord, kPrevNewline
    int8_t endAccepts;  // -1 not known yet
  };

  // The start of a search at a byte that follows bytes of `flags`.
  int32_t StartRow(uint8_t flags);
  uint8_t FlagsAt(std::string_view text, std::size_t at) const;
  // Reads text[from, to) from the state at `row`; true at a match, else
  // leaves `row` at the state reached.
  bool Run(std::string_view text, std::size_t from, std::size_t to, int32_t& row);
  // The row of the state that state `index` goes to on `byte`, or kMatched.
  int32_t Step(int32_t index, unsigned byte);
  bool AcceptsAtEnd(int32_t index);
  // Follows the empty moves from the NFA states of `index` (and the start)
  // with the byte after them `next` (-1: the end of the text); collects in
  // next_ the states reached by reading it. Returns whether the match state
  // was reached.
  bool Closure(int32_t index, int next);
  int32_t FindOrAdd(uint8_t flags);
  std::size_t Projected(std::size_t extraInsts) const;
  void Flush();
  void Rehash(std::size_t capacity);
  void Account();

  std::shared_ptr<const Program> program_;
  std::size_t classes_;
  std::vector<State> states_;
  std::vector<int32_t> arena_;
  std::vector<int32_t> table_;  // states_ x classes_: the next state's row, kUnknown or kMatched
  std::vector<int32_t> hash_;   // open addressing: state indices, -1 empty
  std::vector<int32_t> stack_, next_;
  std::vector<uint32_t> mark_;
  uint32_t generation_ = 0;
  int32_t startRows_[4] = {-1, -1, -1, -1};
  std::size_t fixedBytes_ = 0;
  Stats stats_;
};

}  // namespace backstory::find
