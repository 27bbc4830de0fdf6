/*
 * Describes the facts of a story in one constant table and reads a told story's facts through it.
 * RowOf uses a fact's number as an index into the table, which a compile-time check keeps correct,
 * and RangeOf and FactText go through RowOf to choose by the row. FactText turns a noted fact into
 * its plain value, and InStory compares the story's wording with that value to see whether it adds
 * anything. Order in the table is not order on the card: gold's row stands before wealth's, yet
 * its place, 141, comes after wealth's 140.
 */
#include "facts/rows.h"

#include <iterator>

#include "core/table.h"
#include "facts/bounds.h"
#include "household/household.h"
#include "life/life.h"
#include "origins/origins.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// One row a fact, in the order of the enumeration and of the JSON object.
// The card's parts are numbered by tens, a line's later parts by ones.
constexpr FactRow kRows[] = {
    {.fact = Fact::kName,
     .key = "name",
     .kind = FactKind::kText,
     .label = "Name",
     .choice = FactChoice::kNone,
     .card = {.at = 10}},
    {.fact = Fact::kSex,
     .key = "sex",
     .kind = FactKind::kWords,
     .title = "sex",
     .label = "Sex",
     .choice = FactChoice::kList,
     .values = SexWords,
     .card = {.at = 20}},
    {.fact = Fact::kRace,
     .key = "race",
     .kind = FactKind::kWords,
     .title = "race",
     .label = "Race",
     .choice = FactChoice::kList,
     .values = RaceWords,
     .card = {.at = 30, .shows = CardShows::kStoryWords}},
    {.fact = Fact::kSpecies,
     .key = "species",
     .kind = FactKind::kWords,
     .choice = FactChoice::kNone,
     .untold = true,
     .values = SpeciesWords},
    {.fact = Fact::kWorld,
     .key = "world",
     .kind = FactKind::kWords,
     .title = "world",
     .label = "World",
     .choice = FactChoice::kList,
     .values = WorldWords,
     .card = {.at = 90}},
    {.fact = Fact::kFatherName,
     .key = "father.name",
     .kind = FactKind::kText,
     .choice = FactChoice::kNone,
     .card = {.at = 100, .line = "Father"}},
    {.fact = Fact::kFatherStanding,
     .key = "father.standing",
     .kind = FactKind::kWords,
     .choice = FactChoice::kNone,
     .values = FatherStandingWords,
     .card = {.at = 101, .before = ", ", .shows = CardShows::kWithArticle}},
    {.fact = Fact::kFatherTrade,
     .key = "father.trade",
     .kind = FactKind::kWords,
     .title = "father's trade",
     .choice = FactChoice::kNone,
     .values = FatherTradeWords,
     .card = {.at = 102, .before = " ", .shows = CardShows::kStoryWords}},
    {.fact = Fact::kMotherName,
     .key = "mother.name",
     .kind = FactKind::kText,
     .choice = FactChoice::kNone,
     .card = {.at = 110, .line = "Mother"}},
    {.fact = Fact::kMotherStanding,
     .key = "mother.standing",
     .kind = FactKind::kWords,
     .choice = FactChoice::kNone,
     .values = MotherStandingWords,
     .card = {.at = 111, .before = ", ", .shows = CardShows::kWithArticle}},
    {.fact = Fact::kMotherTrade,
     .key = "mother.trade",
     .kind = FactKind::kWords,
     .title = "mother's trade",
     .choice = FactChoice::kNone,
     .values = MotherTradeWords,
     .card = {.at = 112, .before = " ", .shows = CardShows::kStoryWords}},
    {.fact = Fact::kBrothers,
     .key = "brothers",
     .kind = FactKind::kNumber,
     .choice = FactChoice::kNone,
     .bounds = CountBounds,
     .card =
         {.at = 120, .line = "Brothers and sisters", .shows = CardShows::kCount, .one = "brother", .many = "brothers"}},
    {.fact = Fact::kSisters,
     .key = "sisters",
     .kind = FactKind::kNumber,
     .choice = FactChoice::kNone,
     .bounds = CountBounds,
     .card =
         {.at = 121, .before = ", ", .shows = CardShows::kCount, .one = "sister", .many = "sisters", .after = " born"}},
    {.fact = Fact::kTrade,
     .key = "trade",
     .kind = FactKind::kWords,
     .title = "trade",
     .label = "Trade",
     .choice = FactChoice::kList,
     .values = TradeWords,
     .card = {.at = 70, .shows = CardShows::kStoryWords}},
    {.fact = Fact::kAge,
     .key = "age",
     .kind = FactKind::kNumber,
     .title = "age",
     .label = "Age",
     .choice = FactChoice::kRange,
     .bounds = AgeBounds,
     .card = {.at = 40, .shows = CardShows::kCount, .one = "year", .many = "years"}},
    {.fact = Fact::kAlignment,
     .key = "alignment",
     .kind = FactKind::kWords,
     .title = "alignment",
     .label = "Alignment",
     .choice = FactChoice::kList,
     .values = AlignmentWords,
     .card = {.at = 50}},
    {.fact = Fact::kWeapon,
     .key = "weapon",
     .kind = FactKind::kWords,
     .title = "weapon",
     .label = "Weapon",
     .choice = FactChoice::kNone,
     .untold = true,
     .values = WeaponWords,
     .card = {.at = 80}},
    {.fact = Fact::kHeightInches,
     .key = "heightInches",
     .kind = FactKind::kNumber,
     .title = "height (inches)",
     .choice = FactChoice::kNone,
     .bounds = HeightBounds,
     .card = {.at = 60, .line = "Height and weight", .shows = CardShows::kFeetAndInches}},
    {.fact = Fact::kWeightLbs,
     .key = "weightLbs",
     .kind = FactKind::kNumber,
     .title = "weight (lbs)",
     .choice = FactChoice::kNone,
     .bounds = WeightBounds,
     .card = {.at = 61, .before = ", ", .shows = CardShows::kCount, .one = "lbs", .many = "lbs"}},
    {.fact = Fact::kMarried,
     .key = "married",
     .kind = FactKind::kYesNo,
     .title = "married",
     .choice = FactChoice::kYesNo,
     .card = {.at = 130,
              .line = "Marriage and children",
              .shows = CardShows::kYesNo,
              .one = "married",
              .many = "not married"}},
    {.fact = Fact::kSons,
     .key = "sons",
     .kind = FactKind::kNumber,
     .choice = FactChoice::kNone,
     .bounds = CountBounds,
     .card = {.at = 131, .before = ", ", .shows = CardShows::kCount, .one = "son", .many = "sons"}},
    {.fact = Fact::kDaughters,
     .key = "daughters",
     .kind = FactKind::kNumber,
     .choice = FactChoice::kNone,
     .bounds = CountBounds,
     .card = {.at = 132, .before = ", ", .shows = CardShows::kCount, .one = "daughter", .many = "daughters"}},
    {.fact = Fact::kGold,
     .key = "gold",
     .kind = FactKind::kNumber,
     .title = "gold",
     .choice = FactChoice::kRange,
     .bounds = GoldBounds,
     .card = {.at = 141, .before = ", ", .shows = CardShows::kCount, .one = "gold piece", .many = "gold pieces"}},
    {.fact = Fact::kWealth,
     .key = "wealth",
     .kind = FactKind::kWords,
     .title = "wealth",
     .label = "Wealth",
     .choice = FactChoice::kList,
     .values = WealthWords,
     .card = {.at = 140}},
};

