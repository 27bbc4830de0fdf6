/*
 * Checks the four steps that write a race's age, tendencies and fertility into the record. A step
 * whose race has no entry leaves its field alone, so the result depends on what the record held
 * before.
 */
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

void ApplyAll(Teller& t) {
  SetRaceAge(t);
  SetRaceChaos(t);
  SetRaceEvil(t);
  SetRaceFertility(t);
}

// From the reset's values: a missing entry keeps age 18, tendencies 0 and
// fertility 0.0.
TEST(RaceAttributes, FromTheResetValues) {
  ScriptedTeller t;
  // clang-format off
  for (const Expected e : {Expected{0, 18, 0, 0, 6.0}, {16, 18, 0, 0, 6.0}, {17, 270, 0, -1, 3.0},
                           {61, 18, 0, 0, 4.0}, {83, 1200, 10, 5, 1.0}, {88, 3, 0, 0, 20.0},
                           {97, 650, -2, 0, 0.0}, {101, 24, 1, 0, 5.0}}) {
    // A fresh record keeps one race's values from passing for the next one's. Fertility is cleared
    // as well, since race 97 has none and would show whatever was there.
    t.record = PreparedCharacter();
    // clang-format on
    t.record.fertility = 0.0;
    t.record.race = static_cast<int16_t>(e.race);
    ApplyAll(t);
    EXPECT_EQ(t.record.age, e.age) << e.race;
    EXPECT_EQ(t.record.adultAge, e.age) << e.race;
    EXPECT_EQ(t.record.chaosTendency, e.chaos) << e.race;
    EXPECT_EQ(t.record.evilTendency, e.evil) << e.race;
    EXPECT_EQ(t.record.fertility, e.fertility) << e.race;
  }
}

TEST(RaceAttributes, MissingValuesKeepWhatTheFieldHolds) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.race = 91;  // dragon ogre: age 1500, chaos 2, no evil, no fertility
  t.record.age = 40;
  // This 4 and the 2.5 below do not come from the race, so finding them afterwards shows that the
  // steps wrote nothing, not even a zero.
  t.record.evilTendency = 4;
  t.record.fertility = 2.5;
  ApplyAll(t);
  EXPECT_EQ(t.record.age, 1500);
  EXPECT_EQ(t.record.chaosTendency, 2);
  EXPECT_EQ(t.record.evilTendency, 4);
  EXPECT_EQ(t.record.fertility, 2.5);
}

TEST(RaceAttributes, AgeStepCopiesTheAgeAlsoWhenItKeepsIt) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.race = 62;  // drakeling: no age of its own
  t.record.age = 40;
  // Differs from the age on purpose: 40 afterwards can only come from the copy.
  t.record.adultAge = 7;
  SetRaceAge(t);
  EXPECT_EQ(t.record.age, 40);
  EXPECT_EQ(t.record.adultAge, 40);
}

}  // namespace
}  // namespace backstory
