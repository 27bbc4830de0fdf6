// The stats, on small inputs where a fault shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lab/stats.h"

namespace backstory {
namespace {

// The nearest rank: the smallest value that a share q of all are at or below.
TEST(Stats, QuartilesAreTheNearestRanks) {
  const std::map<int64_t, uint64_t> four = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
  EXPECT_EQ(Quantile(four, 4, 0.25), 1);
  EXPECT_EQ(Quantile(four, 4, 0.5), 2);
  EXPECT_EQ(Quantile(four, 4, 0.75), 3);
  const std::map<int64_t, uint64_t> six = {{10, 1}, {20, 1}, {30, 1}, {40, 1}, {50, 1}, {60, 1}};
  EXPECT_EQ(Quantile(six, 6, 0.25), 20);
  EXPECT_EQ(Quantile(six, 6, 0.5), 30);
  EXPECT_EQ(Quantile(six, 6, 0.75), 50);
  const std::map<int64_t, uint64_t> one = {{7, 1}};
  EXPECT_EQ(Quantile(one, 1, 0.25), 7);
  const std::map<int64_t, uint64_t> repeated = {{1, 3}, {9, 1}};
  EXPECT_EQ(Quantile(repeated, 4, 0.75), 1);
  EXPECT_EQ(Quantile(repeated, 4, 1.0), 9);
}

TEST(Stats, BarsAreFortyForTheCommonestAndRoundedForTheRest) {
  EXPECT_EQ(Bar(10, 10), std::string(40, '#'));
  EXPECT_EQ(Bar(5, 10), std::string(20, '#'));
  EXPECT_EQ(Bar(1, 80), "#");  // half a # rounds up
  EXPECT_EQ(Bar(1, 81), "");
  EXPECT_EQ(Bar(1, 3), std::string(13, '#'));
}

TEST(Stats, ARowGivesItsCountItsShareInPercentAndItsBar) {
  Stats stats;
  const auto t = std::make_unique<Teller>();
  // Seeds 0, 1, 2 and 6 are three women and a man.
  for (const uint32_t seed : {0u, 1u, 2u, 6u}) stats.Add(TellSeed(*t, seed));
  const std::string report = stats.Report();
  EXPECT_TRUE(report.starts_with("4 stories\n")) << report;
  Stats one;
  one.Add(TellSeed(*t, 6));
  EXPECT_TRUE(one.Report().starts_with("1 story\n")) << one.Report();
  // The value, its count right-aligned in 12, the share in percent, the bar.
  EXPECT_NE(report.find("\nfemale            3  75.000% " + std::string(40, '#') + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\nmale              1  25.000% " + std::string(13, '#') + "\n"), std::string::npos) << report;
}

// A number a story does not tell is in no spread: the spread is of the
// stories that tell it. (Every story tells the numbers of today's facts; a
// fact added may not.)
TEST(Stats, ASpreadIsOfTheStoriesThatTellItsNumber) {
  const Character record{};
  StoryNotes ten, twenty, untold;
  ten.facts[static_cast<int>(Fact::kAge)].number = 10;
  twenty.facts[static_cast<int>(Fact::kAge)].number = 20;
  ten.noted = twenty.noted = FactBit(Fact::kAge);
  Stats stats;
  for (const StoryNotes* notes : {&ten, &untold, &twenty, &untold}) stats.Add(StoryView{"", record, *notes});
  const std::string report = stats.Report();
  // The median of the two that tell it is the first, as the nearest rank.
  EXPECT_NE(report.find("\nage                   10       10       10       20       20\n"), std::string::npos)
      << report;
  EXPECT_EQ(report.find("\ngold "), std::string::npos) << report;
}

}  // namespace
}  // namespace backstory
