// The facts of a character that a story tells: one table, read by the notes
// the sections take as they write, by the conditions a person chooses by,
// by the JSON Lines, the Markdown, the stats and the page.
#pragma once

#include <cstdint>
#include <string_view>

namespace backstory {

// How a fact's value is given.
enum class FactKind : uint8_t {
  kWords,   // one of the words its table can produce ("dwarf", "torn by a great war")
  kText,    // words made up as the story goes (a name)
  kNumber,  // a whole number (an age, the gold)
  kYesNo,   // yes or no (married)
};

// How the page offers a fact as a choice.
enum class FactChoice : uint8_t {
  kNone,   // not offered
  kList,   // a list of its values
  kRange,  // a number from one value up to another
  kYesNo,  // yes or no
};

// The table of facts. Entry format:
//   X(enumerator, key, kind, stats title, card label, choice, values)
// key:         the fact's name in a condition (--where race=dwarf) and its
//              JSON key; a dot nests it in an object ("father.trade")
// kind:        FactKind
// stats title: the table or spread that --stats shows for it ("" for none)
// card label:  the label of its own line on the character card ("" where
//              the card shows it within another line, or not at all)
// choice:      FactChoice: how the page offers it
// values:      for words, the function of the section that lists every value
//              its tables can produce (read above the sections, where those
//              functions are seen; here the column is not read)
// The order is the order of the JSON object; a fact is noted by the section
// that decides it, as it writes it.
#define BACKSTORY_FACTS(X)                                                               \
  X(kName, "name", kText, "", "Name", kNone, nullptr)                                    \
  X(kSex, "sex", kWords, "sex", "Sex", kList, SexWords)                                  \
  X(kRace, "race", kWords, "race", "Race", kList, RaceWords)                             \
  X(kSpecies, "species", kWords, "", "", kNone, SpeciesWords)                            \
  X(kWorld, "world", kWords, "world", "World", kList, WorldWords)                        \
  X(kFatherName, "father.name", kText, "", "", kNone, nullptr)                           \
  X(kFatherStanding, "father.standing", kWords, "", "", kNone, FatherStandingWords)      \
  X(kFatherTrade, "father.trade", kWords, "father's trade", "", kNone, FatherTradeWords) \
  X(kMotherName, "mother.name", kText, "", "", kNone, nullptr)                           \
  X(kMotherStanding, "mother.standing", kWords, "", "", kNone, MotherStandingWords)      \
  X(kMotherTrade, "mother.trade", kWords, "mother's trade", "", kNone, MotherTradeWords) \
  X(kBrothers, "brothers", kNumber, "", "", kNone, nullptr)                              \
  X(kSisters, "sisters", kNumber, "", "", kNone, nullptr)                                \
  X(kTrade, "trade", kWords, "trade", "Trade", kList, TradeWords)                        \
  X(kAge, "age", kNumber, "age", "Age", kRange, nullptr)                                 \
  X(kAlignment, "alignment", kWords, "alignment", "Alignment", kList, AlignmentWords)    \
  X(kWeapon, "weapon", kWords, "weapon", "Weapon", kNone, WeaponWords)                   \
  X(kHeightInches, "heightInches", kNumber, "height (inches)", "", kNone, nullptr)       \
  X(kWeightLbs, "weightLbs", kNumber, "weight (lbs)", "", kNone, nullptr)                \
  X(kMarried, "married", kYesNo, "married", "", kYesNo, nullptr)                         \
  X(kSons, "sons", kNumber, "", "", kNone, nullptr)                                      \
  X(kDaughters, "daughters", kNumber, "", "", kNone, nullptr)                            \
  X(kGold, "gold", kNumber, "gold", "", kRange, nullptr)                                 \
  X(kWealth, "wealth", kWords, "wealth", "Wealth", kList, WealthWords)

enum class Fact : uint8_t {
#define BACKSTORY_FACT_ENUMERATOR(name, key, kind, title, label, choice, values) name,
  BACKSTORY_FACTS(BACKSTORY_FACT_ENUMERATOR)
#undef BACKSTORY_FACT_ENUMERATOR
};

inline constexpr int kFactCount = 0
// NOLINTNEXTLINE(bugprone-macro-parentheses): a term of the sum, not an expression
#define BACKSTORY_FACT_COUNT(name, key, kind, title, label, choice, values) +1
    BACKSTORY_FACTS(BACKSTORY_FACT_COUNT)
#undef BACKSTORY_FACT_COUNT
    ;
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
