/*
 * Checks how losses in childhood are told and what they take from the record. Family() fills the
 * global character, and a ScriptedDraws object supplies the draws while it lives. TellChildhood
 * uses them in a fixed order: the event, the child's age, who was lost and, except for lemmings,
 * the cause. The functions that word a death or pick a monster are also run alone.
 */
#include <gtest/gtest.h>

#include "story/story.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

void Family(int16_t brothers, int16_t sisters, int16_t race = 0) {
  character = PreparedCharacter();
  // The age at the loss is drawn below character.age, so a lemming's scripts have {3, ...} where
  // others have {18, ...}.
  if (race == 88) character.age = 3;  // a lemming's childhood is short
  character.brotherCount = brothers;
  character.sisterCount = sisters;
  character.race = race;
}

TEST(ParentLoss, EachParentOrBoth) {
  Family(0, 0);
  {
    // Of the 11-way draw, 9 is the mother and 10 both parents. The braces end this script before
    // the next one is made.
    ScriptedDraws draws{{21, 0}, {18, 6}, {11, 9}, {31, 19}};
    EXPECT_EQ(Capture(TellChildhood),
              "When you were 6, your family was in grief, as your mother died in an accident.\r\n");
    EXPECT_EQ(character.motherPresent, 0);
    EXPECT_EQ(character.fatherPresent, 1);
  }
  Family(0, 0);
  ScriptedDraws draws{{21, 1}, {18, 12}, {11, 10}, {31, 28}};
  EXPECT_EQ(Capture(TellChildhood),
            "When you were 12, your family was in grief, as your parents were killed in a war.\r\n");
  EXPECT_EQ(character.motherPresent, 0);
  EXPECT_EQ(character.fatherPresent, 0);
}

TEST(SiblingLoss, TwoDiedOfTwoBrothersAndTwoSisters) {
  Family(2, 2);
  // Two brothers make a 3-way draw, for 0 to 2 dead, and the sisters then get a draw of their own.
  ScriptedDraws draws{{21, 2}, {18, 9}, {3, 1}, {3, 1}, {31, 0}};
  EXPECT_EQ(Capture(TellChildhood),
            "When you were 9, one of your brothers and one of your sisters were murdered.\r\n");
  EXPECT_EQ(character.brotherCount, 1);
  EXPECT_EQ(character.sisterCount, 1);
  EXPECT_EQ(character.brothersLost, 1);
  EXPECT_EQ(character.sistersLost, 1);
}

TEST(SiblingLoss, NoAndWhenNoBrotherDied) {
  Family(2, 2);
  // Event 3 takes siblings just as 2 does. With no brother dead, the one sister makes the verb
  // "was".
  ScriptedDraws draws{{21, 3}, {18, 9}, {3, 0}, {3, 1}, {31, 4}};
  EXPECT_EQ(Capture(TellChildhood), "When you were 9, one of your sisters was murdered.\r\n");
}

TEST(SiblingLoss, NoSisterWordsWhenNoSisterDied) {
  Family(3, 2);
  // Three out of three gives "all". Cause 26 is a monster, which needs a further draw: 30 is the
  // wyrm.
  ScriptedDraws draws{{21, 4}, {18, 9}, {4, 3}, {3, 0}, {31, 26}, {31, 30}};
  EXPECT_EQ(Capture(TellChildhood), "When you were 9, all of your brothers were eaten by a wyrm.\r\n");
  EXPECT_EQ(character.brotherCount, 0);
  EXPECT_EQ(character.sisterCount, 2);
}

TEST(SiblingLoss, TwelveBrothers) {
  struct Case { int draw; const char* who; };
  // Nine is still written out, 10 and 11 are "innumerable" without "of your brothers", and 12 of
  // 12 becomes "all".
  for (const Case c : {Case{9, "nine of your brothers"}, {10, "innumerable"}, {11, "innumerable"},
                       {12, "all of your brothers"}}) {
    Family(12, 0);
    ScriptedDraws draws{{21, 2}, {18, 5}, {13, c.draw}, {31, 15}};
    EXPECT_EQ(Capture(TellChildhood), std::string("When you were 5, ") + c.who + " drowned.\r\n");
    EXPECT_EQ(character.brotherCount, 12 - c.draw);
  }
}

