#include "driver/run.h"

#include <gtest/gtest.h>

#include "core/writer.h"
#include "driver/check.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

constexpr const char* kBanner =
    "A background generator for RPG characters.\r\n"
    "Every run tells the story of one new character.\r\n"
    "Version: 3.26\r\n"
    "\r\n";

// The checks expect the banner that the run writes.
TEST(Run, TheBannerIsThreeLinesAndAnEmptyOne) {
  EXPECT_EQ(Capture(WriteBanner), kBanner);
  EXPECT_EQ(BannerText(), kBanner);
}

TEST(Run, TheResetGivesTheStartValuesAndDrawsTheLooks) {
  character = Character{};
  character.age = 99;
  character.friendsLevel = 7;
  ScriptedDraws draws{{150, 149}};
  ResetCharacter();
  Character expected{};
  expected.fatherPresent = 1;
  expected.motherPresent = 1;
  expected.age = 18;
  expected.standing = 100.0;
  expected.canWield = 1;
  expected.looks = 149.0;
  expected.friendsLevel = 7;  // not the reset's to touch
  EXPECT_EQ(character, expected);
}

// Each story of the lab starts as a fresh process does, whatever the story
// before it left in the record.
TEST(Run, TheSameTickGivesTheSameBytesAfterAnyOtherStory) {
  const std::string first(TellStoryToMemory(123456));
  for (uint32_t other : {0u, 99u, 4294967295u}) {
    (void)TellStoryToMemory(other);
    EXPECT_EQ(std::string(TellStoryToMemory(123456)), first);
  }
  EXPECT_TRUE(first.starts_with(std::string(kBanner) + "You were born to be "));
  EXPECT_TRUE(first.ends_with(".\r\n\r\n"));
}

// Dragons and those afraid of weapons have no weapon line; everybody else has.
TEST(Run, TheWeaponLineAppearsExactlyWhenTheCharacterCanWield) {
  int without = 0;
  for (uint32_t seed = 0; seed < 5000; ++seed) {
    const std::string story(TellStoryToMemory(seed));
    const bool line = story.find("\r\nEarlier in your life, you found out you preferred ") != std::string::npos;
    EXPECT_EQ(line, character.canWield == 1) << seed;
    without += !line;
  }
  EXPECT_GT(without, 0);
}

// The frame check of the lab finds what is wrong with a record.
TEST(Run, RecordChecksCatchBrokenInvariants) {
  (void)TellStoryToMemory(7);
  EXPECT_EQ(CheckRecord(character), "");
  Character c = character;
  c.standing = -0.5;
  EXPECT_EQ(CheckRecord(c), "standing is negative");
  c = character;
  c.race = 102;
  EXPECT_EQ(CheckRecord(c), "race is out of range");
  c = character;
  c.motherPresent = 2;
  EXPECT_EQ(CheckRecord(c), "motherPresent is not 0 or 1");
  c = character;
  c.adultAge = 2;
  EXPECT_EQ(CheckRecord(c), "adultAge is below 3");
}

TEST(Sweep, AllSeedsOfARangePassOnSeveralThreads) {
  SweepOptions options;
  options.firstSeed = 4294967295u - 49999;
  options.count = 50000;
  options.threads = 2;
  const SweepResult result = Sweep(options);
  EXPECT_EQ(result.checked, 50000u);
  EXPECT_EQ(result.failures, 0u) << result.firstFailingSeed << ": " << result.firstReason;
}

// A fault planted in one story is found, and reported by its seed.
TEST(Sweep, ReportsAPlantedFailureByItsSeed) {
  SweepOptions options;
  options.firstSeed = 1000;
  options.count = 40000;
  options.threads = 3;
  options.afterStory = [](uint32_t seed) {
    if (seed == 31337 || seed == 31338) character.looks = -1.0;
  };
  const SweepResult result = Sweep(options);
  EXPECT_EQ(result.checked, 40000u);
  EXPECT_EQ(result.failures, 2u);
  EXPECT_EQ(result.firstFailingSeed, 31337u);
  EXPECT_EQ(result.firstReason, "looks is negative");
}

}  // namespace
}  // namespace backstory
