/*
 * Drives the career part of a life story with scripted draws and checks both the sentence it tells
 * and what it does to the record. Each pair in a script is the bound of a draw and the number it
 * gives, in the order the code under test asks for them. A case starts from PreparedCharacter,
 * sets the fields it depends on, scripts its draws and lets Capture run one function and return
 * its text. The record is read after that, since the effects stay in it. Doubles are compared
 * exactly, so factors are written out as products.
 */
#include <gtest/gtest.h>

#include "life/life.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

struct OpeningCase {
  int16_t father;
  int16_t mother;
  int roll;
  const char* opening;
  double standing;
};

// Roll 1 has no fixed wording: with both parents it says parents, with the father alone it names
// him, and with neither it falls back to the family. Rolls 0 and 7 cost standing, taking 100 to 95
// and to 90.
TEST(CareerChoice, OpeningsNameWhoIsLeftOfTheFamily) {
  ScriptedTeller t;
  const OpeningCase cases[] = {
      {1, 1, 0, "Despite your parents protesting", 95.0},
      {1, 1, 1, "To your parents' delight", 100.0},
      {1, 0, 1, "To your fathers delight", 100.0},
      {0, 0, 1, "To your familys delight", 100.0},
      {0, 1, 2, "You always knew your future", 100.0},
      {1, 1, 3, "After many days of thought", 100.0},
      {0, 1, 6, "Knowing your mother would support your choice", 100.0},
      {0, 0, 7, "Knowing your family wouldn't support you, you ran away from home", 90.0},
  };
  for (const OpeningCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.fatherPresent = c.father;
    t.record.motherPresent = c.mother;
    // The first draw picks the opening and the second the trade. Trade 0, the farmer, leaves
    // standing alone, so a change seen here comes from the opening.
    t.Script({{8, c.roll}, {71, 0}});
    EXPECT_EQ(Capture(t, TellCareerChoice), std::string(c.opening) + ", you decided to become a farmer.\r\n");
    EXPECT_EQ(t.record.standing, c.standing) << c.opening;
  }
}

struct TradeCase {
  int sex;
  int roll;
  // Follows the "a" of the sentence directly, so it carries its own space, or the n that makes
  // "an".
  const char* trade;
  double standing;
  double looks;
  int16_t evil;
};

TEST(CareerChoice, TradesAndTheirEffects) {
  ScriptedTeller t;
  const TradeCase cases[] = {
      {1, 9, " wizard", 50.0, 100.0, 0},      {1, 10, "n assassin", 100.0, 100.0, 0},
      {1, 23, " monk", 0.0, 100.0, 0},        {1, 24, " priest", 0.0, 100.0, 0},
      {2, 25, " nun", 0.0, 100.0, 0},         {1, 38, " necromancer", 75.0, 100.0, 1},
      {1, 51, " bartender", 120.0, 100.0, 0}, {1, 62, " warlock", 80.0, 100.0, 0},
      {2, 61, " witch", 80.0, 100.0, 0},      {1, 69, " berserker", 100.0, 100.0, 0},
      {2, 71, " prostitute", 60.0, 125.0, 0},
  };
  for (const TradeCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.sex = static_cast<int16_t>(c.sex);
    // The bound depends on the sex: 71 for a sex of 1 and 72 for 2, so roll 71 is in range only
    // for a 2.
    t.Script({{70 + c.sex, c.roll}});
    EXPECT_EQ(Capture(t, PickProfession), std::string("you decided to become a") + c.trade + ".\r\n");
    EXPECT_EQ(t.record.standing, c.standing) << c.trade;
    EXPECT_EQ(t.record.looks, c.looks) << c.trade;
    EXPECT_EQ(t.record.evilTendency, c.evil) << c.trade;
  }
}

TEST(CareerChoice, TheSlayerTradeNamesARaceAndChangesNothingElse) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  const Character before = t.record;
  // 70 is the highest roll under a bound of 71. This trade takes two more draws, for the words
  // before "-slayer".
  t.Script({{71, 70}, {103, 63}, {51, 0}});
  EXPECT_EQ(Capture(t, PickProfession), "you decided to become a red dragon-slayer.\r\n");
  EXPECT_EQ(t.record, before);
}

