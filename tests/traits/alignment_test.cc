/*
 * Scripted draws, given as pairs of width and result, drive TellAlignment and
 * TellWeaponPreference, and the sentence each one writes is compared whole. The pairs stand in the
 * order in which the code draws. For the alignment, the tendencies left in the record are checked
 * as well.
 */
#include <gtest/gtest.h>

#include "support/scripted_draws.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// The chaos sum picks the row, and the evil sum is read by that row's bands: 6 is neutral in the
// lawful row at 3 but evil in the chaotic row at 8.
struct AlignmentCase {
  int16_t chaos;  // on entry
  int16_t evil;
  int lawDraw;
  int moralDraw;
  const char* alignment;
  int16_t chaosAfter;
  int16_t evilAfter;
};

// The bands differ by row; the bias is clamped together with the draw.
TEST(Alignment, BandsAndClamping) {
  ScriptedTeller t;
  const AlignmentCase cases[] = {
      {0, 0, 0, 0, "lawfull good", 0, 0},     {0, 0, 3, 5, "lawfull good", 3, 5},
      {0, 0, 3, 6, "lawfull neutral", 3, 6},  {0, 0, 3, 9, "lawfull evil", 3, 9},
      {0, 0, 4, 2, "neutral good", 4, 2},     {0, 0, 7, 3, "true neutral", 7, 3},
      {0, 0, 7, 8, "true neutral", 7, 8},     {0, 0, 4, 9, "neutral evil", 4, 9},
      {0, 0, 8, 2, "chaotic good", 8, 2},     {0, 0, 11, 5, "chaotic neutral", 11, 5},
      {0, 0, 8, 6, "chaotic evil", 8, 6},     {-2, -1, 2, 0, "lawfull good", 0, 0},
      {10, 5, 0, 11, "chaotic evil", 10, 11}, {10, 0, 11, 0, "chaotic good", 11, 0},
  };
  for (const AlignmentCase& c : cases) {
    // The clamped sums are written back into the record, so each case needs a fresh one. Entry
    // values 10 and 5 with draws 0 and 11 give 10 and 16, and 16 is held to 11.
    t.record = PreparedCharacter();
    t.record.chaosTendency = c.chaos;
    t.record.evilTendency = c.evil;
    t.Script({{12, c.lawDraw}, {12, c.moralDraw}});
    EXPECT_EQ(Capture(t, TellAlignment), std::string("You are of ") + c.alignment + " alignment.\r\n");
    EXPECT_EQ(t.record.chaosTendency, c.chaosAfter);
    EXPECT_EQ(t.record.evilTendency, c.evilAfter);
  }
}

TEST(WeaponPreference, WeaponAndReasonAreDrawnApart) {
  ScriptedTeller t;
  struct Case {
    int weapon;
    int reason;
    const char* line;
  };
  // Weapon results 0 and 3 both give fists and 4 gives swords, which covers the edge between the
  // two.
  for (const Case c : {Case{0, 1, "your fists as a weapon"},
                       {3, 0, "your fists as your weapon"},
                       {4, 9, "swords for their ability to do damage"},
                       {29, 0, "daggers as your weapon"},
                       {31, 8, "rocks as the weapon of your choice"}}) {
    t.Script({{32, c.weapon}, {10, c.reason}});
    EXPECT_EQ(Capture(t, TellWeaponPreference),
              std::string("Earlier in your life, you found out you preferred ") + c.line + ".\r\n");
  }
}

}  // namespace
}  // namespace backstory