TEST(SiblingLoss, AnOnlyBrotherDiesHalfTheTimeAnOnlySisterAlways) {
  Family(1, 1);
  {
    // Only the brother gets a draw, 0 or 1 dead; the only sister dies without one.
    ScriptedDraws draws{{21, 2}, {18, 8}, {2, 1}, {31, 22}};
    EXPECT_EQ(Capture(TellChildhood),
              "When you were 8, your only brother and your only sister were lost and never found again.\r\n");
  }
  Family(1, 1);
  ScriptedDraws draws{{21, 2}, {18, 8}, {2, 0}, {31, 27}};
  EXPECT_EQ(Capture(TellChildhood), "When you were 8, your only sister was kidnapped by a mysterious cult.\r\n");
  EXPECT_EQ(character.brotherCount, 1);
}

TEST(SiblingLoss, SiblingsButNoneDied) {
  Family(2, 0, 93);  // a fire spirit with siblings uses the common table
  // There is no sister and so no draw for sisters: the cause follows the brothers' 0 at once and
  // strikes the child itself.
  ScriptedDraws draws{{21, 2}, {18, 4}, {3, 0}, {31, 5}};
  EXPECT_EQ(Capture(TellChildhood), "When you were 4, you nearly died in a fire.\r\n");
}

TEST(SiblingLoss, WithoutSiblingsTheChildNearlyDies) {
  struct Case { int16_t race; int draw; const char* phrase; };
  // The outcome depends on the race as well as the draw: 5 is a fire for race 94 but a disease for
  // 93.
  for (const Case c : {Case{0, 15, "almost drowned"}, {93, 5, "were almost killed by a horrible disease"},
                       {93, 10, "almost drowned"}, {94, 16, "were almost killed by a horrible disease"},
                       {94, 17, "almost died in an accident"}, {94, 5, "nearly died in a fire"}}) {
    Family(0, 0, c.race);
    ScriptedDraws draws{{21, 2}, {18, 3}, {31, c.draw}};
    EXPECT_EQ(Capture(TellChildhood), std::string("When you were 3, you ") + c.phrase + ".\r\n") << c.race;
  }
  Family(0, 0);
  ScriptedDraws draws{{21, 2}, {18, 3}, {31, 26}, {31, 0}};
  EXPECT_EQ(Capture(TellChildhood), "When you were 3, you were almost eaten by a dragon.\r\n");
}

TEST(SiblingLoss, ALemmingsFamilyFallsFromACliff) {
  Family(0, 0, 88);
  {
    // The script ends after the age, since a lemming's cause is not drawn.
    ScriptedDraws draws{{21, 2}, {3, 1}};
    EXPECT_EQ(Capture(TellChildhood), "When you were 1, you almost fell from a cliff.\r\n");
  }
  Family(2, 2, 88);
  {
    // The first 2 is the age, the second takes both brothers, and the 1 takes one of the two
    // sisters.
    ScriptedDraws draws{{21, 2}, {3, 2}, {3, 2}, {3, 1}};
    EXPECT_EQ(Capture(TellChildhood),
              "When you were 2, all of your brothers and one of your sisters fell from a cliff.\r\n");
  }
  Family(0, 0, 88);
  ScriptedDraws draws{{21, 0}, {3, 0}, {11, 3}};
  EXPECT_EQ(Capture(TellChildhood), "When you were 0, your family was in grief, as your father fell from a cliff.\r\n");
}

TEST(Deaths, SpiritsDrawAgainRatherThanDieOfTheirElement) {
  character = PreparedCharacter();
  character.race = 93;
  {
    // For race 93 the draws 5, 8 and 6 are refused and 15 is taken, so the script holds a pair for
    // each refusal as well.
    ScriptedDraws draws{{31, 5}, {31, 8}, {31, 6}, {31, 15}};
    EXPECT_EQ(Capture(TellDeathOne), " drowned.\r\n");
  }
  character.race = 94;
  // For race 94 it is 15 and 18 that are drawn again, while 8, refused above, is taken as a fire.
  ScriptedDraws draws{{31, 15}, {31, 18}, {31, 8}};
  EXPECT_EQ(Capture(TellDeathMany), " died in a fire.\r\n");
}

TEST(Deaths, MonsterEdges) {
  struct Case { int roll; const char* phrase; };
  // 0 and 3 are both the dragon and 4 is the next monster. The n of "n imp" completes an "a" that
  // is already written.
  for (const Case c : {Case{0, " dragon"}, {3, " dragon"}, {4, " giant"}, {24, " ogre"}, {25, "n imp"},
                       {26, " giant spider"}, {30, " wyrm"}}) {
    ScriptedDraws draws{{31, c.roll}};
    EXPECT_EQ(Capture(PickMonster), c.phrase);
  }
}

}  // namespace
}  // namespace backstory