struct SpanCase {
  int16_t age;
  std::vector<std::pair<int, int>> draws;  // amount, its span draw, unit
  // Lacks the plural s, which the expected sentence adds.
  const char* words;
  int16_t years;
};

// Spans of Random(age div k) + least, converted to whole years.
TEST(CareerOutcome, SpansAndTheirYears) {
  // The age bounds the span draw: divided by 6 for a few, by 4 for many and by 3 for a lot, with a
  // least of 2, 4 and 5. At 1500, a lot of days drawn as 499 makes 504 days, one whole year, while
  // 355 makes 360 days and none. At age 3 the bound can be 0; that draw is still made and gives 0.
  ScriptedTeller t;
  // clang-format off
  const SpanCase cases[] = {
      {3, {{11, 0}, {0, 0}, {11, 9}}, "a few year", 2},
      {3, {{11, 2}, {0, 0}, {11, 10}}, "several year", 3},
      {3, {{11, 7}, {0, 0}, {11, 9}}, "many year", 4},
      {3, {{11, 10}, {1, 0}, {11, 9}}, "a lot of year", 5},
      {18, {{11, 10}, {6, 5}, {11, 8}}, "a lot of month", 0},
      {18, {{11, 2}, {3, 2}, {11, 9}}, "several year", 5},
      {1500, {{11, 10}, {500, 499}, {11, 0}}, "a lot of day", 1},
      {1500, {{11, 10}, {500, 355}, {11, 1}}, "a lot of day", 0},
      {1500, {{11, 0}, {250, 100}, {11, 5}}, "a few week", 1},
  };
  // clang-format on
  for (const SpanCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.age = c.age;
    t.Script(c.draws);
    // The outcome is drawn after the three draws of the span; 6 is one that leads to no further
    // trade.
    t.Add(16, 6);
    EXPECT_EQ(Capture(t, TellCareerOutcome),
              std::string("After ") + c.words + "s of hard work, you managed to make a decent living.\r\n");
    EXPECT_EQ(t.record.careerYears, c.years) << c.words << " at age " << c.age;
  }
}

TEST(CareerOutcome, OutcomeFactorsFollowTheLine) {
  ScriptedTeller t;
  struct Case {
    int roll;
    const char* outcome;
    // Written as a product in the cases because 100.0 * 1.1 is not exactly 110 as a double.
    double standing;
  };
  for (const Case c : {Case{3, "started having minor regrets about your choice.", 100.0},
                       {12, "became known and renowned.", 100.0 * 1.1},
                       {15, "became famous troughout the land.", 100.0 * 1.2}}) {
    t.record = PreparedCharacter();
    t.Script({{11, 9}, {4, 0}, {11, 0}, {16, c.roll}});
    EXPECT_EQ(Capture(t, TellCareerOutcome), std::string("After many days of hard work, you ") + c.outcome + "\r\n");
    EXPECT_EQ(t.record.standing, c.standing);
  }
}

// A trade that did not suit leads to a new trade and a new outcome line; a
// necromancer twice is twice as evil.
TEST(CareerOutcome, TheChainOfTrades) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  // clang-format off
  t.Script({{11, 9}, {4, 1}, {11, 9}, {16, 0}, {71, 38},
                      {11, 0}, {3, 0}, {11, 10}, {16, 2}, {71, 38},
                      {11, 2}, {3, 2}, {11, 3}, {16, 11}});
  // clang-format on
  EXPECT_EQ(Capture(t, TellCareerOutcome),
            "After many years of hard work, you found out this wasn't the job for you. Instead, you decided to "
            "become a necromancer.\r\n"
            "After a few years of hard work, you found out this wasn't the job for you. Instead, you decided to "
            "become a necromancer.\r\n"
            "After several weeks of hard work, you managed to make a decent living.\r\n");
  // Years add up over the trades: 1 + 4 years for many, 0 + 2 for a few, and 2 + 3 weeks, which
  // make no whole year.
  EXPECT_EQ(t.record.careerYears, 5 + 2 + 0);
  EXPECT_EQ(t.record.evilTendency, 2);
  // Each turn to necromancer multiplies standing by 0.75; finding a trade unsuitable costs nothing
  // by itself.
  EXPECT_EQ(t.record.standing, 100.0 * 0.75 * 0.75);
}

}  // namespace
}  // namespace backstory
