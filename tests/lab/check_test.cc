#include "lab/check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/character.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// A hand-made story of the smallest frame: the banner, then paragraphs of
// the given numbers of lines, each followed by an empty line.
std::string Story(const std::vector<int>& lines) {
  std::string text(BannerText());
  for (int count : lines) {
    for (int i = 0; i < count; ++i) text += "Line.\r\n";
    text += "\r\n";
  }
  return text;
}

TEST(CheckFrame, AcceptsTheShortestAndLongestParagraphs) {
  EXPECT_EQ(CheckFrame(Story({9, 4, 1, 1})), "");
  EXPECT_EQ(CheckFrame(Story({30, 5, 1, 1})), "");
}

// Each rule of the frame, broken once.
TEST(CheckFrame, RejectsEachBrokenRule) {
  struct Case {
    std::string story;
    const char* reason;
  };
  const std::string good = Story({9, 4, 1, 1});
  const Case cases[] = {
      {Story({8, 4, 1, 1}), "the life story is too short"},
      {Story({9, 3, 1, 1}), "the traits paragraph has a wrong length"},
      {Story({9, 6, 1, 1}), "the traits paragraph has a wrong length"},
      {Story({9, 4, 2, 1}), "the marriage paragraph is not one line"},
      {Story({9, 4, 1, 2}), "the wealth paragraph is not one line"},
      {Story({9, 4, 1}), "the story does not have four paragraphs"},
      {Story({9, 4, 1, 1, 1}), "the story does not have four paragraphs"},
      {Story({9, 4, 1, 1}) + "\r\n", "two empty lines in a row"},
      {good.substr(0, good.size() - 2), "the story does not have four paragraphs"},
      {good.substr(0, good.size() - 4), "the output does not end with a line end"},
      {"A background generator.\r\n" + good.substr(BannerText().size()), "the banner is wrong"},
      {good + "x\n", "an LF without CR"},
      {good + "x\r", "a CR without LF"},
      {good + "\t\r\n", "a byte that is not printable ASCII"},
      {good + "\xe9\r\n", "a byte that is not printable ASCII"},
      {good + "x\x7f\r\n", "a byte that is not printable ASCII"},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckFrame(c.story), c.reason) << c.story;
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
  options.afterStory = [](uint32_t seed, Character& record) {
    if (seed == 31337 || seed == 31338) record.looks = -1.0;
  };
  const SweepResult result = Sweep(options);
  EXPECT_EQ(result.checked, 40000u);
  EXPECT_EQ(result.failures, 2u);
  EXPECT_EQ(result.firstFailingSeed, 31337u);
  EXPECT_EQ(result.firstReason, "looks is negative");
}

// Failures in chunks that different threads check, the later ones likely
// finished first: the report names the lowest seed, whoever found it.
TEST(Sweep, ReportsTheFirstFailingSeedOfManyChunks) {
  for (const unsigned threads : {2u, 5u}) {
    SweepOptions options;
    options.firstSeed = 0;
    options.count = 120000;
    options.threads = threads;
    options.afterStory = [](uint32_t seed, Character& record) {
      if (seed == 16390 || seed == 70000 || seed == 119999) record.adultAge = 0;
    };
    const SweepResult result = Sweep(options);
    EXPECT_EQ(result.failures, 3u) << threads;
    EXPECT_EQ(result.firstFailingSeed, 16390u) << threads;
    EXPECT_EQ(result.firstReason, "adultAge is below 3");
  }
}

}  // namespace
}  // namespace backstory
