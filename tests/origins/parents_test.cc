/*
 * Checks the sentence about the two parents, what their professions do to the standing, and the
 * word for whoever raised the child. Parents builds the draws up to the mother's name. What
 * follows depends on her profession, so a test adds those pairs itself.
 */
#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

// A std::string, so that literals can be joined to it with +.
const std::string kName = kMinimalName;

// Father's name, adjective, profession; the mother's profession is drawn
// before her name.
ScriptedDraws::Script Parents(int fatherAdjective, int fatherJob, int motherJob,
                              std::vector<std::pair<int, int>> between = {}) {
  ScriptedDraws::Script s = MinimalName();
  s.emplace_back(29, fatherAdjective);
  s.emplace_back(64, fatherJob);
  // Whatever the father's profession draws for itself comes before the mother's draw from 76.
  s.insert(s.end(), between.begin(), between.end());
  s.emplace_back(76, motherJob);
  const auto name = MinimalName();
  s.insert(s.end(), name.begin(), name.end());
  return s;
}

TEST(Parents, AHousewifeHasNoAdjective) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  // Job 59 has no adjective, while 58 in the next test still has one, so no pair with range 29
  // follows the mother's name here.
  t.Script(Parents(0, 15, 59));
  EXPECT_EQ(Capture(t, TellParents), "Your father was " + kName + ", an average soldier, and your mother was " + kName +
                                         ", a loving housewife.");
  EXPECT_EQ(t.record.motherJob, 59);
  EXPECT_EQ(t.record.standing, 100.0);
}

// The slayer's race is a word roll: its draws come right after the
// profession, and it changes nothing.
TEST(Parents, ASlayerOfAHybridRace) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.race = 40;
  t.Script(Parents(4, 63, 58, {{103, 102}, {102, 0}, {102, 88}}));
  // The mother's adjective is drawn before the race she slays. Race 63 is a dragon and takes a
  // colour from 51.
  t.Add({{29, 16}, {103, 63}, {51, 6}});
  EXPECT_EQ(Capture(t, TellParents), "Your father was " + kName +
                                         ", a poor human/lemming hybrid-slayer, and your mother was " + kName +
                                         ", an incompetent green dragon-slayer.");
  EXPECT_EQ(t.record.race, 40);
  // A birth roll of a dragon would set this to 0, and one of a hybrid would halve the standing
  // below.
  EXPECT_EQ(t.record.canWield, 1);
  EXPECT_EQ(t.record.standing, 100.0);
  EXPECT_EQ(t.record.isHybrid, 0);
}

TEST(Parents, AdjectiveEdges) {
  ScriptedTeller t;
  // The phrase continues the article "a", which is why some begin with n and others with a space.
  // 28 is the top of the range.
  struct Case {
    int roll;
    const char* phrase;
  };
  // clang-format off
  for (const Case c : {Case{3, "n average"}, {4, " poor"}, {16, "n incompetent"}, {21, " powerfull"},
                       {27, " succesfull"}, {28, " succesfull"}}) {
    t.Script({{29, c.roll}});
    // clang-format on
    EXPECT_EQ(Capture(t, DescribeStanding), c.phrase);
  }
}

struct FactorCase {
  int sex;
  int fatherJob;
  int motherJob;
  double standing;
};

// The factors are the formulas in double: 1.10 + 0.05 is not 1.15.
TEST(Parents, ProfessionFactorsDependOnTheChildsSex) {
  ScriptedTeller t;
  // The formulas take the sex as a number, 1 or 2. For a daughter, a nobleman gives 1.15 + 0.10 =
  // 1.25 and a court lady 1.10, about 137.5 together.
  const FactorCase cases[] = {
      {2, 7, 7, 100.0 * (1.15 + 0.05 * 2) * (1 + 0.05 * 2)},  // nobleman, court lady
      {1, 18, 0, 100.0 * (1.10 + 0.05 * 1)},                  // knight father
      {1, 62, 35, 100.0 * 0.5 * (0.75 - 0.1 * 1)},            // slave, prostitute
      {2, 27, 27, 100.0 * (1.05 + 0.05 * 2)},                 // a merchant mother has none
      {1, 0, 18, 100.0},                                      // knight mother, son: 1.00
      {2, 0, 57, 50.0},                                       // slave mother
  };
  for (const FactorCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.sex = static_cast<int16_t>(c.sex);
    t.Script(Parents(0, c.fatherJob, c.motherJob));
    // None of these mothers is a housewife, so each needs her adjective draw.
    t.Add(29, 0);
    Capture(t, TellParents);
    EXPECT_EQ(t.record.standing, c.standing) << c.fatherJob << " " << c.motherJob;
  }
  // Guards the table above: with 1.15 written out for the knight, the exact comparison would fail.
  EXPECT_NE(100.0 * (1.10 + 0.05 * 1), 100.0 * 1.15);
}

TEST(Parents, TheWordForWhoRaisedTheChild) {
  ScriptedTeller t;
  struct Case {
    int16_t father;
    int16_t mother;
    const char* word;
  };
  // The flags are the ones that a death in childhood or a mother alone sets to 0; with both at 0
  // the word is family.
  for (const Case c : {Case{1, 1, "parents"}, {1, 0, "father"}, {0, 1, "mother"}, {0, 0, "family"}}) {
    t.record = PreparedCharacter();
    t.record.fatherPresent = c.father;
    t.record.motherPresent = c.mother;
    EXPECT_EQ(Capture(t, ParentsWord), c.word);
  }
}

}  // namespace
}  // namespace backstory
