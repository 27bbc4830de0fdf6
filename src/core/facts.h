// The facts of a character that a story notes as the sections write them:
// who they are, and what a story noted of each. What each fact is (its key,
// its kind, its values, how every face shows it) is its row of the fact
// table, above the sections (facts/rows.cc).
#pragma once

#include <cstdint>
#include <string_view>

namespace backstory {

// In the order of the fact table, which is the order of the JSON object.
enum class Fact : uint8_t {
  kName,
  kSex,
  kRace,
  kSpecies,
  kWorld,
  kFatherName,
  kFatherStanding,
  kFatherTrade,
  kMotherName,
  kMotherStanding,
  kMotherTrade,
  kBrothers,
  kSisters,
  kTrade,
  kAge,
  kAlignment,
  kWeapon,
  kHeightInches,
  kWeightLbs,
  kMarried,
  kSons,
  kDaughters,
  kGold,
  kWealth,
};

// One more than the last fact; the fact table has a row for each.
inline constexpr int kFactCount = static_cast<int>(Fact::kWealth) + 1;
static_assert(kFactCount <= 32, "a story keeps one bit a fact");

constexpr uint32_t FactBit(Fact f) { return uint32_t{1} << static_cast<unsigned>(f); }

// What a story noted of one fact. `word` is the value of a words fact, a
// view of its table's words; `number` the value of a number or yes/no fact;
// begin/end the bytes of the text that tell it, where the story words it in
// a way the value does not say (a hybrid's two races, "innumerable").
struct FactNote {
  std::string_view word;
  int64_t number = 0;
  uint32_t begin = 0;
  uint32_t end = 0;
};

// The notes of one story.
struct StoryNotes {
  FactNote facts[kFactCount];
  uint32_t noted = 0;              // a bit for each fact that holds a value
  uint32_t worded = 0;             // a bit for each fact whose begin and end hold
  uint32_t paragraphEnds[4] = {};  // after each paragraph's empty line
  int paragraphs = 0;

  const FactNote& operator[](Fact f) const { return facts[static_cast<int>(f)]; }
  bool Has(Fact f) const { return (noted & FactBit(f)) != 0; }
  bool HasWords(Fact f) const { return (worded & FactBit(f)) != 0; }
};

}  // namespace backstory
