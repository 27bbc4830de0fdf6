/*
 * Checks the event that sends the grown character off on an adventure, and the age reached by
 * then. Recent builds a fresh record, scripts the draws and returns the bare clause of
 * TellRecentEvent; TellPresentAge wraps such a clause in a sentence and then adds the years. The
 * first draw, from 28, picks the event, and the pairs after it depend on which event that is.
 */
#include <gtest/gtest.h>

#include "life/life.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

// The fresh record puts the standing back to 100.0, so a standing checked after a call comes from
// that one event. Race and sex are set afterwards because the reset would overwrite them.
std::string Recent(ScriptedTeller& t, ScriptedDraws::Script script, int16_t race = 0, int16_t sex = 1) {
  t.record = PreparedCharacter();
  t.record.race = race;
  t.record.sex = sex;
  t.Script(script);
  return Capture(t, TellRecentEvent);
}

TEST(RecentEvent, PlainEvents) {
  ScriptedTeller t;
  EXPECT_EQ(Recent(t, {{28, 10}}), "you became bored with your life, and wanted to have an adventure");
  EXPECT_EQ(Recent(t, {{28, 15}}), "you lost your job, and are now seeking a new profession");
  EXPECT_EQ(Recent(t, {{28, 24}}),
            "a rich member of you family died, and you can inherit a fortune if you complete a certain quest");
  EXPECT_EQ(Recent(t, {{28, 22}, {4, 0}}), "a close friend of yours was murdered, and you seek justice");
  EXPECT_EQ(Recent(t, {{28, 23}, {4, 3}}), "a close friend of yours was murdered, and you seek retribution");
  EXPECT_EQ(Recent(t, {{28, 26}, {37, 34}}),
            "you were bitten by a were-eagle, and must find a cure before you become one yourself");
}

TEST(RecentEvent, AHobbitIsNeverBoredAndDrawsAgain) {
  // For race 66 the values 0 and 10 are refused and 16 is the first to stand. Race 69 needs one
  // event draw, as 11 is not boredom.
  ScriptedTeller t;
  // clang-format off
  EXPECT_EQ(Recent(t, {{28, 0}, {28, 10}, {28, 16}}, 66),
            "you lost your job, and are now seeking a new profession");
  // clang-format on
  EXPECT_EQ(Recent(t, {{28, 11}, {9, 0}}, 69), "you found out you need a certain object to aid in your business");
}

TEST(RecentEvent, ANeedForSomebodyNamed) {
  ScriptedTeller t;
  // clang-format off
  EXPECT_EQ(Recent(t, [] {
              // Here a person is needed: the race comes first, 17 for an elf, and the draws of the
              // name are appended because the name is made last.
              ScriptedDraws::Script s{{28, 14}, {9, 5}, {103, 17}};
                     // clang-format on
                     const auto name = MinimalName();
                     s.insert(s.end(), name.begin(), name.end());
                     return s;
                   }()),
            std::string("you found out you need a certain elf named ") + kMinimalName + " to aid in your business");
}

TEST(RecentEvent, AFriendsRequest) {
  ScriptedTeller t;
  // A 0 out of 5 names the friend's race, which costs a draw from 103; with 4 that draw is left
  // out. The final pair chooses her or him.
  EXPECT_EQ(Recent(t, {{28, 17}, {5, 0}, {103, 21}, {2, 1}}),
            "a close dwarf friend asked you to do something for her, and you felt inclined to do so");
  EXPECT_EQ(Recent(t, {{28, 19}, {5, 4}, {2, 0}}),
            "a close friend asked you to do something for him, and you felt inclined to do so");
}

TEST(RecentEvent, AHopelessLoveEndsAllHopeOfMarriage) {
  ScriptedTeller t;
  // The draw from 12 is read against the character's own sex: 0 is the same sex, 1 and 10 are the
  // other, and 11 adds a race, which may be a hybrid.
  EXPECT_EQ(Recent(t, {{28, 20}, {12, 0}}, 0, 1),
            "you fell hopelessly in love with another man, and said you would do anything to get his love");
  EXPECT_EQ(t.record.standing, 0.0);
  EXPECT_EQ(Recent(t, {{28, 21}, {12, 10}}, 0, 2),
            "you fell hopelessly in love with a man, and said you would do anything to get his love");
  EXPECT_EQ(Recent(t, {{28, 21}, {12, 1}}, 0, 1),
            "you fell hopelessly in love with a woman, and said you would do anything to get her love");
  EXPECT_EQ(Recent(t, {{28, 21}, {12, 11}, {103, 102}, {102, 17}, {102, 0}}, 0, 1),
            "you fell hopelessly in love with a female elf/human hybrid, and said you would do anything to get "
            "her love");
  EXPECT_EQ(t.record.standing, 0.0);
}

TEST(RecentEvent, Curses) {
  ScriptedTeller t;
  // The pairs are event, source and effect. Source 18 names nobody, so the sentence goes straight
  // on to the effect.
  EXPECT_EQ(Recent(t, {{28, 27}, {21, 18}, {31, 28}}), "you were cursed, and you no longer care about others");
  EXPECT_EQ(Recent(t, {{28, 27}, {21, 9}, {31, 21}}),
            "you were cursed by angering the gods, and bad weather seems to follow you around");
  EXPECT_EQ(Recent(t, {{28, 27}, {21, 0}, {31, 5}}), "you were cursed by a wizard, and you have lost all emotions");
  // Effect 5 leaves 60.0 of the 100.0, and effect 27 below leaves 50.0.
  EXPECT_EQ(t.record.standing, 60.0);
  EXPECT_EQ(Recent(t, {{28, 27}, {21, 17}, {31, 27}}),
            "you were cursed by an undead spirit, and you are unable to speak to the other sex");
  EXPECT_EQ(t.record.standing, 50.0);
  // The hugged race is never a hybrid: Random(102).
  EXPECT_EQ(Recent(t, {{28, 27}, {21, 14}, {31, 14}, {1001, 511}, {102, 101}}),
            "you were cursed by an unknown cause, and you are forced to hug every female centaur you meet");
  // The pair with range 1001 is the sex of those hugged: 511 gave female above, 512 gives male.
  EXPECT_EQ(Recent(t, {{28, 27}, {21, 12}, {31, 15}, {1001, 512}, {102, 0}}),
            "you were cursed by some natural cause, and you are forced to hug every male human you meet");
}

TEST(PresentAge, AgeGrowsByTheCareerAndADraw) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.careerYears = 7;
  // The prepared 18, the 7 career years and the drawn 2 make 27.
  t.Script({{28, 15}, {3, 2}});
  EXPECT_EQ(Capture(t, TellPresentAge),
            "Recently, you lost your job, and are now seeking a new profession.\r\n"
            "You are now 27 years old, and ready to take on the world.\r\n");
  EXPECT_EQ(t.record.age, 27);
}

TEST(PresentAge, AShortLivedRaceDrawsFromZero) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.age = 3;
  // At age 3 the range falls to 0, yet the draw is still made, so its pair has to be in the
  // script.
  t.Script({{28, 16}, {0, 0}});
  const std::string lines = Capture(t, TellPresentAge);
  // The search is case-sensitive and so passes over the first sentence, where "you" is written
  // small.
  EXPECT_EQ(lines.substr(lines.find("You are")), "You are now 3 years old, and ready to take on the world.\r\n");
}

}  // namespace
}  // namespace backstory
