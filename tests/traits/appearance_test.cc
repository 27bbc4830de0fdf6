/*
 * Coverings, hair and eyes are described for given races and compared as text, with the draws
 * scripted as pairs of width and result. Body runs DescribeBody alone on a fresh character; the
 * last two tests run TellAppearance and so fix the order in which eyes, hair and body are drawn.
 * Colours can also multiply the record's looks, which start at 100, so some cases read that too.
 */
#include <gtest/gtest.h>

#include "support/scripted_draws.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// An empty script stands for a covering that needs no draw. The record is built anew on each call,
// so looks read afterwards holds the factors of that call alone.
std::string Body(ScriptedTeller& t, int16_t race, ScriptedDraws::Script script, int16_t species = 0,
                 int16_t colour = 0) {
  t.record = PreparedCharacter();
  t.record.appearanceRace = race;
  t.record.species = species;
  t.record.dragonColour = colour;
  t.Script(script);
  return Capture(t, DescribeBody);
}

// A character whose stature and looks lines read plainly after the coloration.
void ReadyForAppearance(ScriptedTeller& t, int16_t race) {
  t.record = PreparedCharacter();
  t.record.race = race;
  t.record.appearanceRace = race;
  // At 72 inches a weight of 165 lbs leaves the looks alone, so the weight does not blur the
  // factors of eyes and age.
  t.record.heightInches = 72;
  t.record.weightLbs = 165;
}

TEST(Appearance, FixedCoverings) {
  ScriptedTeller t;
  EXPECT_EQ(Body(t, 49, {}), "black skin");
  EXPECT_EQ(Body(t, 55, {}), "black skin");
  EXPECT_EQ(Body(t, 70, {}), "a black skin");
  EXPECT_EQ(Body(t, 74, {}), "a white skin");
  EXPECT_EQ(Body(t, 88, {}), "white fur");
  EXPECT_EQ(Body(t, 94, {}), "a watery skin");
  EXPECT_EQ(Body(t, 96, {}), "a vaporous skin");
}

TEST(Appearance, FiveSlotTablesAtTheirSlotEdges) {
  ScriptedTeller t;
  EXPECT_EQ(Body(t, 29, {{20, 1}}), "a white skin");
  EXPECT_EQ(t.record.looks, 97.5);  // the troll's white, and no other
  EXPECT_EQ(Body(t, 41, {{20, 0}}), "a white skin");
  EXPECT_EQ(t.record.looks, 100.0);
  EXPECT_EQ(Body(t, 36, {{20, 2}}), "yellow fur");
  EXPECT_EQ(Body(t, 54, {{20, 13}}), "green scales");
  EXPECT_EQ(Body(t, 43, {{20, 16}}), "a black skin");
  EXPECT_EQ(Body(t, 95, {{20, 19}}), "a black skin");
  // For 83 a second draw of two picks the noun, 1 for scales and 0 for skin, and the article stays
  // in both.
  EXPECT_EQ(Body(t, 83, {{20, 6}, {2, 1}}), "a red scales");
  EXPECT_EQ(Body(t, 83, {{20, 19}, {2, 0}}), "a white skin");
  // The scales' draw comes before the three dice of the skin, which add 3 to the 5 scripted here.
  auto ogre = ScriptedDraws::Script{{20, 6}};
  const auto skin = Dice(5);  // 8: tanned white
  ogre.insert(ogre.end(), skin.begin(), skin.end());
  EXPECT_EQ(Body(t, 91, ogre), "red scales and a tanned white skin");
}

TEST(Appearance, RaceTablesWithOtherSplits) {
  ScriptedTeller t;
  EXPECT_EQ(Body(t, 17, {{20, 0}}), "a golden skin");
  EXPECT_EQ(t.record.looks, 105.0);
  EXPECT_EQ(Body(t, 20, {{20, 19}}), "a brown skin");
  EXPECT_EQ(t.record.looks, 95.0);
  EXPECT_EQ(Body(t, 93, {{20, 5}}), "bright orange flames");
  EXPECT_EQ(Body(t, 93, {{20, 18}}), "light-blue flames");
  EXPECT_EQ(t.record.looks, 125.0);
  auto centaur = Dice(8);  // 11: brown
  centaur.emplace_back(12, 2);
  EXPECT_EQ(Body(t, 101, centaur), "a brown skin and red-brown fur");
  EXPECT_EQ(Body(t, 28, {{20, 6}}), "a green skin");
  EXPECT_EQ(Body(t, 0, Dice(6)), "a white skin");
}

