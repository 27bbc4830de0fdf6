#include "lab/stats.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "lab/formats.h"
#include "origins/races.h"

namespace backstory {
namespace {

// The categories in the order the report shows them.
constexpr std::string_view kCategories[] = {"sex",       "race",    "world",    "trade",
                                            "alignment", "wealth",  "marriage", "weapon line"};
constexpr std::string_view kNumbers[] = {"age", "height (inches)", "weight (lbs)", "gold"};

// The value below which a share `q` of the stories lie (nearest rank).
int64_t Quantile(const std::map<int64_t, uint64_t>& values, uint64_t total, double q) {
  uint64_t rank = static_cast<uint64_t>(q * static_cast<double>(total - 1));
  for (const auto& [value, count] : values) {
    if (rank < count) return value;
    rank -= count;
  }
  return values.rbegin()->first;
}

// 40 characters for the commonest row of a table.
std::string Bar(uint64_t count, uint64_t most) {
  return std::string(static_cast<std::size_t>(40.0 * static_cast<double>(count) / static_cast<double>(most) + 0.5), '#');
}

}  // namespace

std::string RaceCategory(const Character& record) {
  if (record.isHybrid == 1) return "hybrid";
  const RaceRow& row = PickRow(kRaces, record.race);
  if (row.kind == Kind::kFurry) return "furry";
  if (row.kind == Kind::kDragon) return "dragon";
  return std::string(row.text);
}

void Stats::Add(const Told& told) {
  const Character& c = told.record;
  ++stories_;
  counts["sex"][c.sex == 1 ? "male" : "female"]++;
  counts["race"][RaceCategory(c)]++;
  counts["world"][std::string(told[told.world])]++;
  // A slayer's trade names a race: all slayers count as one trade.
  const std::string_view trade = Bare(told[told.trade]);
  counts["trade"][trade.ends_with("-slayer") ? "slayer" : std::string(trade)]++;
  counts["alignment"][std::string(told[told.alignment])]++;
  counts["wealth"][std::string(told[told.wealth])]++;
  counts["marriage"][told.married ? "married" : "not married"]++;
  counts["weapon line"][c.canWield == 1 ? "present" : "missing"]++;
  int64_t gold = 0;
  const std::string_view goldWords = told[told.gold];
  std::from_chars(goldWords.data(), goldWords.data() + goldWords.size(), gold);
  numbers["age"][c.age]++;
  numbers["height (inches)"][c.heightInches]++;
  numbers["weight (lbs)"][c.weightLbs]++;
  numbers["gold"][gold]++;
}

void Stats::Merge(const Stats& other) {
  stories_ += other.stories_;
  for (const auto& [category, values] : other.counts) {
    for (const auto& [value, count] : values) counts[category][value] += count;
  }
  for (const auto& [name, values] : other.numbers) {
    for (const auto& [value, count] : values) numbers[name][value] += count;
  }
}

std::string Stats::Report() const {
  std::string out;
  char line[512];
  std::snprintf(line, sizeof line, "%llu stories\n", static_cast<unsigned long long>(stories_));
  out += line;
  if (stories_ == 0) return out;
  const double total = static_cast<double>(stories_);
  for (const std::string_view category : kCategories) {
    const auto found = counts.find(std::string(category));
    if (found == counts.end()) continue;
    std::vector<std::pair<std::string, uint64_t>> rows(found->second.begin(), found->second.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::size_t width = category.size();
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::snprintf(line, sizeof line, "\n%-*s %12s %8s\n", static_cast<int>(width),
                  std::string(category).c_str(), "count", "share");
    out += line;
    for (const auto& [value, count] : rows) {
      const double share = static_cast<double>(count) / total;
      std::snprintf(line, sizeof line, "%-*s %12llu %7.3f%% %s\n", static_cast<int>(width), value.c_str(),
                    static_cast<unsigned long long>(count), 100.0 * share, Bar(count, rows.front().second).c_str());
      out += line;
    }
  }
  std::snprintf(line, sizeof line, "\n%-15s %8s %8s %8s %8s %8s\n", "spread", "min", "25%", "median", "75%",
                "max");
  out += line;
  for (const std::string_view name : kNumbers) {
    const auto found = numbers.find(std::string(name));
    if (found == numbers.end()) continue;
    const auto& values = found->second;
    std::snprintf(line, sizeof line, "%-15s %8lld %8lld %8lld %8lld %8lld\n", std::string(name).c_str(),
                  static_cast<long long>(values.begin()->first),
                  static_cast<long long>(Quantile(values, stories_, 0.25)),
                  static_cast<long long>(Quantile(values, stories_, 0.5)),
                  static_cast<long long>(Quantile(values, stories_, 0.75)),
                  static_cast<long long>(values.rbegin()->first));
    out += line;
  }
  return out;
}

}  // namespace backstory
