#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

// Sex, name, race, world, then height and weight: the order of the draws.
TEST(Birth, AWomanInAWorldOfPeace) {
  ResetRecord();
  ScriptedDraws draws{{1000, 511}};
  draws.Add(MinimalName());
  draws.Add({{103, 0}, {32, 10}});
  draws.Add(Dice(7));
  draws.Add(Dice(7));
  EXPECT_EQ(Capture(TellBirth),
            std::string("You were born to be ") + kMinimalName +
                ", a female human, in a world of peace and quiet.\r\n");
  EXPECT_EQ(character.sex, 2);
  EXPECT_EQ(character.standing, 100.0 * 1.01 * 1.25);
  EXPECT_EQ(character.fertility, 6.0);
  EXPECT_EQ(character.appearanceRace, 0);
  EXPECT_EQ(character.age, 18);
  EXPECT_EQ(character.adultAge, 18);
  EXPECT_EQ(character.heightInches, 63);  // 66 × 0.95 = 62.7
  EXPECT_EQ(character.weightLbs, 130);
}

TEST(Birth, TheSexRollSplitsAt511) {
  for (const auto& [draw, sex] : {std::pair{510, 1}, {511, 2}, {0, 1}, {999, 2}}) {
    ResetRecord();
    ScriptedDraws draws{{1000, draw}};
    draws.Add(MinimalName());
    draws.Add({{103, 0}, {32, 0}});
    draws.Add(Dice(7));
    draws.Add(Dice(7));
    const std::string line = Capture(TellBirth);
    EXPECT_EQ(character.sex, sex) << draw;
    EXPECT_NE(line.find(sex == 1 ? ", a male human" : ", a female human"), std::string::npos);
    EXPECT_EQ(character.standing, sex == 1 ? 125.0 : 100.0 * 1.01 * 1.25);
  }
}

// A hybrid's attributes come from the birth roll; the sentence skips its own.
TEST(Birth, AHybridWomanInAPlagueWorld) {
  ResetRecord();
  ScriptedDraws draws{{1000, 999}};
  draws.Add(MinimalName());
  draws.Add({{103, 102}, {102, 0}, {102, 17}, {32, 28}});
  draws.Add(Dice(7));
  draws.Add(Dice(7));
  EXPECT_EQ(Capture(TellBirth),
            std::string("You were born to be ") + kMinimalName +
                ", a female human/elf hybrid, in a world barren and empty after a great plague.\r\n");
  EXPECT_EQ(character.standing, 100.0 * 1.01 * 0.5 * 0.5);
  EXPECT_EQ(character.fertility, 4.5);
  EXPECT_EQ(character.age, 144);
  EXPECT_EQ(character.adultAge, 270);
  EXPECT_EQ(character.race, 17);
  EXPECT_EQ(character.appearanceRace, 17);
  EXPECT_EQ(character.hybridRoll, 0);
  EXPECT_EQ(character.heightInches, 66);  // the elf's height: 70 × 0.95
}

TEST(Birth, TheFurryFlagIsClearedAfterTheSentence) {
  ResetRecord();
  ScriptedDraws draws{{1000, 0}};
  draws.Add(MinimalName());
  draws.Add({{103, 33}, {134, 84}, {32, 31}});
  draws.Add(Dice(7));
  draws.Add(Dice(7));
  EXPECT_EQ(Capture(TellBirth),
            std::string("You were born to be ") + kMinimalName +
                ", a male furry falcon, in a world terrorized by a supernatural being.\r\n");
  EXPECT_EQ(character.furryShown, 0);
  EXPECT_EQ(character.species, 84);
  EXPECT_EQ(character.age, 15);
  EXPECT_EQ(character.fertility, 7.0 * 0.7);
}

struct WorldCase {
  std::vector<std::pair<int, int>> draws;
  const char* phrase;
  double fertility;  // from 6.0
  double standing;   // from 100.0
};

TEST(World, PhrasesAndFactors) {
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
  for (const WorldCase& c : cases) {
    character = PreparedCharacter();
    character.fertility = 6.0;
    ScriptedDraws draws(c.draws);
    EXPECT_EQ(Capture(DescribeWorld), c.phrase);
    EXPECT_EQ(character.fertility, c.fertility) << c.phrase;
    EXPECT_EQ(character.standing, c.standing) << c.phrase;
  }
}

TEST(World, ARaceWithoutFertilityKeepsNoneInAnyWorld) {
  character = PreparedCharacter();
  character.fertility = 0.0;
  ScriptedDraws draws{{32, 15}};
  Capture(DescribeWorld);
  EXPECT_EQ(character.fertility, 0.0);
}

}  // namespace
}  // namespace backstory
