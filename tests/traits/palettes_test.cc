/*
 * Palette functions are run on scripted draws, and the colour words they write are checked
 * together with the looks in the record. A colour can multiply looks by a factor, starting from
 * the 100 of a prepared character.
 */
#include <gtest/gtest.h>

#include "support/scripted_draws.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// Three dice plus 3: Dice(t - 3) scripts the total t.
TEST(Palettes, EyeColoursAndTheirFactors) {
  ScriptedTeller t;
  struct Case {
    int total;
    const char* colour;
    double factor;
  };
  // clang-format off
  for (const Case c : {Case{3, "purple", 1.1}, {7, "blue", 1.0}, {8, "blue", 1.0}, {11, "brown", 1.0},
                       {14, "dark blue", 1.075}, {17, "dark green", 1.1}, {18, "golden", 1.125}}) {
    // Factors multiply into looks, so without a fresh record the 1.1 of purple would carry over
    // into the cases after it.
    t.record = PreparedCharacter();
    // clang-format on
    t.Script(Dice(c.total - 3));
    EXPECT_EQ(Capture(t, EyeColour), c.colour);
    EXPECT_EQ(t.record.looks, 100.0 * c.factor) << c.colour;
  }
}

// A woman (sex 2) gets a further 1.1 for blond hair and loses a tenth when bald; a man (sex 1)
// keeps his 100 when bald.
TEST(Palettes, HairDependsOnSexForBlondAndBald) {
  ScriptedTeller t;
  struct Case {
    int16_t sex;
    int total;
    const char* colour;
    double looks;
  };
  // clang-format off
  for (const Case c : {Case{2, 6, "blond", 100.0 * 1.04 * 1.1}, {1, 6, "blond", 100.0 * 1.04},
                       {2, 7, "no", 90.0}, {1, 7, "no", 100.0}, {1, 16, "bright red/orange", 108.0},
                       {2, 18, "pure white", 132.0}, {1, 10, "brown", 100.0}}) {
    t.record = PreparedCharacter();
    // clang-format on
    t.record.sex = c.sex;
    t.Script(Dice(c.total - 3));
    EXPECT_EQ(Capture(t, HairColour), c.colour);
    EXPECT_EQ(t.record.looks, c.looks) << c.colour << " " << c.sex;
  }
}

TEST(Palettes, CommonSkinNeverChangesLooks) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  // A start that is neither 100 nor whole shows up a reset or a rounding as well as a factor. The
  // record is kept through the loop, so one check at the end covers the four colours.
  t.record.looks = 77.25;
  // clang-format off
  for (const auto& [total, colour] : {std::pair{3, "blue-black"}, {7, "freckeled white"}, {16, "golden"},
                                      {18, "red-bronze"}}) {
    t.Script(Dice(total - 3));
    // clang-format on
    EXPECT_EQ(Capture(t, SkinColour), std::string("a ") + colour + " skin");
  }
  EXPECT_EQ(t.record.looks, 77.25);
}

// The gray skin's factor is drawn after its word.
TEST(Palettes, GreenSkinsAndTheGrayOnesSecondDraw) {
  ScriptedTeller t;
  struct Case {
    // A list, since gray takes a second draw r of 20 for its factor 0.9 + r/100: 10 gives 1.0 and
    // 19 gives 1.09.
    std::vector<std::pair<int, int>> draws;
    const char* skin;
    double looks;
  };
  // clang-format off
  const Case cases[] = {
      {{{20, 0}}, "a black skin", 125.0},
      {{{20, 13}}, "a green skin", 100.0},
      {{{20, 16}}, "a light-green skin", 90.0},
      {{{20, 17}, {20, 0}}, "a gray skin", 90.0},
      {{{20, 19}, {20, 10}}, "a gray skin", 100.0 * (0.9 + 10 / 100.0)},
      {{{20, 19}, {20, 19}}, "a gray skin", 100.0 * (0.9 + 19 / 100.0)},
  };
  // clang-format on
  for (const Case& c : cases) {
    t.record = PreparedCharacter();
    t.Script(c.draws);
    EXPECT_EQ(Capture(t, GreenskinColour), c.skin);
    EXPECT_EQ(t.record.looks, c.looks);
  }
}

}  // namespace
}  // namespace backstory
