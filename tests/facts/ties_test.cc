// The ties between facts, held to the stories.
#include "facts/ties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "facts/choose.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// Whether the story's value of `f` is among `values`.
bool Among(const StoryView& told, Fact f, const TiedValues& values) {
  if (!told.notes.Has(f)) return values.untold;
  if (RowOf(f).kind == FactKind::kWords) {
    return std::find(values.words.begin(), values.words.end(), told.Word(f)) != values.words.end();
  }
  const int64_t n = told.notes[f].number;
  return std::any_of(values.ranges.begin(), values.ranges.end(),
                     [&](const NumberRange& r) { return r.least <= n && n <= r.most; });
}

// Every story of a large range has the values of the two facts of each tie
// in one of its groups: the ties the tables give are ties the stories keep.
TEST(Ties, EveryStoryOfARangeKeepsThem) {
  ASSERT_GT(TieCount(), 0u);
  // Each tie is made for the two facts the choosing layer looks it up by.
  for (std::size_t i = 0; i < TieCount(); ++i) {
    ASSERT_FALSE(TieAt(i).groups.empty()) << RowOf(TieFirst(i)).key << " and " << RowOf(TieSecond(i)).key;
    EXPECT_EQ(TieAt(i).first, TieFirst(i)) << i;
    EXPECT_EQ(TieAt(i).second, TieSecond(i)) << i;
  }
  const auto t = std::make_unique<Teller>();
  for (uint32_t seed = 0; seed < 300000; ++seed) {
    const StoryView told = TellSeed(*t, seed);
    for (std::size_t i = 0; i < TieCount(); ++i) {
      const Tie& tie = TieAt(i);
      const bool kept = std::any_of(tie.groups.begin(), tie.groups.end(), [&](const TiedGroup& g) {
        return Among(told, tie.first, g.first) && Among(told, tie.second, g.second);
      });
      ASSERT_TRUE(kept) << "seed " << seed << ": " << RowOf(tie.first).key << "=" << FactText(told, tie.first)
                        << " and " << RowOf(tie.second).key << "=" << FactText(told, tie.second) << ", " << tie.reason;
    }
  }
}

// No choice a story meets is refused: every fact of a story, asked to be
// what it is, can be met, and the story is chosen by it.
TEST(Ties, NoPossibleChoiceIsRefused) {
  const auto t = std::make_unique<Teller>();
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    const StoryView told = TellSeed(*t, seed);
    Choice choice;
    for (const FactRow& row : Facts()) {
      std::string error;
      const std::string condition = told.notes.Has(row.fact)
                                        ? std::string(row.key) + "=" + FactText(told, row.fact)
                                        : std::string(row.key) + "!=" + std::string(row.values().front());
      ASSERT_TRUE(choice.Add(condition, error)) << condition << ": " << error;
    }
    std::string why;
    ASSERT_TRUE(choice.CanBeMet(why)) << "seed " << seed << ": " << why;
    EXPECT_TRUE(TellCopy(seed, &choice).chosen) << seed;
  }
}

}  // namespace
}  // namespace backstory