// Compares each row's fact with its index while compiling. With the sex and race rows swapped,
// index 1 would hold kRace, whose number is 2, and the answer would be false; a row left out of
// the middle shifts the ones after it and fails the same way.
constexpr bool InTheOrderOfTheEnumeration() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<std::size_t>(kRows[i].fact) != i) return false;
  }
  // The loop sees only the rows there are, so a fact added at the end of the enumeration without a
  // row gets through it. The count catches that one.
  return std::size(kRows) == kFactCount;
}
// RowOf indexes without looking at the row's fact, so a misplaced row would quietly give one fact
// another's key, kind and bounds. Stopping the build here prevents that.
static_assert(InTheOrderOfTheEnumeration(), "a row for every fact, in the order of the enumeration");

}  // namespace

// The span looks into the constant table itself, so it stays valid for the whole program, and
// index i is the fact numbered i.
std::span<const FactRow> Facts() { return kRows; }

// A plain array access with no range check: `f` must be one of the enumerated facts, not a number
// cast from beyond them.
const FactRow& RowOf(Fact f) { return kRows[static_cast<int>(f)]; }

NumberRange RangeOf(Fact f) {
  const FactRow& row = RowOf(f);
  // Married, the yes/no fact, has no bounds function and gets 0 to 1, matching the numbers
  // FactText reads as no and yes. Words and text rows have none either and get the same range,
  // which says nothing about them, so look at the kind before asking.
  return row.bounds != nullptr ? row.bounds() : NumberRange{0, 1};
}

// There is no default case, so a compiler that warns about unhandled enumerators points here when
// a kind is added. The views are of string literals and never dangle.
std::string_view KindWords(FactKind kind) {
  switch (kind) {
    case FactKind::kWords: return "words";
    case FactKind::kText: return "words made up (a name)";
    case FactKind::kNumber: return "number";
    case FactKind::kYesNo: return "yes/no";
  }
  // Reached only by a value that is none of the enumerators.
  return "";
}

std::string FactText(const StoryView& told, Fact f) {
  // This comes first because an untold fact must read as empty. Past this line a number is turned
  // into digits and a yes/no into a word whatever the note holds, so an untold one could pass for
  // a real value.
  if (!told.notes.Has(f)) return {};
  switch (RowOf(f).kind) {
    case FactKind::kWords:
    case FactKind::kText: return std::string(told.Word(f));
    // Digits alone, without the card's noun: an age of 160 gives "160", not "160 years".
    case FactKind::kNumber: return std::to_string(told.notes[f].number);
    // Any number but 0 counts as yes.
    case FactKind::kYesNo: return told.notes[f].number != 0 ? "yes" : "no";
  }
  return {};
}

// The result is a view, unlike the string FactText returns, so what it points into must outlive
// its use.
std::string_view InStory(const StoryView& told, Fact f) {
  const std::string_view words = BareWords(told.Words(f));
  // The comparison is exact, case included. For a number it is with the digits, so "innumerable"
  // differs from "46" and is returned, while a dwarf told as "dwarf" gives nothing.
  if (words.empty() || words == FactText(told, f)) return {};
  return words;
}

}  // namespace backstory
