/*
 * Checks the birth sentence, the record it fills and the effect of the world on that record.
 * TellBirth starts from a reset record, settles sex, name, race and world and then the body, and
 * its factors multiply up in the standing. DescribeWorld is also tested alone, for its phrases and
 * factors. Doubles are compared exactly, so the expected products list their factors in the order
 * of the draws.
 */
#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

// Sex, name, race, world, then height and weight: the order of the draws.
TEST(Birth, AWomanInAWorldOfPeace) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{1000, 511}});
  t.Add(MinimalName());
  t.Add({{103, 0}, {32, 10}});
  t.Add(Dice(7));
  t.Add(Dice(7));
  EXPECT_EQ(Capture(t, TellBirth), std::string("You were born to be ") + kMinimalName +
                                       ", a female human, in a world of peace and quiet.\r\n");
  EXPECT_EQ(t.record.sex, 2);
  // The 1.01 comes from being a woman and the 1.25 from the world of peace.
  EXPECT_EQ(t.record.standing, 100.0 * 1.01 * 1.25);
  EXPECT_EQ(t.record.fertility, 6.0);
  EXPECT_EQ(t.record.appearanceRace, 0);
  EXPECT_EQ(t.record.age, 18);
  EXPECT_EQ(t.record.adultAge, 18);
  EXPECT_EQ(t.record.heightInches, 63);  // 66 × 0.95 = 62.7
  // Dice of 7 leave height and weight at their base, and 130 is the ideal weight for 63 inches.
  EXPECT_EQ(t.record.weightLbs, 130);
}

TEST(Birth, TheSexRollSplitsAt511) {
  ScriptedTeller t;
  // 0 to 510 make a man and 511 to 999 a woman; the cases are both ends and both sides of the
  // split.
  for (const auto& [draw, sex] : {std::pair{510, 1}, {511, 2}, {0, 1}, {999, 2}}) {
    ResetRecord(t);
    t.Script({{1000, draw}});
    t.Add(MinimalName());
    t.Add({{103, 0}, {32, 0}});
    t.Add(Dice(7));
    t.Add(Dice(7));
    const std::string line = Capture(t, TellBirth);
    EXPECT_EQ(t.record.sex, sex) << draw;
    EXPECT_NE(line.find(sex == 1 ? ", a male human" : ", a female human"), std::string::npos);
    EXPECT_EQ(t.record.standing, sex == 1 ? 125.0 : 100.0 * 1.01 * 1.25);
  }
}

// A hybrid's attributes come from the birth roll; the sentence skips its own.
TEST(Birth, AHybridWomanInAPlagueWorld) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{1000, 999}});
  t.Add(MinimalName());
  t.Add({{103, 102}, {102, 0}, {102, 17}, {32, 28}});
  t.Add(Dice(7));
  t.Add(Dice(7));
  EXPECT_EQ(Capture(t, TellBirth),
            std::string("You were born to be ") + kMinimalName +
                ", a female human/elf hybrid, in a world barren and empty after a great plague.\r\n");
  // 1.01 for a woman, 0.5 for a hybrid and 0.5 for the plague.
  EXPECT_EQ(t.record.standing, 100.0 * 1.01 * 0.5 * 0.5);
  // Human 6.0 and elf 3.0 add up to 9.0, which the plague halves.
  EXPECT_EQ(t.record.fertility, 4.5);
  // The mean of 18 and 270. If the sentence ran the age step for race 17 as well, 270 would stand
  // here.
  EXPECT_EQ(t.record.age, 144);
  EXPECT_EQ(t.record.adultAge, 270);
  EXPECT_EQ(t.record.race, 17);
  EXPECT_EQ(t.record.appearanceRace, 17);
  // ChooseRace leaves 1 here for a hybrid, and the birth sentence sets it back to 0.
  EXPECT_EQ(t.record.hybridRoll, 0);
  EXPECT_EQ(t.record.heightInches, 66);  // the elf's height: 70 × 0.95
}

TEST(Birth, TheFurryFlagIsClearedAfterTheSentence) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{1000, 0}});
  t.Add(MinimalName());
  // Code 33 is a furry race, so its species is drawn from 134 before the world.
  t.Add({{103, 33}, {134, 84}, {32, 31}});
  t.Add(Dice(7));
  t.Add(Dice(7));
  EXPECT_EQ(Capture(t, TellBirth), std::string("You were born to be ") + kMinimalName +
                                       ", a male furry falcon, in a world terrorized by a supernatural being.\r\n");
  EXPECT_EQ(t.record.furryShown, 0);
  EXPECT_EQ(t.record.species, 84);
  EXPECT_EQ(t.record.age, 15);
  EXPECT_EQ(t.record.fertility, 7.0 * 0.7);
}

struct WorldCase {
  // One pair picks the world. A war adds a second, from 100, which sets its factor to 50 plus the
  // draw in percent: 25 gives 0.75 and 99 gives 1.49.
  std::vector<std::pair<int, int>> draws;
  const char* phrase;
  double fertility;  // from 6.0
  double standing;   // from 100.0
};

TEST(World, PhrasesAndFactors) {
  ScriptedTeller t;
  // clang-format off
  const WorldCase cases[] = {
      {{{32, 0}}, "of peace and quiet", 6.0, 125.0},
      {{{32, 11}}, "of great prosperity", 9.0, 130.0},
      {{{32, 16}, {100, 25}}, "torn by a great war", 6.0 * 0.8, 75.0},
      {{{32, 20}, {100, 99}}, "torn by a great war", 6.0 * 0.8, 149.0},
      {{{32, 21}}, "where even the rich where poor", 6.0 * 1.34, 100.0 * 1.05},
      {{{32, 25}}, "of darkness, where everyone feared for there life", 6.0 * 0.75, 85.0},
      {{{32, 27}}, "ruled by a horrible tyrant", 6.0 * 0.95, 90.0},
      {{{32, 28}}, "barren and empty after a great plague", 3.0, 50.0},
      {{{32, 30}}, "of total anarchy", 6.0 * 0.85, 150.0},
      {{{32, 31}}, "terrorized by a supernatural being", 6.0 * 0.7, 60.0},
  };
  // clang-format on
  for (const WorldCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.fertility = 6.0;
    t.Script(c.draws);
    EXPECT_EQ(Capture(t, DescribeWorld), c.phrase);
    EXPECT_EQ(t.record.fertility, c.fertility) << c.phrase;
    EXPECT_EQ(t.record.standing, c.standing) << c.phrase;
  }
}

TEST(World, ARaceWithoutFertilityKeepsNoneInAnyWorld) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.fertility = 0.0;
  // The world multiplies the fertility, so 0.0 stays 0.0; an amount added instead would show here.
  t.Script({{32, 15}});
  Capture(t, DescribeWorld);
  EXPECT_EQ(t.record.fertility, 0.0);
}

}  // namespace
}  // namespace backstory
