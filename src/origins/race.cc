// The race catalogue and the race roll.
#include <string_view>

#include "core/character.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "origins/origins.h"

namespace backstory {
namespace {

enum class Kind { kPlain, kFurry, kDragon, kHybrid };

struct RaceRow {
  int upTo;
  std::string_view text;
  Kind kind;
};

// By the race code; the width of a range is the race's weight.
constexpr RaceRow kRaces[] = {
    {16, "human", Kind::kPlain},        {20, "elf", Kind::kPlain},
    {25, "dwarf", Kind::kPlain},        {28, "orc", Kind::kPlain},
    {30, "troll", Kind::kPlain},        {31, "imp", Kind::kPlain},
    {35, "", Kind::kFurry},             {37, "gnoll", Kind::kPlain},
    {40, "wood elf", Kind::kPlain},     {42, "stone troll", Kind::kPlain},
    {45, "dark elf", Kind::kPlain},     {48, "dark orc", Kind::kPlain},
    {50, "drow", Kind::kPlain},         {54, "lizardman", Kind::kPlain},
    {55, "darlok", Kind::kPlain},       {56, "high elf", Kind::kPlain},
    {59, "ratling", Kind::kPlain},      {60, "minotaur", Kind::kPlain},
    {62, "drakeling", Kind::kPlain},    {63, "", Kind::kDragon},
    {65, "dark dwarf", Kind::kPlain},   {69, "hobbit", Kind::kPlain},
    {70, "drider", Kind::kPlain},       {73, "gnome", Kind::kPlain},
    {75, "faerie", Kind::kPlain},       {78, "ogre", Kind::kPlain},
    {82, "goblin", Kind::kPlain},       {83, "demon", Kind::kPlain},
    {85, "giant", Kind::kPlain},        {87, "kobold", Kind::kPlain},
    {88, "lemming", Kind::kPlain},      {90, "hobgoblin", Kind::kPlain},
    {91, "dragon ogre", Kind::kPlain},  {92, "river troll", Kind::kPlain},
    {93, "fire spirit", Kind::kPlain},  {94, "water spirit", Kind::kPlain},
    {95, "earth spirit", Kind::kPlain}, {96, "air spirit", Kind::kPlain},
    {97, "titan", Kind::kPlain},        {98, "cyclops", Kind::kPlain},
    {100, "snotling", Kind::kPlain},    {101, "centaur", Kind::kPlain},
    {102, "", Kind::kHybrid},
};

// Furry species, Random(134).
constexpr WordRow kSpecies[] = {
    {16, "fox"},     {30, "cat"},      {38, "dog"},       {42, "skunk"},
    {48, "raccoon"}, {55, "lion"},     {64, "wolf"},      {68, "weasel"},
    {71, "ferret"},  {75, "mink"},     {80, "bear"},      {82, "horse"},
    {83, "mule"},    {85, "falcon"},   {87, "boar"},      {90, "rabbit"},
    {92, "badger"},  {95, "hare"},     {98, "panther"},   {100, "cheetah"},
    {102, "bat"},    {106, "marter"},  {110, "eagle"},    {114, "spotted skunk"},
    {117, "hyena"},  {120, "tiger"},   {124, "mouse"},    {128, "rat"},
    {130, "otter"},  {131, "unicorn"}, {132, "linsang"},  {133, "anubis"},
};

// Dragon colours, Random(51).
constexpr WordRow kDragonColours[] = {
    {5, "red"},     {12, "green"},  {18, "black"},  {24, "white"},   {25, "gold"},
    {27, "silver"}, {30, "blue"},   {32, "grey"},   {35, "yellow"},  {38, "purple"},
    {40, "orange"}, {41, "ebony"},  {44, "marble"}, {45, "pearl"},   {47, "emerald"},
    {49, "sapphire"}, {50, "ruby"},
};

// Writes the race of `code` (never the hybrid). A birth roll records the
// species or colour it draws; `furryWritten` keeps "furry " to once per roll.
void WriteRace(int code, bool birth, bool& furryWritten) {
  const RaceRow& row = PickRow(kRaces, code);
  switch (row.kind) {
    case Kind::kPlain:
      WritePhrase(row.text);
      break;
    case Kind::kFurry: {
      if (!furryWritten) WritePhrase("furry ");
      furryWritten = true;
      const int species = Random(134);
      if (birth) {
        character.furryShown = 1;
        character.species = static_cast<int16_t>(species);
      }
      WritePhrase(PickRow(kSpecies, species).phrase);
      break;
    }
    case Kind::kDragon: {
      const int colour = Random(51);
      if (birth) {
        character.dragonColour = static_cast<int16_t>(colour);
        character.canWield = 0;
      }
      WritePhrase(DragonColourWord(colour));
      WritePhrase(" dragon");
      break;
    }
    case Kind::kHybrid:
      break;
  }
}

// A hybrid's components are drawn without hybrids; their attributes are
// combined here, and the birth sentence skips its own attribute steps.
void TellBirthHybrid() {
  Character& c = character;
  bool furryWritten = c.furryShown != 0;
  c.hybridRoll = 1;
  c.isHybrid = 1;
  c.race = static_cast<int16_t>(Random(102));
  WriteRace(c.race, true, furryWritten);
  SetRaceAge();
  c.firstAge = c.age;
  SetRaceChaos();
  c.firstChaos = c.chaosTendency;
  SetRaceEvil();
  c.firstEvil = c.evilTendency;
  SetRaceFertility();
  c.firstFertility = c.fertility;
  WriteChar('/');
  c.race = static_cast<int16_t>(Random(102));
  WriteRace(c.race, true, furryWritten);
  // adultAge stays the second component's age; age becomes the mean.
  SetRaceAge();
  c.age = static_cast<int16_t>(RoundHalfEven((c.age + c.firstAge) / 2.0));
  SetRaceChaos();
  c.chaosTendency = static_cast<int16_t>(c.chaosTendency + c.firstChaos);
  SetRaceEvil();
  c.evilTendency = static_cast<int16_t>(c.evilTendency + c.firstEvil);
  SetRaceFertility();
  c.fertility = c.fertility + c.firstFertility;
  WritePhrase(" hybrid");
  c.standing = c.standing * 0.5;
}

}  // namespace

void WriteSlayer() {
  WriteChar(' ');
  ChooseRace(RaceRoll::kWord);
  WritePhrase("-slayer");
}

std::string_view DragonColourWord(int code) { return PickRow(kDragonColours, code).phrase; }

void ChooseRace(RaceRoll roll) {
  const int code = Random(roll == RaceRoll::kWordNoHybrid ? 102 : 103);
  if (roll == RaceRoll::kBirth) {
    character.race = static_cast<int16_t>(code);
    if (code == kHybrid) {
      TellBirthHybrid();
      return;
    }
    bool furryWritten = character.furryShown != 0;
    WriteRace(code, true, furryWritten);
    return;
  }
  // A word roll names a race and changes nothing.
  bool furryWritten = false;
  if (code != kHybrid) {
    WriteRace(code, false, furryWritten);
    return;
  }
  WriteRace(Random(102), false, furryWritten);
  WriteChar('/');
  WriteRace(Random(102), false, furryWritten);
  WritePhrase(" hybrid");
}

}  // namespace backstory