TEST(Appearance, FurBySpecies) {
  ScriptedTeller t;
  EXPECT_EQ(Body(t, 32, {{22, 6}, {20, 0}}, 0), "orange/white fur");
  EXPECT_EQ(Body(t, 32, {{22, 21}, {20, 19}}, 16), "blue/light-blue fur");
  // EXPECT_EQ compares doubles exactly, so the product is written out instead of rounded to a
  // decimal.
  EXPECT_EQ(t.record.looks, 100.0 * 0.75 * 0.91);
  // The species decides which draws follow: 39 takes none, 48 one of 20, 69 one of 5 and then one
  // of 50.
  EXPECT_EQ(Body(t, 33, {}, 39), "black/white fur");
  EXPECT_EQ(Body(t, 33, {{20, 18}}, 48), "gray/blue fur");
  EXPECT_EQ(Body(t, 33, {{5, 2}, {50, 0}}, 69), "brown/light-yellow fur");
  EXPECT_EQ(Body(t, 34, {}, 84), "gray feathers");
  EXPECT_EQ(Body(t, 34, {}, 110), "brown feathers");
  EXPECT_EQ(Body(t, 34, {}, 111), "black/white fur");
  EXPECT_EQ(Body(t, 35, {{10, 5}}, 132), "light brown fur");
  EXPECT_EQ(Body(t, 35, {}, 133), "black fur");
}

TEST(Appearance, DragonScalesByColour) {
  ScriptedTeller t;
  EXPECT_EQ(Body(t, 63, {}, 0, 31), "grey scales");
  EXPECT_EQ(Body(t, 63, {}, 0, 0), "red scales");
  // 50 is the last result of the draw of 51 that gives a hybrid its dragon colour.
  EXPECT_EQ(Body(t, 63, {}, 0, 50), "ruby scales");
}

TEST(Appearance, HairByRace) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  for (const auto& [race, hair] : {std::pair{49, "white"}, {63, "no"}, {88, "green"}, {26, "no"}}) {
    t.record.appearanceRace = static_cast<int16_t>(race);
    EXPECT_EQ(Capture(t, DescribeHair), hair);
  }
  t.record.appearanceRace = 0;
  t.Script(Dice(1));  // 4: black
  EXPECT_EQ(Capture(t, DescribeHair), "black");
}

// A hybrid redraws its race before the hair, its body, species and dragon
// colour after it; the hair still follows the race after the "/".
TEST(Appearance, AHybridsHairFollowsItsBirthAndItsBodyAFreshDraw) {
  ScriptedTeller t;
  ReadyForAppearance(t, 63);
  t.record.isHybrid = 1;
  t.Script({{176, 1}});
  t.Add(Dice(6));  // brown eyes
  // In order: race 5, appearanceRace 51, species 7, dragonColour 9, and 10 for the green of the
  // scales. The hair is "no" because appearanceRace was still 63 when it was described.
  t.Add({{99, 5}, {99, 51}, {132, 7}, {51, 9}, {20, 10}});
  const std::string text = Capture(t, TellAppearance);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "You have brown eyes, no hair, and green scales.");
  EXPECT_EQ(t.record.race, 5);
  EXPECT_EQ(t.record.appearanceRace, 51);
  EXPECT_EQ(t.record.species, 7);
  EXPECT_EQ(t.record.dragonColour, 9);
}

TEST(Appearance, OddEyesCountBothColours) {
  ScriptedTeller t;
  ReadyForAppearance(t, 49);
  // Result 0 calls for two eye colours, each with its own three dice. Race 49 needs no draw for
  // its hair or skin, so the script ends with the eyes.
  t.Script({{176, 0}});
  t.Add(Dice(5));   // 8: blue
  t.Add(Dice(15));  // 18: golden
  const std::string text = Capture(t, TellAppearance);
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "You have blue/golden eyes, white hair, and black skin.");
  EXPECT_NE(text.find("\r\nYou are 6'0'' high, and weigh 165 lbs.\r\n"), std::string::npos);
  // 100 × 1.0 × 1.125 from the eyes, then the young age's √1.5: 138.
  EXPECT_EQ(t.record.looks, 138.0);
}

}  // namespace
}  // namespace backstory
