// Range tables: a draw is mapped by inclusive upper bounds to a row.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/character.h"

namespace backstory {

// The first row whose `upTo` is not below `roll`; rows ascend by `upTo`.
// A roll past the last bound takes the last row.
template <class Row>
constexpr const Row& PickRow(std::span<const Row> rows, int roll) {
  for (const Row& row : rows) {
    if (roll <= row.upTo) return row;
  }
  return rows.back();
}

template <class Row, std::size_t N>
constexpr const Row& PickRow(const Row (&rows)[N], int roll) {
  return PickRow(std::span<const Row>(rows), roll);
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
