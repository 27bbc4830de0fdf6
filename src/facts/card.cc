#include "facts/card.h"

#include "facts/rows.h"

namespace backstory {
namespace {

// The story's own words for a fact where they say more, else its value.
std::string InStoryOrValue(const Told& told, Fact f) {
  const std::string_view words = InStory(told, f);
  return words.empty() ? FactText(told, f) : std::string(words);
}

std::string Count(int64_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// A count as the story words it when it does not give the number.
std::string Counted(const Told& told, Fact f, std::string_view one, std::string_view many) {
  const std::string_view words = InStory(told, f);
  const std::string count = Count(told.notes[f].number, one, many);
  return words.empty() ? count : count + " (" + std::string(words) + ")";
}

// The label of the card line of fact `f`'s own.
std::string Label(Fact f) { return std::string(RowOf(f).label); }

std::string Parent(const Told& told, Fact name, Fact standing, Fact trade) {
  const std::string standingWord = FactText(told, standing);
  const bool an = !standingWord.empty() && std::string_view("aeiou").find(standingWord[0]) != std::string_view::npos;
  return FactText(told, name) + ", " + (an ? "an " : "a ") + standingWord + " " + InStoryOrValue(told, trade);
}

}  // namespace

std::vector<CardLine> Card(const Told& told) {
  const StoryNotes& n = told.notes;
  std::vector<CardLine> lines;
  lines.push_back({Label(Fact::kName), FactText(told, Fact::kName)});
  lines.push_back({Label(Fact::kSex), FactText(told, Fact::kSex)});
  lines.push_back({Label(Fact::kRace), InStoryOrValue(told, Fact::kRace)});
  lines.push_back({Label(Fact::kAge), Count(n[Fact::kAge].number, "year", "years")});
  lines.push_back({Label(Fact::kAlignment), FactText(told, Fact::kAlignment)});
  const int64_t inches = n[Fact::kHeightInches].number;
  lines.push_back({"Height and weight", (inches >= 12 ? std::to_string(inches / 12) + "'" : "") +
                                            std::to_string(inches % 12) + "'', " +
                                            std::to_string(n[Fact::kWeightLbs].number) + " lbs"});
  lines.push_back({Label(Fact::kTrade), InStoryOrValue(told, Fact::kTrade)});
  if (n.Has(Fact::kWeapon)) lines.push_back({Label(Fact::kWeapon), FactText(told, Fact::kWeapon)});
  lines.push_back({Label(Fact::kWorld), FactText(told, Fact::kWorld)});
  lines.push_back({"Father", Parent(told, Fact::kFatherName, Fact::kFatherStanding, Fact::kFatherTrade)});
  lines.push_back({"Mother", Parent(told, Fact::kMotherName, Fact::kMotherStanding, Fact::kMotherTrade)});
  lines.push_back({"Brothers and sisters", Counted(told, Fact::kBrothers, "brother", "brothers") + ", " +
                                               Counted(told, Fact::kSisters, "sister", "sisters") + " born"});
  const bool married = n[Fact::kMarried].number != 0;
  lines.push_back({"Marriage and children", married ? "married, " + Counted(told, Fact::kSons, "son", "sons") + ", " +
                                                          Counted(told, Fact::kDaughters, "daughter", "daughters")
                                                    : "not married"});
  lines.push_back({Label(Fact::kWealth),
                   FactText(told, Fact::kWealth) + ", " + Count(n[Fact::kGold].number, "gold piece", "gold pieces")});
  return lines;
}

}  // namespace backstory
