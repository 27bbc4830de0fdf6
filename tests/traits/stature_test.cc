/*
 * Height, weight, age and looks are set by hand, and TellStature, TellLooks and LooksPhrase are
 * run on them with no draws scripted. TellLooks corrects looks for weight and age and stores a
 * standing derived from the result, so its tests read the record after the call.
 */
#include <gtest/gtest.h>

#include "support/scripted_draws.h"
#include "traits/traits.h"

namespace backstory {
namespace {

std::string Stature(ScriptedTeller& t, int16_t inches, int16_t pounds, int16_t race = 0) {
  t.record = PreparedCharacter();
  t.record.heightInches = inches;
  t.record.weightLbs = pounds;
  t.record.race = race;
  return Capture(t, TellStature);
}

TEST(Stature, FeetAndInches) {
  ScriptedTeller t;
  EXPECT_EQ(Stature(t, 71, 160), "You are 5'11'' high, and weigh 160 lbs.\r\n");
  EXPECT_EQ(Stature(t, 72, 165), "You are 6'0'' high, and weigh 165 lbs.\r\n");
  // Below 12 inches the feet are left out, not written as 0.
  EXPECT_EQ(Stature(t, 4, 8), "You are 4'' high, and weigh 8 lbs.\r\n");
  // A foot and no inch, and an inch short of it.
  EXPECT_EQ(Stature(t, 12, 20), "You are 1'0'' high, and weigh 20 lbs.\r\n");
  EXPECT_EQ(Stature(t, 11, 20), "You are 11'' high, and weigh 20 lbs.\r\n");
  // 450 is 37 × 12 + 6. Race 63 is measured as long, where 61 in the next case is high.
  EXPECT_EQ(Stature(t, 450, 0, 63), "You are 37'6'' long, and weigh 0 lbs.\r\n");
  EXPECT_EQ(Stature(t, 76, 200, 61), "You are 6'4'' high, and weigh 200 lbs.\r\n");
}

struct LooksCase {
  int16_t inches;
  int16_t pounds;
  int16_t age;
  int16_t adultAge;
  double looks;  // on entry
  double after;
};

// A weight off the right one divides looks by the larger weight over the smaller. Beyond twice
// adultAge, looks are divided by √(age / (2 × adultAge)); below one and a half times it, they are
// multiplied by √(1.5 × adultAge / age), so 26 against 18 gives 100 × √(27/26), rounded to 102.
TEST(Looks, WeightAndAgeRules) {
  ScriptedTeller t;
  const LooksCase cases[] = {
      {70, 180, 30, 20, 100.0, 86.0},   // 100 / (180 / 155), rounded
      {70, 130, 30, 20, 100.0, 84.0},   // too light: 100 / (155 / 130)
      {70, 155, 30, 20, 99.75, 99.75},  // the right weight: not even rounded
      {70, 0, 30, 20, 99.75, 99.75},    // a spirit that weighs nothing
      {70, 155, 40, 20, 99.75, 99.75},  // exactly twice the age of adulthood
      {70, 155, 41, 20, 100.0, 99.0},   // 100 / √(41/40)
      {70, 155, 20, 20, 100.0, 122.0},  // 100 × √1.5
      {70, 155, 27, 18, 100.0, 100.0},  // exactly one and a half times
      {70, 155, 26, 18, 100.0, 102.0},
  };
  for (const LooksCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.heightInches = c.inches;
    t.record.weightLbs = c.pounds;
    t.record.age = c.age;
    t.record.adultAge = c.adultAge;
    t.record.looks = c.looks;
    Capture(t, TellLooks);
    EXPECT_EQ(t.record.looks, c.after) << c.pounds << " lbs, age " << c.age << "/" << c.adultAge;
    // Standing comes from the corrected looks, not from those on entry: looks of 78 would give
    // 10000.
    EXPECT_EQ(t.record.standing, 100.0 * (c.after * 100 / 78));
  }
}

// In these cases the sexes part at 180, 185 and 189 only. Neighbours such as 44 and 45 or 189 and
// 190 hold the edges of the phrases, and 100000 still falls in the highest.
TEST(Looks, PhrasesBySex) {
  ScriptedTeller t;
  struct Case {
    int32_t looks;
    const char* man;
    const char* woman;
  };
  // clang-format off
  for (const Case c : {Case{0, "monstrous", "monstrous"}, {3, "horrible", "horrible"}, {9, "hideous", "hideous"},
                       {44, "unattractive", "unattractive"}, {45, "of average appearance", "of average appearance"},
                       {173, "attractive", "attractive"}, {180, "handsome", "beautifull"},
                       {185, "very handsome", "very beautiful"}, {189, "extremely handsome", "extremely beautiful"},
                       {190, "of godlike appearance", "of godlike appearance"},
                       {100000, "of godlike appearance", "of godlike appearance"}}) {
    t.record = PreparedCharacter();
    // clang-format on
    EXPECT_EQ(Capture(t, [&] { LooksPhrase(t, c.looks); }), c.man);
    // The prepared character reads as a man, and only the sex changes for the second phrase.
    t.record.sex = 2;
    EXPECT_EQ(Capture(t, [&] { LooksPhrase(t, c.looks); }), c.woman);
  }
}

TEST(Looks, NoLooksMeansNoStanding) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  // This is the right weight for 70 inches, and the age is exactly one and a half times adultAge,
  // so neither correction applies and the 0 alone decides the phrase and the standing.
  t.record.heightInches = 70;
  t.record.weightLbs = 155;
  t.record.age = 30;
  t.record.adultAge = 20;
  t.record.looks = 0.0;
  EXPECT_EQ(Capture(t, TellLooks), "You are considered monstrous by others of your race.\r\n");
  EXPECT_EQ(t.record.standing, 0.0);
}

}  // namespace
}  // namespace backstory
