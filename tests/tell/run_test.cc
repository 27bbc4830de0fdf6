#include "tell/run.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/version.h"
#include "lab/check.h"
#include "support/scripted_draws.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// The banner of the version the build was given, in the run's own words.
std::string ExpectedBanner() {
  return "A background generator for RPG characters.\r\n"
         "Every run tells the story of one new character.\r\n"
         "Version: " +
         std::string(kBannerVersion) + "\r\n\r\n";
}

TEST(Run, TheBannerIsThreeLinesAndAnEmptyOne) {
  ScriptedTeller t;
  EXPECT_EQ(Capture(t, WriteBanner), ExpectedBanner());
  EXPECT_EQ(BannerText(), ExpectedBanner());
  // The major and minor version as one number with two decimals.
  EXPECT_TRUE(kVersion.starts_with(kBannerVersion.substr(0, kBannerVersion.find('.') + 2)));
  EXPECT_EQ(kBannerVersion.size() - kBannerVersion.find('.'), 3u);
}

TEST(Run, TheResetGivesTheStartValuesAndDrawsTheLooks) {
  ScriptedTeller t{{150, 149}};
  t.record.age = 99;
  t.record.motherJob = 7;
  ResetCharacter(t);
  Character expected{};
  expected.fatherPresent = 1;
  expected.motherPresent = 1;
  expected.age = 18;
  expected.standing = 100.0;
  expected.canWield = 1;
  expected.looks = 149.0;
  expected.motherJob = 7;  // not the reset's to touch
  EXPECT_EQ(t.record, expected);
}

// Each story starts as a fresh process does, whatever the teller told before.
TEST(Run, TheSameTickGivesTheSameBytesAfterAnyOtherStory) {
  const auto t = std::make_unique<Teller>();
  const std::string first(TellSeed(*t, 123456).text);
  for (uint32_t other : {0u, 99u, 4294967295u}) {
    (void)TellSeed(*t, other);
    EXPECT_EQ(TellSeed(*t, 123456).text, first);
  }
  EXPECT_EQ(TellCopy(123456).text, first);
  EXPECT_TRUE(first.starts_with(ExpectedBanner() + "You were born to be "));
  EXPECT_TRUE(first.ends_with(".\r\n\r\n"));
}

// Dragons and those afraid of weapons have no weapon line; everybody else has.
TEST(Run, TheWeaponLineAppearsExactlyWhenTheCharacterCanWield) {
  const auto t = std::make_unique<Teller>();
  int without = 0;
  for (uint32_t seed = 0; seed < 5000; ++seed) {
    const StoryView told = TellSeed(*t, seed);
    const bool line = told.text.find("\r\nEarlier in your life, you found out you preferred ") != std::string::npos;
    EXPECT_EQ(line, told.record.canWield == 1) << seed;
    EXPECT_EQ(line, told.notes.Has(Fact::kWeapon)) << seed;
    without += !line;
  }
  EXPECT_GT(without, 0);
}

// The frame check of the lab finds what is wrong with a record.
TEST(Run, RecordChecksCatchBrokenInvariants) {
  const Story story = TellCopy(7);
  EXPECT_EQ(CheckRecord(story.record), "");
  struct Case {
    void (*breakIt)(Character&);
    const char* says;
  };
  const Case cases[] = {
      {[](Character& c) { c.standing = -0.5; }, "standing is negative"},
      {[](Character& c) { c.looks = -1.0; }, "looks is negative"},
      {[](Character& c) { c.race = 102; }, "race is out of range"},
      {[](Character& c) { c.race = -1; }, "race is out of range"},
      {[](Character& c) { c.fatherPresent = 2; }, "fatherPresent is not 0 or 1"},
      {[](Character& c) { c.motherPresent = 2; }, "motherPresent is not 0 or 1"},
      {[](Character& c) { c.adultAge = 2; }, "adultAge is below 3"},
  };
  for (const Case& c : cases) {
    Character broken = story.record;
    c.breakIt(broken);
    EXPECT_EQ(CheckRecord(broken), c.says);
  }
}

}  // namespace
}  // namespace backstory
