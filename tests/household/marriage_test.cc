/*
 * Checks the sentences about marriage, children and wealth by fixing the random draws in advance.
 * A ScriptedTeller is loaded with pairs of a draw's bound and its result, and Capture returns what
 * TellMarriage or TellWealth says with them. For a marriage the pairs stand in the order of the
 * draws: age threshold, standing, two for each child, and last, for a married woman, the
 * pregnancy. Telling changes the record, so Adult fills in a new one before each marriage told.
 */
#include <gtest/gtest.h>

#include "household/household.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

// The default standing of 100 is above q = 99, the highest that these tests draw, so a test that
// leaves it alone is decided by age.
void Adult(ScriptedTeller& t, int16_t age, int16_t sex = 1, int16_t race = 0, double standing = 100.0) {
  t.record = PreparedCharacter();
  t.record.age = age;
  t.record.adultAge = 18;
  t.record.sex = sex;
  t.record.race = race;
  t.record.standing = standing;
}

TEST(Marriage, TooYoungOrTooLowNeverMarries) {
  ScriptedTeller t;
  Adult(t, 20);
  {
    t.Script({{18, 3}, {99, 0}});  // threshold 21
    EXPECT_EQ(Capture(t, TellMarriage), "You are not married.\r\n");
    EXPECT_EQ(t.record.standing, 0.0);
  }
  Adult(t, 30, 1, 0, 99.0);
  {
    t.Script({{18, 0}, {99, 98}});  // q = 99: 99.0 is not above it
    EXPECT_EQ(Capture(t, TellMarriage), "You are not married.\r\n");
  }
  // A draw of 97 makes q = 98, which 98.5 just passes.
  Adult(t, 21, 1, 0, 98.5);
  // Age equals the threshold: old enough; 3 / 18 × 6 plans one child.
  t.Script({{18, 3}, {99, 97}, {1001, 0}, {1001, 0}});
  EXPECT_EQ(Capture(t, TellMarriage), "You are married, and are blessed with one son.\r\n");
}

// A human plans RoundHalfEven((age - 18) / 18 × 6) children.
TEST(Marriage, AHumanPlansChildrenByAge) {
  ScriptedTeller t;
  struct Case {
    int16_t age;
    int planned;
  };
  // The first element names Case because the bare braces after it give the compiler no type to
  // deduce the list from.
  for (const Case c : {Case{18, 0}, {19, 0}, {20, 1}, {22, 1}, {24, 2}}) {
    Adult(t, c.age);
    t.Script({{18, 0}, {99, 0}});
    // The first 0 makes a son and the second adds no further child, so the number of sons is the
    // number planned.
    for (int i = 0; i < c.planned; ++i) t.Add({{1001, 0}, {1001, 0}});
    const std::string line = Capture(t, TellMarriage);
    EXPECT_EQ(t.notes()[Fact::kSons].number, c.planned) << c.age;
    EXPECT_EQ(t.record.fertility, 6.0);
    if (c.planned == 0) {
      EXPECT_EQ(line, "You are married, but do not have any children yet.\r\n");
    }
  }
}

TEST(Marriage, SonsAndDaughtersWithTheirNumberWords) {
  ScriptedTeller t;
  Adult(t, 24);
  {
    // Two children are planned (6 / 18 × 6), and the 800 after the first adds a third, hence three
    // pairs. 512 still makes a son, 513 a daughter.
    t.Script({{18, 0}, {99, 0}, {1001, 0}, {1001, 800}, {1001, 513}, {1001, 0}, {1001, 512}, {1001, 0}});
    EXPECT_EQ(Capture(t, TellMarriage), "You are married, and are blessed with two sons and one daughter.\r\n");
  }
  Adult(t, 24);
  {
    t.Script({{18, 0}, {99, 0}, {1001, 1000}, {1001, 0}, {1001, 1000}, {1001, 0}});
    EXPECT_EQ(Capture(t, TellMarriage), "You are married, and are blessed with two daughters.\r\n");
  }
  Adult(t, 24);
  // Two planned, then 5, 5 and 1 more: thirteen sons are innumerable.
  t.Script({{18, 0}, {99, 0}, {1001, 0}, {1001, 1000}, {1001, 0}, {1001, 1000}, {1001, 0}, {1001, 800}});
  // With the three pairs above, these ten make the 2 + 5 + 5 + 1 = 13 children.
  for (int i = 0; i < 10; ++i) t.Add({{1001, 0}, {1001, 0}});
  EXPECT_EQ(Capture(t, TellMarriage), "You are married, and are blessed with innumerable sons.\r\n");
  EXPECT_EQ(t.notes()[Fact::kSons].number, 13);
}

