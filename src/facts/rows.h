// The table of facts, with what the sections say each can be.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/facts.h"
#include "tell/tell.h"

namespace backstory {

struct FactRow {
  Fact fact;
  std::string_view key;  // as a condition and the JSON Lines name it
  FactKind kind;
  std::string_view title;  // of its table in the stats; empty: none
  std::string_view label;  // of its own line on the card; empty: none
  FactChoice choice;       // how the page offers it
  // Every value a words fact can take, read from the tables.
  std::vector<std::string_view> (*values)();
};

// Every fact, in the order of the JSON object.
std::span<const FactRow> Facts();
const FactRow& RowOf(Fact f);
// The value of fact `f` in `told` as text: its word, the number in
// decimal, "yes" or "no"; empty when the story does not tell it.
std::string FactText(const Told& told, Fact f);
// The story's own words for the fact where they say more than the value
// ("dark elf/furry raccoon hybrid" for "hybrid", "innumerable" for 46);
// empty where they do not.
std::string_view InStory(const Told& told, Fact f);

}  // namespace backstory
