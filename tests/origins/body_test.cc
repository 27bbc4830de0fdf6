#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

struct BodyCase {
  int race;
  int sex;
  std::vector<std::pair<int, int>> baseDraw;  // the imp's or demon's
  int heightDice;
  int weightDice;
  int16_t inches;
  int16_t pounds;
};

TEST(Body, HeightAndWeightFromRaceSexAndDice) {
  ScriptedTeller t;
  const BodyCase cases[] = {
      {0, 1, {}, 7, 7, 66, 135},   // a plain human
      {17, 2, {}, 6, 7, 66, 135},  // 70 × 0.95 = 66.5 goes to 66, weight of 66
      {55, 2, {}, 8, 7, 48, 96},   // 50 × 0.95 = 47.5 goes to 48
      {74, 1, {}, 0, 0, 4, 6},     // the faerie at its lightest
      {74, 1, {}, 0, 15, 4, 11},   // ... and heaviest
      {74, 2, {}, 0, 7, 3, 6},
      {97, 1, {}, 15, 7, 553, 4970},     // the tallest of all
      {99, 1, {}, 3, 7, 31, 62},         // 33 × 0.954545454 rounds to 31
      {31, 1, {{50, 0}}, 7, 7, 25, 50},  // the imp's base is drawn
      {83, 1, {{250, 249}}, 7, 7, 299, 2430},
      {93, 1, {}, 7, 7, 70, 0},  // fire weighs nothing
      {96, 1, {}, 7, 15, 70, 0},
      {94, 1, {}, 7, 7, 70, 155},  // water keeps its weight
  };
  for (const BodyCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.race = static_cast<int16_t>(c.race);
    t.record.sex = static_cast<int16_t>(c.sex);
    t.Script(c.baseDraw);
    t.Add(Dice(c.heightDice));
    t.Add(Dice(c.weightDice));
    RollHeight(t);
    RollWeight(t);
    EXPECT_EQ(t.record.heightInches, c.inches) << "race " << c.race << " sex " << c.sex;
    EXPECT_EQ(t.record.weightLbs, c.pounds) << "race " << c.race;
  }
}

TEST(Body, IdealWeightAtTheEdgesOfItsBands) {
  ScriptedTeller t;
  struct Case {
    int16_t inches;
    int16_t pounds;
  };
  // clang-format off
  for (const Case c : {Case{3, 6}, {62, 124}, {63, 130}, {64, 130}, {65, 135}, {66, 135},
                       {67, 140}, {73, 170}, {74, 180}, {75, 190}, {76, 200}, {553, 4970}}) {
    EXPECT_EQ(IdealWeight(c.inches), c.pounds) << c.inches;
    // clang-format on
  }
}

// The base height times the dice's factor is rounded once, unrounded
// before: 66 × 1.106060606 = 72.99999... is 73.
TEST(Body, TheHeightIsTheProductRoundedOnce) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.race = 0;
  t.Script(Dice(15));
  RollHeight(t);
  EXPECT_EQ(t.record.heightInches, 73);
}

}  // namespace
}  // namespace backstory