TEST(Marriage, AMarriedWomanMayBeExpecting) {
  ScriptedTeller t;
  Adult(t, 18, 2);
  {
    // fertility 6 - 0 children: k = 6, and Random(6) = 0 means expecting.
    t.Script({{18, 0}, {99, 0}, {6, 0}});
    EXPECT_EQ(Capture(t, TellMarriage),
              "You are married, but do not have any children yet. However, you are expecting a child soon.\r\n");
  }
  Adult(t, 20, 2);
  {
    // The one child lowers k to 6 - 1 = 5, so the last draw is out of 5: 0 means expecting, and
    // the 1 scripted further down does not.
    t.Script({{18, 0}, {99, 0}, {1001, 600}, {1001, 0}, {5, 0}});
    EXPECT_EQ(Capture(t, TellMarriage),
              "You are married, and are blessed with one daughter. You are expecting another child soon.\r\n");
  }
  Adult(t, 20, 2);
  t.Script({{18, 0}, {99, 0}, {1001, 600}, {1001, 0}, {5, 1}});
  EXPECT_EQ(Capture(t, TellMarriage), "You are married, and are blessed with one daughter.\r\n");
}

// k of 0 or 1 makes it certain; Random(0) still makes its draw.
TEST(Marriage, ExpectingIsCertainWhenFertilityBarelyExceedsTheChildren) {
  ScriptedTeller t;
  Adult(t, 18, 2, 83);  // a demon: fertility 1.0, no children yet
  t.record.adultAge = 18;
  t.Script({{18, 0}, {99, 0}, {1, 0}});
  EXPECT_EQ(Capture(t, TellMarriage),
            "You are married, but do not have any children yet. However, you are expecting a child soon.\r\n");
}

TEST(Marriage, AMarriedManIsNeverExpecting) {
  ScriptedTeller t;
  Adult(t, 18, 1);
  // No third pair: for a man the pregnancy is not drawn.
  t.Script({{18, 0}, {99, 0}});
  EXPECT_EQ(Capture(t, TellMarriage), "You are married, but do not have any children yet.\r\n");
}

TEST(Wealth, ClassesAndAmounts) {
  ScriptedTeller t;
  struct Case {
    int roll;
    const char* line;
  };
  // clang-format off
  for (const Case c : {Case{0, "dead broke and own 25"}, {3, "dead broke and own 25"}, {4, "poor and own 51"},
                       {8, "poor and own 52"}, {11, "struggling and own 131"}, {13, "struggling and own 131"},
                       {19, "struggling and own 135"}, {20, "of average wealth and own 270"},
                       {119, "of average wealth and own 369"}, {129, "of comfortable wealth and own 758"},
                       {130, "wealthy and own 1900"}, {137, "very wealthy and own 7740"},
                       {138, "filthy rich and own 33800"}, {139, "filthy rich and own 33900"}}) {
    // One draw settles both the class and the amount. The rolls stand at the edges of the classes:
    // 19 is still struggling, 20 is average with 270, and 119 is average with 270 + 99 = 369.
    t.Script({{140, c.roll}});
    // clang-format on
    EXPECT_EQ(Capture(t, TellWealth), std::string("You are considered ") + c.line + " gold pieces.\r\n");
  }
}

}  // namespace
}  // namespace backstory
