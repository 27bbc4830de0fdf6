// Range tables: a draw is mapped by inclusive upper bounds to a row.
#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <span>
#include <string_view>

#include "core/character.h"
#include "core/random.h"

namespace backstory {

// The width of a table whose last row takes every larger count.
inline constexpr int kUnbounded = INT_MAX;

// A table and the width of the draw that reads it: Random(width) picks a row,
// and so does a key from 0 to width - 1. A view is what a section hands on.
template <class Row>
struct TableView {
  int width;
  std::span<const Row> rows;
};

template <class Row, std::size_t N>
struct Table {
  int width;
  std::array<Row, N> rows;

  constexpr operator TableView<Row>() const { return {width, rows}; }
  constexpr int FirstOf(std::size_t i) const { return i == 0 ? 0 : rows[i - 1].upTo + 1; }
};

namespace detail {
// Not constexpr: a table that calls it does not compile.
void TableBoundsMustAscendFromZeroToWidthMinusOne();
}  // namespace detail

// Builds a table and checks it while compiling: every bound above the one
// before, none below 0, and the last one width - 1 (kUnbounded for a table
// of counts). So a swapped or mistyped bound does not compile.
template <class Row, std::size_t N>
consteval Table<Row, N> MakeTable(int width, const Row (&rows)[N]) {
  Table<Row, N> table{width, {}};
  int before = -1;
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].upTo <= before) detail::TableBoundsMustAscendFromZeroToWidthMinusOne();
    before = rows[i].upTo;
    table.rows[i] = rows[i];
  }
  if (before != (width == kUnbounded ? kUnbounded : width - 1))
    detail::TableBoundsMustAscendFromZeroToWidthMinusOne();
  return table;
}

// The first row whose `upTo` is not below `key`; a key past the last bound
// takes the last row.
template <class Row>
constexpr const Row& PickRow(TableView<Row> table, int key) {
  for (const Row& row : table.rows) {
    if (key <= row.upTo) return row;
  }
  return table.rows.back();
}

template <class Row, std::size_t N>
constexpr const Row& PickRow(const Table<Row, N>& table, int key) {
  return PickRow(TableView<Row>(table), key);
}

// One draw of the table's own width.
template <class Row>
const Row& Draw(TableView<Row> table) {
  return PickRow(table, Random(table.width));
}

template <class Row, std::size_t N>
const Row& Draw(const Table<Row, N>& table) {
  return Draw(TableView<Row>(table));
}

// Whether every bound of `part` is a bound of `whole`: `part` never splits a
// row of `whole` (for example one race into two).
template <class A, std::size_t N, class B, std::size_t M>
consteval bool FollowsRows(const Table<A, N>& part, const Table<B, M>& whole) {
  for (const A& row : part.rows) {
    bool found = false;
    for (const B& other : whole.rows) found = found || other.upTo == row.upTo;
    if (!found) return false;
  }
  return true;
}

// The first key of the first row that `is` accepts, or -1: derives a code
// that rules elsewhere single out from the row that defines it.
template <class Row, std::size_t N, class Is>
consteval int FirstKeyWhere(const Table<Row, N>& table, Is is) {
  for (std::size_t i = 0; i < N; ++i) {
    if (is(table.rows[i])) return table.FirstOf(i);
  }
  return -1;
}

template <class Row, std::size_t N, class Is>
consteval int LastKeyWhere(const Table<Row, N>& table, Is is) {
  for (std::size_t i = 0; i < N; ++i) {
    if (is(table.rows[i])) return table.rows[i].upTo;
  }
  return -1;
}

// A row of plain words: the commonest table of the story.
struct WordRow {
  int upTo;
  std::string_view phrase;
};

// A row whose words depend on the character's sex.
struct SexWordRow {
  int upTo;
  std::string_view male;
  std::string_view female;
};

inline std::string_view BySex(std::string_view male, std::string_view female) {
  return character.sex == 1 ? male : female;
}

}  // namespace backstory
