/*
 * Checks the sentences about deaths in the family and near-deaths of the child, together with the
 * record they change. Family prepares a character, a script fixes the draws as pairs of range and
 * result, and Capture returns the text that a telling writes. TellChildhood draws the event, the
 * age, who dies and then the cause, where one is drawn, so a script lists its pairs in that order.
 * The last tests call the cause and monster tellers directly.
 */
#include <gtest/gtest.h>

#include "life/life.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

// Replaces the whole record, which brings back parents and siblings lost in an earlier telling.
// The fields below must be set after that.
void Family(ScriptedTeller& t, int16_t brothers, int16_t sisters, int16_t race = 0) {
  t.record = PreparedCharacter();
  // The age is the range for when the event happened: 18 leads to pairs such as {18, 6}, a
  // lemming's 3 to {3, 1}.
  if (race == 88) t.record.age = 3;  // a lemming's childhood is short
  t.record.brotherCount = brothers;
  t.record.sisterCount = sisters;
  t.record.race = race;
}

TEST(ParentLoss, EachParentOrBoth) {
  ScriptedTeller t;
  Family(t, 0, 0);
  {
    // Of the 11 values, 9 takes the mother, 10 both parents and 3, used further down, the father.
    t.Script({{21, 0}, {18, 6}, {11, 9}, {31, 19}});
    EXPECT_EQ(Capture(t, TellChildhood),
              "When you were 6, your family was in grief, as your mother died in an accident.\r\n");
    EXPECT_EQ(t.record.motherPresent, 0);
    EXPECT_EQ(t.record.fatherPresent, 1);
  }
  Family(t, 0, 0);
  t.Script({{21, 1}, {18, 12}, {11, 10}, {31, 28}});
  EXPECT_EQ(Capture(t, TellChildhood),
            "When you were 12, your family was in grief, as your parents were killed in a war.\r\n");
  EXPECT_EQ(t.record.motherPresent, 0);
  EXPECT_EQ(t.record.fatherPresent, 0);
}

TEST(SiblingLoss, TwoDiedOfTwoBrothersAndTwoSisters) {
  ScriptedTeller t;
  Family(t, 2, 2);
  // Two siblings of a kind can lose 0 to 2, hence the ranges of 3. One cause is then drawn for the
  // whole group.
  t.Script({{21, 2}, {18, 9}, {3, 1}, {3, 1}, {31, 0}});
  EXPECT_EQ(Capture(t, TellChildhood),
            "When you were 9, one of your brothers and one of your sisters were murdered.\r\n");
  EXPECT_EQ(t.record.brotherCount, 1);
  EXPECT_EQ(t.record.sisterCount, 1);
}

