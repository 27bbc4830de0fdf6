// The race catalogue and the race roll.
#include <string_view>

#include "core/character.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "origins/origins.h"
#include "origins/races.h"

namespace backstory {
namespace {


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
      const int species = Random(kSpecies.width);
      if (birth) {
        character.furryShown = 1;
        character.species = static_cast<int16_t>(species);
      }
      WritePhrase(PickRow(kSpecies, species).phrase);
      break;
    }
    case Kind::kDragon: {
      const int colour = Random(kDragonColours.width);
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
  c.race = static_cast<int16_t>(Random(kHybrid));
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
  c.race = static_cast<int16_t>(Random(kHybrid));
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
  const int code = Random(roll == RaceRoll::kWordNoHybrid ? kHybrid : kRaces.width);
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
  WriteRace(Random(kHybrid), false, furryWritten);
  WriteChar('/');
  WriteRace(Random(kHybrid), false, furryWritten);
  WritePhrase(" hybrid");
}

}  // namespace backstory
