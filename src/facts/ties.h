// The ties the sections make between two facts, which no one fact's values
// show (only a married character has children, a nun is a woman, the gold
// of the dead broke is 25): the values of the two that can stand together,
// derived from the rows that make them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "facts/rows.h"

namespace backstory {

// Some values of one fact: words of a words fact, ranges of a number (0
// and 1 for yes/no), and whether the story may leave it untold.
struct TiedValues {
  std::vector<std::string_view> words;
  std::vector<NumberRange> ranges;
  bool untold = false;
};

// Values of the first fact and of the second that stand together: each of
// either with each of the other.
struct TiedGroup {
  TiedValues first;
  TiedValues second;
};

// Every pair of values of two facts that a story can tell is in one of the
// groups; `reason` says why the others cannot be.
struct Tie {
  Fact first;
  Fact second;
  std::vector<TiedGroup> groups;
  std::string_view reason;
};

// How many ties there are, the two facts of each, and each tie, made from
// its sections' tables the first time it is asked for (on any thread).
std::size_t TieCount();
Fact TieFirst(std::size_t i);
Fact TieSecond(std::size_t i);
const Tie& TieAt(std::size_t i);

}  // namespace backstory
