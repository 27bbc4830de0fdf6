#include "core/table.h"

#include <gtest/gtest.h>

namespace backstory {
namespace {

struct Row {
  int upTo;
  int value;
};

// A table of counts whose bounds reach past the counts it finds at once,
// and a table of a draw's range.
constexpr auto kCounts = MakeTable<Row, kUnbounded>({{0, 0}, {3, 1}, {200, 2}, {300, 3}, {kUnbounded, 4}});
constexpr auto kRanges = MakeTable<Row, 10>({{1, 0}, {5, 1}, {9, 2}});

// The row its bounds give a key: the first whose bound is not below it, the
// last past every bound.
template <class Table>
const Row& ByTheBounds(const Table& table, int key) {
  for (const Row& row : table.rows) {
    if (key <= row.upTo) return row;
  }
  return table.rows.back();
}

// What a table finds at once, and what its view finds, is the row its
// bounds give, for every key around each bound and past the last.
TEST(Table, AKeyFindsTheRowItsBoundsGive) {
  for (int key = -5; key <= 2 * kCountKeys; ++key) {
    EXPECT_EQ(&PickRow(kCounts, key), &ByTheBounds(kCounts, key)) << key;
    EXPECT_EQ(&PickRow(TableView<Row>(kCounts), key), &ByTheBounds(kCounts, key)) << key;
  }
  for (int key = -5; key <= 15; ++key) {
    EXPECT_EQ(&PickRow(kRanges, key), &ByTheBounds(kRanges, key)) << key;
    EXPECT_EQ(&PickRow(TableView<Row>(kRanges), key), &ByTheBounds(kRanges, key)) << key;
  }
  EXPECT_EQ(PickRow(kCounts, kUnbounded).value, 4);
  EXPECT_EQ(PickRow(kCounts, 256).value, 3);
}

}  // namespace
}  // namespace backstory
