// Range tables: a draw is mapped by inclusive upper bounds to a row.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/teller.h"

namespace backstory {

// A story's words without the space or the article's "n" that join them to
// the sentence: " farmer" and "n archer" give "farmer" and "archer".
constexpr std::string_view BareWords(std::string_view words) {
  if (words.starts_with(' ')) return words.substr(1);
  if (words.starts_with("n ")) return words.substr(2);
  return words;
}

// The width of a table whose last row takes every larger count.
inline constexpr int kUnbounded = INT_MAX;
// The counts below this a table of counts finds its row for at once.
inline constexpr int kCountKeys = 256;

// A table and the width of the draw that reads it: Random(width) picks a row,
// and so does a key from 0 to width - 1. A view is what a section hands on.
template <class Row>
struct TableView {
  int width;
  std::span<const Row> rows;
  const uint8_t* rowOf = nullptr;  // the row of each key below `keys`
  int keys = 0;
};

// A table of N rows read by keys from 0 to kWidth - 1 (a table of counts:
// by any count). Beside its rows it keeps, made while compiling, the row
// of every key (of every count below kCountKeys).
//
// Speed: a draw finds its row at once instead of walking the bounds, which
// also spares the processor a mispredicted branch where the walk stops.
template <class Row, std::size_t N, int kWidth>
struct Table {
  static constexpr int width = kWidth;
  static constexpr int kKeys = kWidth == kUnbounded ? kCountKeys : kWidth;
  std::array<Row, N> rows;
  std::array<uint8_t, kKeys> rowOf;

  constexpr operator TableView<Row>() const { return {width, rows, rowOf.data(), kKeys}; }
  constexpr int FirstOf(std::size_t i) const { return i == 0 ? 0 : rows[i - 1].upTo + 1; }
};

namespace detail {
// Not constexpr: a table that calls it does not compile.
void TableBoundsMustAscendFromZeroToWidthMinusOne();
}  // namespace detail

// Builds a table and checks it while compiling: every bound above the one
// before, none below 0, and the last one width - 1 (kUnbounded for a table
// of counts). So a swapped or mistyped bound does not compile.
template <class Row, int kWidth, std::size_t N>
consteval Table<Row, N, kWidth> MakeTable(const Row (&rows)[N]) {
  static_assert(N < 256, "a row's number must fit the index");
  Table<Row, N, kWidth> table{};
  int before = -1;
  for (std::size_t i = 0; i < N; ++i) {
    if (rows[i].upTo <= before) detail::TableBoundsMustAscendFromZeroToWidthMinusOne();
    before = rows[i].upTo;
    table.rows[i] = rows[i];
  }
  if (before != (kWidth == kUnbounded ? kUnbounded : kWidth - 1))
    detail::TableBoundsMustAscendFromZeroToWidthMinusOne();
  std::size_t row = 0;
  for (int key = 0; key < table.kKeys; ++key) {
    while (key > rows[row].upTo) ++row;
    table.rowOf[static_cast<std::size_t>(key)] = static_cast<uint8_t>(row);
  }
  return table;
}

// The first row whose `upTo` is not below `key`; a key past the last bound
// takes the last row.
template <class Row>
constexpr const Row& PickRow(TableView<Row> table, int key) {
  if (static_cast<unsigned>(key) < static_cast<unsigned>(table.keys)) return table.rows[table.rowOf[key]];
  for (const Row& row : table.rows) {
    if (key <= row.upTo) return row;
  }
  return table.rows.back();
}

template <class Row, std::size_t N, int kWidth>
constexpr const Row& PickRow(const Table<Row, N, kWidth>& table, int key) {
  if (static_cast<unsigned>(key) < static_cast<unsigned>(table.kKeys)) return table.rows[table.rowOf[key]];
  for (const Row& row : table.rows) {
    if (key <= row.upTo) return row;
  }
  return table.rows.back();
}

// One draw of the table's own width.
template <class Row>
const Row& Draw(Teller& t, TableView<Row> table) {
  return PickRow(table, t.Random(table.width));
}

template <class Row, std::size_t N, int kWidth>
const Row& Draw(Teller& t, const Table<Row, N, kWidth>& table) {
  return PickRow(table, t.Random(kWidth));
}

// The first key of the first row that `is` accepts, or -1: derives a code
// that rules elsewhere single out from the row that defines it.
template <class Row, std::size_t N, int kWidth, class Is>
consteval int FirstKeyWhere(const Table<Row, N, kWidth>& table, Is is) {
  for (std::size_t i = 0; i < N; ++i) {
    if (is(table.rows[i])) return table.FirstOf(i);
  }
  return -1;
}

template <class Row, std::size_t N, int kWidth, class Is>
consteval int LastKeyWhere(const Table<Row, N, kWidth>& table, Is is) {
  for (std::size_t i = 0; i < N; ++i) {
    if (is(table.rows[i])) return table.rows[i].upTo;
  }
  return -1;
}

// The distinct words `word(row)` of a table's rows, in row order, without
// the space or the article's "n" that join them to the sentence: what a
// fact of the table can be.
template <class Row, std::size_t N, int kWidth, class Word>
std::vector<std::string_view> WordsOf(const Table<Row, N, kWidth>& table, Word word) {
  std::vector<std::string_view> words;
  for (const Row& row : table.rows) {
    const std::string_view w = BareWords(word(row));
    if (!w.empty() && std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
  }
  return words;
}

// A row of plain words: the commonest table of the story.
struct WordRow {
  int upTo;
  Words phrase;
};

// A row whose words depend on the character's sex.
struct SexWordRow {
  int upTo;
  Words male;
  Words female;
};

// `ifTrue` when `test` holds, else `ifFalse`. Both are made, so neither may
// have effects.
//
// Speed: read from the pair rather than chosen by a branch, for a test a
// draw decided, which the processor cannot foresee.
template <class T>
constexpr T Either(bool test, T ifTrue, T ifFalse) {
  const T both[2] = {ifFalse, ifTrue};
  return both[test];
}

// The character's sex is drawn once a story, and chosen by often.
template <class Words>
constexpr Words BySex(const Teller& t, Words male, Words female) {
  return Either(t.record.sex == 1, male, female);
}

}  // namespace backstory
