// A piece of text that every match of a pattern contains, and how far from
// it a match may begin and end: the matcher looks for it first, so that the
// automaton reads only the few bytes around it, and not at all in a text
// that lacks it.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "find/pattern.h"

namespace backstory::find {

// A distance too long to help: the part of the pattern has an unbounded
// repeat. A quarter of the range, so that sums of two stay exact (size_t
// has 32 bits in WebAssembly).
inline constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max() / 4;

struct Literal {
  std::string text;        // lower case; empty: the pattern has none
  std::size_t before = 0;  // the most bytes a match may have before it (kFar: any)
  std::size_t after = 0;   // and after it
  std::size_t rare = 0;    // the index of its rarest byte in a story, looked for first
  std::size_t second = 0;  // and of the rarest at another index, looked for with it;
                           // `rare` itself when that byte is rare enough alone
};

// The longest such piece (of at least two bytes), or an empty one.
Literal RequiredLiteral(const Pattern& pattern);

// Where `literal` next occurs in `text` at or after `from`, case ignored;
// npos if it does not.
std::size_t FindLiteral(const Literal& literal, std::string_view text, std::size_t from);

}  // namespace backstory::find
