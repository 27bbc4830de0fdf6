/*
 * Seeded stories go through TellCopy and their text to StoryProblems, which must find nothing in a
 * story as told and something in a broken one. The first test takes a long run of seeds as told.
 * The others make one change to a story after asserting that it was accepted unchanged, so a later
 * rejection can only come from the edit.
 */
#include <gtest/gtest.h>

#include <string>

#include "lab/check.h"
#include "support/story_checker.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// Every story of a fixed range of seeds fits the frames, through the same
// core that backstory-lab uses.
TEST(WholeStory, EverySeedOfTheRangeFitsTheFrames) {
  constexpr uint32_t kSeeds = 20000;
  int failures = 0;
  // Five bad seeds end the loop early, since ADD_FAILURE does not stop the test and each failure
  // prints a whole story.
  for (uint32_t seed = 0; seed < kSeeds && failures < 5; ++seed) {
    const std::string story(TellCopy(seed).text);
    const std::vector<std::string> problems = StoryProblems(story);
    if (!problems.empty()) {
      ++failures;
      ADD_FAILURE() << "seed " << seed << ": " << problems.front() << "\n" << story;
    }
  }
}

}  // namespace
}  // namespace backstory

namespace backstory {
namespace {

// The first story of the seed range that has a line starting with `start`.
std::string StoryWithLine(std::string_view start, uint32_t& seedFound) {
  // Seeds are tried upwards, so the lowest match is returned. The CR LF put before `start` keeps a
  // match off the middle of a line, and off the text's very first line.
  for (uint32_t seed = 0; seed < 200000; ++seed) {
    std::string story(TellCopy(seed).text);
    if (story.find(std::string("\r\n") + std::string(start)) != std::string::npos) {
      seedFound = seed;
      return story;
    }
  }
  // No seed matched: the text is empty and seedFound keeps the caller's value.
  return {};
}

// One edit: the first `from` at or after the start of the picked line becomes `to`. It may cut
// into a word, as "s of hard" does to take off just the s. Case counts in lineStart: "When you
// were " and "when you were " pick different lines.
struct Mutation {
  std::string_view lineStart;  // picks the line
  std::string_view from;       // a frame word of that line
  std::string_view to;
};

// One changed frame word per kind of line.
constexpr Mutation kMutations[] = {
    {"You were born to be ", "born", "borne"},
    {"You were born to be ", ", in a world ", ", in the world "},
    {"Your father was ", "and your mother", "and her mother"},
    {"You were their ", "their", "thier"},
    {"Your early life was ", "early", "earlier"},
    {"In your early life, ", "In your", "In yours"},
    {"When you were ", "When you", "Whence you"},
    {"When you were ", "were", "was"},
    {"when you were ", "The experience", "This experience"},
    {"In your youth, you ", "youth", "youths"},
    {"You always knew your future", "decided to become", "decided to be"},
    {"Despite your ", "protesting", "protested"},
    {"After ", "of hard work", "of hard labour"},
    {"After ", "s of hard", " of hard"},
    {"Recently, ", "Recently", "Lately"},
    {"You are now ", "ready to take on", "ready to take over"},
    {"You are of ", "alignment", "alignments"},
    {"Earlier in your life, ", "preferred", "prefered"},
    {"You have ", " eyes, ", " eye, "},
    {"You have ", " hair, and ", " hair and "},
    {"You are considered ", "by others", "by other"},
    {"You are not married", "not married", "not maried"},
    {"You are married, ", "married, ", "married "},
    {"You are considered of average wealth", "gold pieces", "gold coins"},
};

TEST(StoryChecker, RejectsAChangedWordInEveryFrame) {
  for (const Mutation& m : kMutations) {
    uint32_t seed = 0;
    std::string story = StoryWithLine(m.lineStart, seed);
    ASSERT_FALSE(story.empty()) << "no story has a line starting " << m.lineStart;
    ASSERT_TRUE(StoryProblems(story).empty()) << "seed " << seed;
    // The 2 steps over the CR LF, so `line` is the index of the line's first character.
    const std::size_t line = story.find(std::string("\r\n") + std::string(m.lineStart)) + 2;
    const std::size_t at = story.find(m.from, line);
    ASSERT_NE(at, std::string::npos) << m.from;
    // The search for `from` runs on to the end of the text; a hit beyond this line's end would
    // test another frame than the one named.
    ASSERT_LT(at, story.find("\r\n", line)) << m.from << " is not on the line " << m.lineStart;
    story.replace(at, m.from.size(), m.to);
    EXPECT_FALSE(StoryProblems(story).empty()) << "seed " << seed << ": accepted " << m.from << " -> " << m.to << "\n"
                                               << story;
  }
}

TEST(StoryChecker, RejectsBrokenFrames) {
  const std::string story(TellCopy(42).text);
  ASSERT_TRUE(StoryProblems(story).empty());

  std::string noEmptyLine = story;
  // Only the second of the two line ends goes, so the alignment line follows directly on the line
  // before it.
  noEmptyLine.erase(noEmptyLine.find("\r\n\r\nYou are of ") + 2, 2);
  EXPECT_FALSE(StoryProblems(noEmptyLine).empty());

  std::string bareLf = story;
  bareLf.erase(bareLf.find("\r\nYour father"), 1);
  EXPECT_FALSE(StoryProblems(bareLf).empty());

  std::string bareCr = story;
  bareCr.insert(bareCr.find("Your father"), "\r");
  EXPECT_FALSE(StoryProblems(bareCr).empty());

  std::string noFinalLine = story.substr(0, story.size() - 2);
  EXPECT_FALSE(StoryProblems(noFinalLine).empty());

  std::string twoStories = story + story.substr(story.find("You were born"));
  EXPECT_FALSE(StoryProblems(twoStories).empty());

  std::string highByte = story;
  highByte[highByte.find("You were born")] = '\xC3';
  EXPECT_FALSE(StoryProblems(highByte).empty());

  std::string missingLine = story;
  const std::size_t youth = missingLine.find("In your youth");
  // The length runs from the line's start through its CR LF, so the lines around it stay whole and
  // no empty line is left.
  missingLine.erase(youth, missingLine.find("\r\n", youth) + 2 - youth);
  EXPECT_FALSE(StoryProblems(missingLine).empty());
}

}  // namespace
}  // namespace backstory
