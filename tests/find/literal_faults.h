// Where the text every match holds is found, tried at every place of texts
// of every length up to a few times the sixteen and the eight bytes looked
// at at once: at the first place it stands, case ignored, and only there; a
// place where its two rarest bytes stand but another byte is wrong is passed
// over, and so is every place before `from`. Shared by the native tests and
// the WebAssembly build's check, since each compiles its own way of looking
// sixteen bytes at once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "find/literal.h"
#include "find/pattern.h"

namespace backstory::find {

// The letters upper case, each or every other one.
inline std::string Cased(std::string text, bool everyOther) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((!everyOther || i % 2 == 0) && text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
  }
  return text;
}

// What went wrong for the literal of `source`, a pattern of eight bytes whose
// two rarest are its first two and whose fourth is neither, a line each.
inline void LiteralFaults(const char* source, std::vector<std::string>& faults) {
  Pattern pattern;
  if (!Pattern::Parse(source, pattern).empty()) {
    faults.push_back(std::string(source) + " does not parse");
    return;
  }
  const Literal literal = RequiredLiteral(pattern);
  if (literal.text != source || literal.text.size() != 8 || literal.rare > 1 || literal.second > 1) {
    faults.push_back(std::string("the literal of ") + source + " is not its text, its rarest bytes first");
    return;
  }
  const std::size_t k = literal.text.size();
  constexpr auto npos = std::string_view::npos;
  const auto expect = [&](std::string_view text, std::size_t from, std::size_t wanted, const char* what) {
    const std::size_t found = FindLiteral(literal, text, from);
    if (found != wanted) {
      faults.push_back(std::string(source) + ", " + what + ": in \"" + std::string(text) + "\" from " +
                       std::to_string(from) + ", found " + (found == npos ? "nothing" : std::to_string(found)));
    }
  };
  const std::string upper = Cased(literal.text, false);
  const std::string mixed = Cased(literal.text, true);
  // The same rarest bytes where they stand, another byte (the fourth) wrong.
  std::string nearly = literal.text;
  nearly[3] = 'x';
  for (std::size_t length = k; length < 60; ++length) {
    for (std::size_t at = 0; at + k <= length; ++at) {
      std::string text(length, '.');
      text.replace(at, k, nearly);
      expect(text, 0, npos, "a place with a byte wrong");
      if (at + 2 * k <= length) {
        text.replace(at + k, k, mixed);
        expect(text, 0, at + k, "the place after one with a byte wrong");
        expect(text, at + k + 1, npos, "a place before from");
      }
      text.replace(at, k, upper);
      // Its two rarest bytes as they would stand seven places before it:
      // both marked among the same eight.
      if (at >= 7) {
        std::string marked = text;
        marked[at - 7 + literal.rare] = literal.text[literal.rare];
        marked[at - 7 + literal.second] = literal.text[literal.second];
        expect(marked, 0, at, "the place after its rarest bytes");
      }
      expect(text, 0, at, "the first place");
      expect(text, at, at, "the place at from");
      if (at + 2 * k > length) expect(text, at + 1, npos, "a place before from");
    }
  }
  // Any one byte wrong, wherever it stands.
  for (std::size_t wrong = 0; wrong < k; ++wrong) {
    for (std::size_t length = k; length < 30; ++length) {
      std::string text(length, '.');
      text.replace(length - k, k, literal.text);
      text[length - k + wrong] = 'x';
      expect(text, 0, npos, "a byte wrong");
    }
  }
  // All but its last byte at the end of a text with nothing after it, not
  // even a NUL: no byte past the end is read (AddressSanitizer sees one).
  for (std::size_t length = k; length < 60; ++length) {
    const auto bytes = std::make_unique<char[]>(length);
    std::fill_n(bytes.get(), length, '.');
    std::copy_n(literal.text.data(), k - 1, bytes.get() + length - (k - 1));
    expect(std::string_view(bytes.get(), length), 0, npos, "a text that ends before the literal does");
  }
  expect(literal.text.substr(0, k - 1), 0, npos, "a text too short");
  expect(literal.text, 1, npos, "from past the only place");
  expect(literal.text, k + 1, npos, "from past the end");
}

// Every case, for a literal whose rarest byte is looked for alone (q) and
// one whose two rarest are looked for together (g and b).
inline std::vector<std::string> LiteralFaults() {
  std::vector<std::string> faults;
  LiteralFaults("qz dwarf", faults);
  LiteralFaults("bg dwarf", faults);
  return faults;
}

}  // namespace backstory::find
