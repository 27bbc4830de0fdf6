#include "driver/run.h"

#include <gtest/gtest.h>

#include "core/version.h"
#include "core/writer.h"
#include "lab/check.h"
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
  // The version in it is the version number as WriteReal writes it.
  EXPECT_EQ(Capture([] { WriteReal(kVersionNumber, 2, 2); }), kVersion);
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

}  // namespace
}  // namespace backstory
