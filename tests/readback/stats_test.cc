// --stats over a run of seeds gives the counts and the spreads of the facts
// that the story reader reads from the same stories' text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "readback/readback.h"

namespace backstory {
namespace {

struct StatsReport {
  std::string heading;
  std::map<std::string, std::map<std::string, int64_t>> tables;  // table, value: count
  std::map<std::string, std::vector<int64_t>> spreads;           // min, quartiles, max
  std::vector<std::string> problems;
};

// The lab's report as a person reads it: a heading, tables of a value, its
// count, its share and a bar, and the spreads.
StatsReport Parse(const std::string& out, int64_t total) {
  StatsReport report;
  std::istringstream in(out);
  std::getline(in, report.heading);
  const std::regex row("(.+?) +([0-9]+) +([0-9]+\\.[0-9]{3})% ?(#*)");
  const std::regex spread("(.+?)((?: +-?[0-9]+){5})");
  std::string title;
  bool spreads = false;
  int64_t most = -1;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (line.empty()) {
      title.clear();
      continue;
    }
    if (title.empty()) {
      title = line.substr(0, line.find("  "));
      spreads = title == "spread";
      if (!spreads && report.tables.contains(title)) report.problems.push_back("the table " + title + " twice");
      if (!spreads) report.tables[title];
      most = -1;
      continue;
    }
    if (spreads && std::regex_match(line, m, spread)) {
      std::istringstream numbers(m[2].str());
      for (int64_t n; numbers >> n;) report.spreads[m[1]].push_back(n);
    } else if (!spreads && std::regex_match(line, m, row)) {
      const int64_t count = std::stoll(m[2]);
      report.tables[title][m[1]] = count;
      // The share in per cent, and the bar: 40 for the first, the commonest.
      if (std::abs(std::stod(m[3]) - 100.0 * static_cast<double>(count) / static_cast<double>(total)) > 0.0005 + 1e-9) {
        report.problems.push_back(title + ": the share of " + line);
      }
      if (most < 0 && m[4].length() != 40) report.problems.push_back(title + ": the commonest's bar in " + line);
      if (most >= 0 && count > most) report.problems.push_back(title + ": out of order at " + line);
      most = count;
    } else {
      report.problems.push_back("a line of no table: " + line);
    }
  }
  return report;
}

// The nearest rank: the least value that a share k/4 of all are at or below.
std::vector<int64_t> Spread(std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  std::vector<int64_t> spread = {values.front()};
  for (std::size_t k = 1; k <= 3; ++k) spread.push_back(values[std::max<std::size_t>(1, (k * n + 3) / 4) - 1]);
  spread.push_back(values.back());
  return spread;
}

void ExpectStatsOfTheText(SeedRun run) {
  const std::vector<ReadStory> stories = ReadRun(run);
  ASSERT_EQ(stories.size(), run.count);
  std::map<std::string, std::map<std::string, int64_t>> tables;
  std::map<std::string, std::vector<int64_t>> values;
  for (const ReadStory& s : stories) {
    const ToldCharacter& t = s.told;
    ++tables["sex"][t.sex];
    ++tables["race"][t.race];
    ++tables["world"][t.world];
    ++tables["father's trade"][t.father.trade];
    ++tables["mother's trade"][t.mother.trade];
    ++tables["trade"][t.trade];
    ++tables["alignment"][t.alignment];
    ++tables["weapon"][t.weapon.empty() ? "none" : t.weapon];
    ++tables["married"][t.married ? "yes" : "no"];
    ++tables["wealth"][t.wealth];
    values["age"].push_back(t.age);
    values["height (inches)"].push_back(t.heightInches);
    values["weight (lbs)"].push_back(t.weightLbs);
    values["gold"].push_back(t.gold);
  }
  const StatsReport report = Parse(
      Lab({"--stats", "--seed", std::to_string(run.first), "--count", std::to_string(run.count), "--threads", "3"}),
      run.count);
  EXPECT_EQ(report.heading, run.count == 1 ? "1 story" : std::to_string(run.count) + " stories");
  EXPECT_EQ(report.problems, std::vector<std::string>{});
  // The same tables, none empty and none besides, and the same counts.
  EXPECT_EQ(report.tables, tables);
  std::map<std::string, std::vector<int64_t>> spreads;
  for (const auto& [name, all] : values) spreads[name] = Spread(all);
  EXPECT_EQ(report.spreads, spreads);
}

TEST(ReadBack, StatsCountWhatTheTextsTellFromTheFirstSeed) { ExpectStatsOfTheText({0, 60000}); }
TEST(ReadBack, StatsCountWhatTheTextsTellUpToTheLastSeed) { ExpectStatsOfTheText({4294907296u, 60000}); }

// Quartiles on a few values, where an off-by-one shows.
TEST(ReadBack, StatsOfAFewStoriesHaveTheirNearestRanks) {
  for (const uint32_t count : {1u, 2u, 3u, 5u}) ExpectStatsOfTheText({77, count});
}

}  // namespace
}  // namespace backstory
