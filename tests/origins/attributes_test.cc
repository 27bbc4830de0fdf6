#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

struct Expected {
  int race;
  int16_t age;
  int16_t chaos;
  int16_t evil;
  double fertility;
};

void ApplyAll() {
  SetRaceAge();
  SetRaceChaos();
  SetRaceEvil();
  SetRaceFertility();
}

// From the reset's values: a missing entry keeps age 18, tendencies 0 and
// fertility 0.0.
TEST(RaceAttributes, FromTheResetValues) {
  for (const Expected e : {Expected{0, 18, 0, 0, 6.0}, {16, 18, 0, 0, 6.0}, {17, 270, 0, -1, 3.0},
                           {61, 18, 0, 0, 4.0}, {83, 1200, 10, 5, 1.0}, {88, 3, 0, 0, 20.0},
                           {97, 650, -2, 0, 0.0}, {101, 24, 1, 0, 5.0}}) {
    character = PreparedCharacter();
    character.fertility = 0.0;
    character.race = static_cast<int16_t>(e.race);
    ApplyAll();
    EXPECT_EQ(character.age, e.age) << e.race;
    EXPECT_EQ(character.adultAge, e.age) << e.race;
    EXPECT_EQ(character.chaosTendency, e.chaos) << e.race;
    EXPECT_EQ(character.evilTendency, e.evil) << e.race;
    EXPECT_EQ(character.fertility, e.fertility) << e.race;
  }
}

TEST(RaceAttributes, MissingValuesKeepWhatTheFieldHolds) {
  character = PreparedCharacter();
  character.race = 91;  // dragon ogre: age 1500, chaos 2, no evil, no fertility
  character.age = 40;
  character.evilTendency = 4;
  character.fertility = 2.5;
  ApplyAll();
  EXPECT_EQ(character.age, 1500);
  EXPECT_EQ(character.chaosTendency, 2);
  EXPECT_EQ(character.evilTendency, 4);
  EXPECT_EQ(character.fertility, 2.5);
}

TEST(RaceAttributes, AgeStepCopiesTheAgeAlsoWhenItKeepsIt) {
  character = PreparedCharacter();
  character.race = 62;  // drakeling: no age of its own
  character.age = 40;
  character.adultAge = 7;
  SetRaceAge();
  EXPECT_EQ(character.age, 40);
  EXPECT_EQ(character.adultAge, 40);
}

}  // namespace
}  // namespace backstory
