// The whole memory of one story: every section reads and writes this record.
#pragma once

#include <cstdint>

namespace backstory {

// Fields in the order the record declares them. Those that the reset does
// not touch start at 0 and are set by their section before anything reads
// them.
struct Character {
  int16_t motherJob;  // 0..75; 35 a prostitute, 59..75 a housewife
  int16_t brotherCount;
  int16_t sisterCount;
  int16_t sex;            // 1 male, 2 female
  int16_t fatherPresent;  // only ever goes from 1 to 0
  int16_t motherPresent;
  int16_t friendsLevel;  // 0..15
  int16_t loveSex;
  int16_t age;   // the race's starting age, later the present age
  int16_t race;  // 0..101 once the birth roll has returned
  int16_t careerYears;
  int16_t careerSpan;
  int16_t chaosTendency;
  int16_t evilTendency;
  double fertility;
  uint8_t brothersLost;
  uint8_t sistersLost;
  uint8_t hybridRoll;  // 1 while a birth hybrid is being told
  int16_t firstAge;    // the first component's values during a birth hybrid
  int16_t firstChaos;
  int16_t firstEvil;
  double firstFertility;
  int16_t runIndex;
  int16_t furryShown;
  int16_t isHybrid;
  int16_t species;  // furry species code
  int16_t dragonColour;
  int16_t appearanceRace;  // the race whose colours the appearance describes
  int16_t heightInches;
  int16_t heightFeet;
  int16_t weightLbs;
  int16_t adultAge;
  double standing;  // never negative; decides the marriage
  int16_t sonCount;
  int16_t daughterCount;
  int16_t canWield;
  double exactHeight;
  double looks;  // never negative
  int16_t fatherJob;

  bool operator==(const Character&) const = default;
};

// The start values of the reset, in the order it gives them; the fields it
// does not name keep what they hold, and `looks` is the run's first draw.
constexpr void SetStartValues(Character& c) {
  c.fatherPresent = 1;
  c.motherPresent = 1;
  c.age = 18;
  c.careerYears = 0;
  c.chaosTendency = 0;
  c.evilTendency = 0;
  c.fertility = 0.0;
  c.brotherCount = 0;
  c.sisterCount = 0;
  c.hybridRoll = 0;
  c.fatherJob = 0;
  c.furryShown = 0;
  c.isHybrid = 0;
  c.species = 0;
  c.dragonColour = 0;
  c.standing = 100.0;
  c.sonCount = 0;
  c.daughterCount = 0;
  c.canWield = 1;
  c.sistersLost = 0;
  c.brothersLost = 0;
}

}  // namespace backstory
