// The fact table: one row a fact, with everything every face needs of it.
// Choosing by a fact (--where, --list), the JSON Lines, the journal, the
// stats, the card, the C library's facts and the page's choices all read
// the row; adding a fact is its row, the one place where its section notes
// it, and its test.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/facts.h"
#include "tell/tell.h"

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
  kList,   // one of its values
  kRange,  // a number from one value up to another
  kYesNo,  // yes or no
};

// The least and the most a number fact can be.
struct NumberRange {
  int64_t least;
  int64_t most;
};

// How the card shows a fact's value.
enum class CardShows : uint8_t {
  kValue,          // its word or its number
  kStoryWords,     // the story's words for it where they say more (a hybrid's two races), else its value
  kCount,          // the number and its noun: "160 years", "1 brother", with the story's words
                   // after it where it says no number ("46 sons (innumerable)")
  kFeetAndInches,  // a height, as the story writes it: 5'6''
  kWithArticle,    // its word after "a" or "an": "a renowned", "an incompetent"
  kYesNo,          // its words for yes or for no; after no, the rest of its line is left out
};

// A fact's part of the card: the card is its parts in the order of `at`,
// a line for each part with a label and the parts after it, up to the next
// such part. A part whose fact the story does not tell is left out, and so
// is a line whose first part is.
struct CardPart {
  int at = 0;                    // its place on the card; 0: not on it
  std::string_view line = {};    // the label of the line it begins, where that is not its own (FactRow::label)
  std::string_view before = {};  // between the part before it and it, on its line
  CardShows shows = CardShows::kValue;
  std::string_view one = {};    // kCount: the noun of 1 ("year"); kYesNo: the words for yes
  std::string_view many = {};   // kCount: the noun of any other number ("years"); kYesNo: the words for no
  std::string_view after = {};  // after it, on its line
};

struct FactRow {
  Fact fact = {};
  std::string_view key = {};  // as a condition and the JSON Lines name it; a dot nests it in an object
  FactKind kind = {};
  std::string_view title = {};            // of its table or spread in the stats; empty: none
  std::string_view label = {};            // of its own line on the card; empty: it has none
  FactChoice choice = FactChoice::kNone;  // how the page offers it
  // Whether a story may leave it untold (the weapon of one who cannot
  // wield one): then it is unequal to every value.
  bool untold = false;
  // Every value a words fact can take, read from its section's table.
  std::vector<std::string_view> (*values)() = nullptr;
  // The least and the most a number can be, as the tables bound it.
  NumberRange (*bounds)() = nullptr;
  CardPart card = {};
};

// Every fact, in the order of the JSON object.
std::span<const FactRow> Facts();
const FactRow& RowOf(Fact f);
// The least and the most number fact `f` can be (0 and 1 for yes/no).
NumberRange RangeOf(Fact f);
// How a person reads a kind: "words", "number".
std::string_view KindWords(FactKind kind);

// The value of fact `f` in `told` as text: its word, the number in
// decimal, "yes" or "no"; empty when the story does not tell it.
std::string FactText(const StoryView& told, Fact f);
// The story's own words for the fact where they say more than the value
// ("dark elf/furry raccoon hybrid" for "hybrid", "innumerable" for 46);
// empty where they do not.
std::string_view InStory(const StoryView& told, Fact f);

}  // namespace backstory
