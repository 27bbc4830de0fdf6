// The birth sentence and the state of the world the character is born into.
#include <iterator>
#include <string_view>
#include <vector>

#include "core/name.h"
#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"

namespace backstory {
namespace {

struct WorldRow {
  int upTo;
  Words phrase;
  double fertilityFactor;  // 1.0: no change
  double standingFactor;   // 0.0: drawn, see the war world
};

constexpr auto kWorlds = MakeTable<WorldRow, 32>({
    {10, "of peace and quiet"_w, 1.0, 1.25},
    {15, "of great prosperity"_w, 1.5, 1.3},
    {20, "torn by a great war"_w, 0.8, 0.0},
    // "where ... where poor", "there life": the story's own words, kept.
    {23, "where even the rich where poor"_w, 1.34, 1.05},
    {25, "of darkness, where everyone feared for there life"_w, 0.75, 0.85},
    {27, "ruled by a horrible tyrant"_w, 0.95, 0.9},
    {28, "barren and empty after a great plague"_w, 0.5, 0.5},
    {30, "of total anarchy"_w, 0.85, 1.5},
    {31, "terrorized by a supernatural being"_w, 0.7, 0.6},
});

// By sex, 1 male and 2 female.
constexpr Words kSexes[] = {"male"_w, "female"_w};

}  // namespace

std::vector<std::string_view> SexWords() { return {kSexes[0], kSexes[1]}; }

std::vector<std::string_view> WorldWords() {
  return WordsOf(kWorlds, [](const WorldRow& row) { return row.phrase; });
}

void DescribeWorld(Teller& t) {
  const WorldRow& world = Draw(t, kWorlds);
  t.WritePhrase(world.phrase);
  t.Note(Fact::kWorld, world.phrase);
  t.record.fertility = t.record.fertility * world.fertilityFactor;
  // A war may lift a family's standing as well as ruin it: 0.50 to 1.49.
  const double factor = world.standingFactor != 0.0 ? world.standingFactor : (t.Random(100) + 50) / 100.0;
  t.record.standing = t.record.standing * factor;
}

void TellBirth(Teller& t) {
  Character& c = t.record;
  c.sex = t.Random(1000) + 1 < 512 ? 1 : 2;
  // The sex and the race are noted as soon as they are drawn: a story that
  // a condition on them rules out goes no further.
  const Words sex = BySex(t, kSexes[0], kSexes[1]);
  t.Note(Fact::kSex, sex);
  if (t.Stopped()) return;
  t.WritePhrase("You were born to be ");
  {
    const NotedWords name(t, Fact::kName);
    GenerateName(t);
  }
  t.Note(Fact::kName, std::string_view());
  t.WritePhrase(", a ");
  t.WritePhrase(sex);
  c.standing = c.standing * Either(c.sex == 2, 1.01, 1.0);
  t.WriteChar(' ');
  {
    const NotedWords race(t, Fact::kRace);
    ChooseRace(t, RaceRoll::kBirth);
  }
  t.Note(Fact::kRace, BirthRaceWord(c));
  t.Settle(Fact::kSpecies);
  if (t.Stopped()) return;
  c.appearanceRace = c.race;
  // A hybrid's attributes were already combined inside the birth roll.
  if (c.hybridRoll == 0) {
    SetRaceAge(t);
    SetRaceChaos(t);
    SetRaceEvil(t);
    SetRaceFertility(t);
  }
  t.WritePhrase(", in a world ");
  DescribeWorld(t);
  t.WriteChar('.');
  t.EndLine();
  c.hybridRoll = 0;
  c.furryShown = 0;
  RollHeight(t);
  RollWeight(t);
  t.Note(Fact::kHeightInches, c.heightInches);
  t.Note(Fact::kWeightLbs, c.weightLbs);
}

}  // namespace backstory
