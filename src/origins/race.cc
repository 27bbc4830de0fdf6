// The race catalogue and the race roll.
#include <string_view>
#include <vector>

#include "core/rounding.h"
#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"
#include "origins/races.h"

namespace backstory {
namespace {

// Writes the race of `code` (never the hybrid). A birth roll records the
// species or colour it draws; `furryWritten` keeps "furry " to once per roll.
void WriteRace(Teller& t, int code, bool birth, bool& furryWritten) {
  const RaceRow& row = PickRow(kRaces, code);
  switch (row.kind) {
    case Kind::kPlain: t.WritePhrase(row.text); break;
    case Kind::kFurry: {
      if (!furryWritten) t.WritePhrase("furry ");
      furryWritten = true;
      const int species = t.Random(kSpecies.width);
      const Words word = PickRow(kSpecies, species).word;
      if (birth) {
        t.record.furryShown = 1;
        t.record.species = static_cast<int16_t>(species);
        // A hybrid of two furries is the second's species: settled with
        // the race.
        t.Draft(Fact::kSpecies, word);
      }
      t.WritePhrase(word);
      break;
    }
    case Kind::kDragon: {
      const int colour = t.Random(kDragonColours.width);
      if (birth) {
        t.record.dragonColour = static_cast<int16_t>(colour);
        t.record.canWield = 0;
      }
      t.WritePhrase(DragonColourWord(colour));
      t.WritePhrase(" dragon");
      break;
    }
    case Kind::kHybrid: break;
  }
}

// A hybrid's components are drawn without hybrids; their attributes are
// combined here, and the birth sentence skips its own attribute steps.
void TellBirthHybrid(Teller& t) {
  Character& c = t.record;
  bool furryWritten = c.furryShown != 0;
  c.hybridRoll = 1;
  c.isHybrid = 1;
  c.race = static_cast<int16_t>(t.Random(kHybrid));
  WriteRace(t, c.race, true, furryWritten);
  SetRaceAge(t);
  const int16_t firstAge = c.age;
  SetRaceChaos(t);
  const int16_t firstChaos = c.chaosTendency;
  SetRaceEvil(t);
  const int16_t firstEvil = c.evilTendency;
  SetRaceFertility(t);
  const double firstFertility = c.fertility;
  t.WriteChar('/');
  c.race = static_cast<int16_t>(t.Random(kHybrid));
  WriteRace(t, c.race, true, furryWritten);
  // adultAge stays the second component's age; age becomes the mean.
  SetRaceAge(t);
  c.age = static_cast<int16_t>(RoundHalfEven((c.age + firstAge) / 2.0));
  SetRaceChaos(t);
  c.chaosTendency = static_cast<int16_t>(c.chaosTendency + firstChaos);
  SetRaceEvil(t);
  c.evilTendency = static_cast<int16_t>(c.evilTendency + firstEvil);
  SetRaceFertility(t);
  c.fertility = c.fertility + firstFertility;
  t.WritePhrase(" hybrid");
  c.standing = c.standing * 0.5;
}

}  // namespace

std::string_view BirthRaceWord(const Character& c) {
  return c.isHybrid == 1 ? CategoryWord(kRaces.rows.back()) : CategoryWord(PickRow(kRaces, c.race));
}

std::vector<std::string_view> RaceWords() {
  return WordsOf(kRaces, [](const RaceRow& row) { return CategoryWord(row); });
}

std::vector<std::string_view> SpeciesWords() {
  return WordsOf(kSpecies, [](const SpeciesRow& row) { return row.word; });
}

void WriteSlayer(Teller& t) {
  t.WriteChar(' ');
  ChooseRace(t, RaceRoll::kWord);
  t.WritePhrase("-slayer");
}

Words DragonColourWord(int code) { return PickRow(kDragonColours, code).phrase; }

void ChooseRace(Teller& t, RaceRoll roll) {
  const int code = t.Random(roll == RaceRoll::kWordNoHybrid ? kHybrid : kRaces.width);
  if (roll == RaceRoll::kBirth) {
    t.record.race = static_cast<int16_t>(code);
    if (code == kHybrid) {
      TellBirthHybrid(t);
      return;
    }
    bool furryWritten = t.record.furryShown != 0;
    WriteRace(t, code, true, furryWritten);
    return;
  }
  // A word roll names a race and changes nothing.
  bool furryWritten = false;
  if (code != kHybrid) {
    WriteRace(t, code, false, furryWritten);
    return;
  }
  WriteRace(t, t.Random(kHybrid), false, furryWritten);
  t.WriteChar('/');
  WriteRace(t, t.Random(kHybrid), false, furryWritten);
  t.WritePhrase(" hybrid");
}

}  // namespace backstory
