// The birth sentence and the state of the world the character is born into.
#include <string_view>

#include "core/character.h"
#include "core/notes.h"
#include "core/name.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "origins/origins.h"

namespace backstory {
namespace {

struct WorldRow {
  int upTo;
  std::string_view phrase;
  double fertilityFactor;  // 1.0: no change
  double standingFactor;   // 0.0: drawn, see the war world
};

constexpr auto kWorlds = MakeTable<WorldRow, 32>({
    {10, "of peace and quiet", 1.0, 1.25},
    {15, "of great prosperity", 1.5, 1.3},
    {20, "torn by a great war", 0.8, 0.0},
    {23, "where even the rich where poor", 1.34, 1.05},
    {25, "of darkness, where everyone feared for there life", 0.75, 0.85},
    {27, "ruled by a horrible tyrant", 0.95, 0.9},
    {28, "barren and empty after a great plague", 0.5, 0.5},
    {30, "of total anarchy", 0.85, 1.5},
    {31, "terrorized by a supernatural being", 0.7, 0.6},
});

}  // namespace

void DescribeWorld() {
  const WorldRow& world = Draw(kWorlds);
  WritePhrase(world.phrase);
  character.fertility = character.fertility * world.fertilityFactor;
  // A war may lift a family's standing as well as ruin it: 0.50 to 1.49.
  const double factor =
      world.standingFactor != 0.0 ? world.standingFactor : (Random(100) + 50) / 100.0;
  character.standing = character.standing * factor;
}

void TellBirth() {
  Character& c = character;
  c.sex = Random(1000) + 1 < 512 ? 1 : 2;
  WritePhrase("You were born to be ");
  {
    const Noted name(Note::kName);
    GenerateName();
  }
  WritePhrase(", a ");
  WritePhrase(BySex("male", "female"));
  if (c.sex == 2) c.standing = c.standing * 1.01;
  WriteChar(' ');
  {
    const Noted race(Note::kRace);
    ChooseRace(RaceRoll::kBirth);
  }
  c.appearanceRace = c.race;
  // A hybrid's attributes were already combined inside the birth roll.
  if (c.hybridRoll == 0) {
    SetRaceAge();
    SetRaceChaos();
    SetRaceEvil();
    SetRaceFertility();
  }
  WritePhrase(", in a world ");
  {
    const Noted world(Note::kWorld);
    DescribeWorld();
  }
  WriteChar('.');
  EndLine();
  c.hybridRoll = 0;
  c.furryShown = 0;
  RollHeight();
  RollWeight();
}

}  // namespace backstory
