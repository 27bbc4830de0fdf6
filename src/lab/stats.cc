/*
 * Turns told stories into frequency tables and number spreads. Each story raises one count for
 * every titled fact, either a word, yes/no or "none" in the counts or a number in the numbers, and
 * only numbers may be left out. Merging sums two such tallies, so parts of a run can be counted
 * apart and joined in either order with the same totals. The report reads the tallies without
 * changing them, and finds its quartiles by walking the sorted maps.
 */
#include "lab/stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "facts/rows.h"

namespace backstory {

// Walks the values in ascending order, using up the rank count by count. With {1: 2, 5: 8}, a
// total of 10 and q 0.25, ceil(2.5) is 3, so the zero-based rank is 2; the two ones use it up and
// 5 is returned. The map must not be empty.
int64_t Quantile(const std::map<int64_t, uint64_t>& values, uint64_t total, double q) {
  const double wanted = std::ceil(q * static_cast<double>(total));
  // The rank is unsigned, so a wanted place below 1 (q of 0) is taken as the first value instead
  // of wrapping round.
  uint64_t rank = wanted < 1.0 ? 0 : static_cast<uint64_t>(wanted) - 1;
  for (const auto& [value, count] : values) {
    if (rank < count) return value;
    rank -= count;
  }
  return values.rbegin()->first;
}

// A count of 30 against a most of 80 gives 15 marks; 1 against 200 rounds to none. The most must
// be above 0.
std::string Bar(uint64_t count, uint64_t most) {
  return std::string(
      static_cast<std::size_t>(std::lround(40.0 * static_cast<double>(count) / static_cast<double>(most))), '#');
}

void Stats::Add(const StoryView& told) {
  ++stories_;
  for (const FactRow& row : Facts()) {
    if (row.title.empty()) continue;
    const int i = static_cast<int>(row.fact);
    if (row.kind == FactKind::kNumber) {
      // A number the story does not tell is in no spread.
      if (told.notes.Has(row.fact)) numbers[i][told.notes[row.fact].number]++;
    } else if (!told.notes.Has(row.fact)) {
      counts[i]["none"]++;  // a fact the story does not tell, such as the weapon of a dragon
    } else if (row.kind == FactKind::kYesNo) {
      counts[i][told.notes[row.fact].number != 0 ? "yes" : "no"]++;
    } else {
      // The map keeps a view of the word, not a copy, so the word's text must outlive these
      // counts.
      counts[i][told.notes[row.fact].word]++;
    }
  }
}

void Stats::Merge(const Stats& other) {
  stories_ += other.stories_;
  for (int i = 0; i < kFactCount; ++i) {
    for (const auto& [value, count] : other.counts[i]) counts[i][value] += count;
    for (const auto& [value, count] : other.numbers[i]) numbers[i][value] += count;
  }
}

std::string Stats::Report() const {
  std::string out;
  char line[512];
  out += Counted(stories_, "story", "stories") + "\n";
  if (stories_ == 0) return out;
  const double total = static_cast<double>(stories_);
  for (const FactRow& fact : Facts()) {
    const auto& values = counts[static_cast<int>(fact.fact)];
    if (fact.title.empty() || values.empty()) continue;
    std::vector<std::pair<std::string_view, uint64_t>> rows(values.begin(), values.end());
    // Commonest first; the stable sort leaves equal counts in the map's alphabetical order, so the
    // same tallies print the same table.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::size_t width = fact.title.size();
    for (const auto& row : rows) width = std::max(width, row.first.size());
    std::snprintf(line, sizeof line, "\n%-*s %12s %8s\n", static_cast<int>(width), std::string(fact.title).c_str(),
                  "count", "share");
    out += line;
    for (const auto& [value, count] : rows) {
      std::snprintf(line, sizeof line, "%-*s %12llu %7.3f%% %s\n", static_cast<int>(width), std::string(value).c_str(),
                    static_cast<unsigned long long>(count), 100.0 * static_cast<double>(count) / total,
                    Bar(count, rows.front().second).c_str());
      out += line;
    }
  }
  // The spreads' titles in a column as wide as the longest, 15 at least.
  int width = 15;
  for (const FactRow& fact : Facts()) {
    if (!numbers[static_cast<int>(fact.fact)].empty()) width = std::max(width, static_cast<int>(fact.title.size()));
  }
  std::snprintf(line, sizeof line, "\n%-*s %8s %8s %8s %8s %8s\n", width, "spread", "min", "25%", "median", "75%",
                "max");
  out += line;
  for (const FactRow& fact : Facts()) {
    const auto& values = numbers[static_cast<int>(fact.fact)];
    if (fact.title.empty() || values.empty()) continue;
    // The quartiles are taken over the stories that told this number, which can be fewer than all
    // stories.
    uint64_t told = 0;
    for (const auto& [value, count] : values) told += count;
    std::snprintf(line, sizeof line, "%-*s %8lld %8lld %8lld %8lld %8lld\n", width, std::string(fact.title).c_str(),
                  static_cast<long long>(values.begin()->first), static_cast<long long>(Quantile(values, told, 0.25)),
                  static_cast<long long>(Quantile(values, told, 0.5)),
                  static_cast<long long>(Quantile(values, told, 0.75)), static_cast<long long>(values.rbegin()->first));
    out += line;
  }
  return out;
}

}  // namespace backstory
