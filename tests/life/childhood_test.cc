/*
 * Checks the childhood sentence against scripted draws, each a bound and the number it gives. The
 * first draw, over 21, chooses the kind of sentence: here 18 and 19 lead to a mishap and the mark
 * it leaves, 20 to a fear, and the plain lines end at once. The longer kinds then draw an age, and
 * what is drawn next decides which further draws follow, so each script spells out one path in its
 * order.
 */
#include <gtest/gtest.h>

#include "life/life.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(Childhood, PlainSentencesDrawNoAgeAndChangeNothing) {
  ScriptedTeller t;
  struct Case {
    int roll;
    const char* line;
  };
  // Naming the type on the first element lets the loop deduce its list; the other elements convert
  // to it.
  for (const Case c : {Case{5, "Your early life was unremarkable."},
                       {8, "Your early life was a happy one."},
                       {11,
                        "In your early life, you preffered to study and read books, instead of playing "
                        "outside with your friends."},
                       {17,
                        "In your early life, you ventured from town to town, meeting all kinds of "
                        "interresting people."}}) {
    t.record = PreparedCharacter();
    const Character before = t.record;
    t.Script({{21, c.roll}});
    EXPECT_EQ(Capture(t, TellChildhood), std::string(c.line) + "\r\n");
    EXPECT_EQ(t.record, before);
  }
}

TEST(Childhood, AnAgeOfOneAlwaysTellsZero) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.age = 1;
  // The age told is drawn below the character's own, so a bound of 1 leaves only 0. The next draw
  // is the degree, where 6 gives "quite", and the last is the fear itself.
  t.Script({{21, 20}, {1, 0}, {15, 6}, {51, 7}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 0. you found out you were quite afraid of heights.\r\n");
  EXPECT_EQ(t.record.standing, 100.0 * 0.975);
}

TEST(Childhood, AFearOfSexHalvesStandingOnTopOfTheFear) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.Script({{21, 20}, {18, 17}, {15, 14}, {51, 33}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 17. you found out you were deadly afraid of sex.\r\n");
  // Both factors apply: 100 becomes 97.5 for having a fear, and half of that, 48.75, for this one.
  EXPECT_EQ(t.record.standing, 100.0 * 0.975 * 0.5);
  EXPECT_EQ(t.record.canWield, 1);
}

TEST(Childhood, AFearOfWeaponsTakesThemAway) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.Script({{21, 20}, {18, 3}, {15, 0}, {51, 31}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 3. you found out you were afraid of weapons.\r\n");
  EXPECT_EQ(t.record.canWield, 0);
}

// Cause, its place, the mark, then the scar's degree and place.
TEST(Childhood, AHorribleScarFromAFall) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.Script({{21, 18}, {18, 4}, {20, 4}, {15, 6}, {15, 5}, {15, 10}, {15, 0}});
  EXPECT_EQ(Capture(t, TellChildhood),
            "when you were 4, you fell from a roof. The experience left you with a horribly scarred face.\r\n");
  EXPECT_EQ(t.record.looks, 100.0 * 0.9 * 0.95);
  EXPECT_EQ(t.record.standing, 100.0);
}

TEST(Childhood, AScarWithoutADegreeWordStillCostsLooks) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  // An illness draws no place, so the mark follows the cause at once: 8 is a scar here, as 5 is in
  // the fall from the roof. Degree 5 adds no word, and 13 is the leg.
  t.Script({{21, 19}, {18, 9}, {20, 18}, {15, 8}, {15, 5}, {15, 13}});
  EXPECT_EQ(Capture(t, TellChildhood),
            "when you were 9, you got very ill. The experience left you with a scarred leg.\r\n");
  EXPECT_EQ(t.record.looks, 100.0 * 0.975);
}

struct BeatenCase {
  int16_t father;
  int16_t mother;
  // No draw decides this: it is the father if he is present, else the mother, else an uncle.
  const char* who;
};

TEST(Childhood, WhoBeatTheChildDependsOnWhoIsPresent) {
  ScriptedTeller t;
  for (const BeatenCase c : {BeatenCase{1, 1, "father"}, {0, 1, "mother"}, {1, 0, "father"}, {0, 0, "uncle"}}) {
    t.record = PreparedCharacter();
    t.record.fatherPresent = c.father;
    t.record.motherPresent = c.mother;
    t.Script({{21, 18}, {18, 2}, {20, 14}, {15, 9}});
    EXPECT_EQ(Capture(t, TellChildhood), std::string("when you were 2, you were beaten by your ") + c.who +
                                             ". The experience left you with a shattered confidence.\r\n");
    EXPECT_EQ(t.record.standing, 100.0 * 0.9 * 0.95);
    EXPECT_EQ(t.record.looks, 100.0 * 0.9);
  }
}

TEST(Childhood, AttackedByAnImpAndLeftWithoutAHand) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  // An attack draws the attacker, over 31, before the mark. The mark 14 is a missing part, which
  // is then drawn over 12.
  t.Script({{21, 19}, {18, 6}, {20, 16}, {31, 25}, {15, 14}, {12, 10}});
  EXPECT_EQ(Capture(t, TellChildhood),
            "when you were 6, you were attacked by an imp. The experience left you with a missing hand.\r\n");
  EXPECT_EQ(t.record.standing, 80.0);
  EXPECT_EQ(t.record.looks, 85.0);
}

TEST(Childhood, BrokenAndCrippledLimbs) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  {
    // A broken limb is drawn over 10, while the crippled one below is drawn over 12.
    t.Script({{21, 18}, {18, 1}, {20, 0}, {15, 4}, {10, 6}});
    EXPECT_EQ(Capture(t, TellChildhood),
              "when you were 1, you had an accident. The experience left you with a broken arm.\r\n");
  }
  // The record is not prepared again, so this second childhood adds its effects to those of the
  // first.
  t.Script({{21, 18}, {18, 1}, {20, 10}, {15, 12}, {12, 11}});
  EXPECT_EQ(Capture(t, TellChildhood),
            "when you were 1, you got wounded in a war. The experience left you with a crippled foot.\r\n");
  // The total after both stories, not the cost of the crippled foot alone.
  EXPECT_EQ(t.record.standing, 91.0);
}

}  // namespace
}  // namespace backstory