TEST(SiblingLoss, NoAndWhenNoBrotherDied) {
  ScriptedTeller t;
  Family(t, 2, 2);
  t.Script({{21, 3}, {18, 9}, {3, 0}, {3, 1}, {31, 4}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 9, one of your sisters was murdered.\r\n");
}

TEST(SiblingLoss, NoSisterWordsWhenNoSisterDied) {
  ScriptedTeller t;
  Family(t, 3, 2);
  // Cause 26 is a monster, which takes a further draw to name it.
  t.Script({{21, 4}, {18, 9}, {4, 3}, {3, 0}, {31, 26}, {31, 30}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 9, all of your brothers were eaten by a wyrm.\r\n");
  EXPECT_EQ(t.record.brotherCount, 0);
  EXPECT_EQ(t.record.sisterCount, 2);
}

TEST(SiblingLoss, TwelveBrothers) {
  ScriptedTeller t;
  // Ten and eleven dead both read innumerable, while a loss equal to the count of 12 reads all.
  // The record still loses the exact number.
  struct Case {
    int draw;
    const char* who;
  };
  // clang-format off
  for (const Case c : {Case{9, "nine of your brothers"}, {10, "innumerable"}, {11, "innumerable"},
                       {12, "all of your brothers"}}) {
    Family(t, 12, 0);
    // clang-format on
    t.Script({{21, 2}, {18, 5}, {13, c.draw}, {31, 15}});
    EXPECT_EQ(Capture(t, TellChildhood), std::string("When you were 5, ") + c.who + " drowned.\r\n");
    EXPECT_EQ(t.record.brotherCount, 12 - c.draw);
  }
}

TEST(SiblingLoss, AnOnlyBrotherDiesHalfTheTimeAnOnlySisterAlways) {
  ScriptedTeller t;
  Family(t, 1, 1);
  {
    t.Script({{21, 2}, {18, 8}, {2, 1}, {31, 22}});
    EXPECT_EQ(Capture(t, TellChildhood),
              "When you were 8, your only brother and your only sister were lost and never found again.\r\n");
  }
  Family(t, 1, 1);
  // A single brother survives on 0. The single sister has no draw of her own, so the next pair is
  // already the cause.
  t.Script({{21, 2}, {18, 8}, {2, 0}, {31, 27}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 8, your only sister was kidnapped by a mysterious cult.\r\n");
  EXPECT_EQ(t.record.brotherCount, 1);
}

TEST(SiblingLoss, SiblingsButNoneDied) {
  ScriptedTeller t;
  Family(t, 2, 0, 93);  // a fire spirit with siblings uses the common table
  // The draw kills no brother, and having no sisters means no draw for them, so the child nearly
  // dies instead.
  t.Script({{21, 2}, {18, 4}, {3, 0}, {31, 5}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 4, you nearly died in a fire.\r\n");
}

TEST(SiblingLoss, WithoutSiblingsTheChildNearlyDies) {
  ScriptedTeller t;
  struct Case {
    int16_t race;
    int draw;
    const char* phrase;
  };
  // The same value can mean different things: 5 is a disease for race 93 and a fire for 94.
  // Nothing is drawn again here, unlike in the death tellers below.
  for (const Case c : {Case{0, 15, "almost drowned"},
                       {93, 5, "were almost killed by a horrible disease"},
                       {93, 10, "almost drowned"},
                       {94, 16, "were almost killed by a horrible disease"},
                       {94, 17, "almost died in an accident"},
                       {94, 5, "nearly died in a fire"}}) {
    Family(t, 0, 0, c.race);
    t.Script({{21, 2}, {18, 3}, {31, c.draw}});
    EXPECT_EQ(Capture(t, TellChildhood), std::string("When you were 3, you ") + c.phrase + ".\r\n") << c.race;
  }
  Family(t, 0, 0);
  t.Script({{21, 2}, {18, 3}, {31, 26}, {31, 0}});
  EXPECT_EQ(Capture(t, TellChildhood), "When you were 3, you were almost eaten by a dragon.\r\n");
}

TEST(SiblingLoss, ALemmingsFamilyFallsFromACliff) {
  ScriptedTeller t;
  Family(t, 0, 0, 88);
  {
    t.Script({{21, 2}, {3, 1}});
    EXPECT_EQ(Capture(t, TellChildhood), "When you were 1, you almost fell from a cliff.\r\n");
  }
  Family(t, 2, 2, 88);
  {
    // The pairs are the age, the dead brothers and the dead sisters. A lemming's cause is fixed,
    // so no pair with range 31 follows.
    t.Script({{21, 2}, {3, 2}, {3, 2}, {3, 1}});
    EXPECT_EQ(Capture(t, TellChildhood),
              "When you were 2, all of your brothers and one of your sisters fell from a cliff.\r\n");
  }
  Family(t, 0, 0, 88);
  t.Script({{21, 0}, {3, 0}, {11, 3}});
  EXPECT_EQ(Capture(t, TellChildhood),
            "When you were 0, your family was in grief, as your father fell from a cliff.\r\n");
}

TEST(Deaths, SpiritsDrawAgainRatherThanDieOfTheirElement) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.race = 93;
  {
    // Race 93 refuses 5, 8 and 6 and takes 15; race 94 refuses 15 and 18 but takes 8 as a fire.
    t.Script({{31, 5}, {31, 8}, {31, 6}, {31, 15}});
    EXPECT_EQ(Capture(t, TellDeathOne), " drowned.\r\n");
  }
  t.record.race = 94;
  t.Script({{31, 15}, {31, 18}, {31, 8}});
  EXPECT_EQ(Capture(t, TellDeathMany), " died in a fire.\r\n");
}

TEST(Deaths, MonsterEdges) {
  ScriptedTeller t;
  // The phrase continues the article "a", so "n imp" completes "an imp".
  struct Case {
    int roll;
    const char* phrase;
  };
  // clang-format off
  for (const Case c : {Case{0, " dragon"}, {3, " dragon"}, {4, " giant"}, {24, " ogre"}, {25, "n imp"},
                       {26, " giant spider"}, {30, " wyrm"}}) {
    t.Script({{31, c.roll}});
    // clang-format on
    EXPECT_EQ(Capture(t, PickMonster), c.phrase);
  }
}

}  // namespace
}  // namespace backstory
