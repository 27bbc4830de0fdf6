// Our automata: memory within the budget on a pattern that needs more DFA
// states than fit, reading stopped at the first match, no backtracking.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "find/literal.h"
#include "find/pattern.h"
#include "find/regex.h"

namespace backstory::find {
namespace {

Regex Compiled(const std::string& source) {
  Pattern pattern;
  EXPECT_EQ(Pattern::Parse(source, pattern), "") << source;
  return Regex(pattern);
}

// 'a' and 'b' at random: after it, a DFA of a[ab]{15}c keeps in its state
// which of the last 16 bytes were an 'a', up to 65536 states.
std::string RandomAb(std::size_t length) {
  std::mt19937 random(7);
  std::string text(length, 'a');
  for (char& c : text) c = (random() & 1) ? 'a' : 'b';
  return text;
}

TEST(Dfa, StaysWithinItsBudgetByFlushingAndStillAnswersRight) {
  const Regex regex = Compiled("a[ab]{15}c");
  constexpr std::size_t kBudget = 64 * 1024;
  Dfa dfa(regex, kBudget);
  const std::string text = RandomAb(200000);
  EXPECT_FALSE(dfa.Matches(text));
  EXPECT_GT(dfa.stats().flushes, 0u);
  EXPECT_LE(dfa.stats().peakBytes, dfa.stats().budget);
  // It was full: what it counts is what it holds.
  EXPECT_GT(dfa.stats().peakBytes, dfa.stats().budget / 2);
  EXPECT_EQ(dfa.stats().budget, kBudget);
  // The 'a' 16 bytes before the end makes a match of the same text plus c.
  std::string ending = text;
  ending[ending.size() - 16] = 'a';
  EXPECT_TRUE(dfa.Matches(ending + "c"));
  ending[ending.size() - 16] = 'b';
  ending[ending.size() - 17] = 'a';
  EXPECT_FALSE(dfa.Matches(ending.substr(0, ending.size() - 16) + std::string(15, 'b') + "bc"));
  EXPECT_LE(dfa.stats().peakBytes, dfa.stats().budget);
  // A budget too small for a few states is raised to what they need.
  Dfa tiny(regex, 1);
  EXPECT_FALSE(tiny.Matches(text.substr(0, 5000)));
  EXPECT_GT(tiny.stats().budget, 1u);
  EXPECT_LE(tiny.stats().peakBytes, tiny.stats().budget);
}

TEST(Dfa, StopsReadingAtTheFirstMatch) {
  Dfa dfa(Compiled("gold"));
  const std::string text = "xx gold" + std::string(100000, 'y');
  EXPECT_TRUE(dfa.Matches(text));
  // The match is certain once the byte after it is read: the next byte
  // decides assertions such as $ and \b.
  EXPECT_EQ(dfa.stats().read, 8u);
  EXPECT_FALSE(dfa.Matches(std::string(1000, 'y')));
  EXPECT_EQ(dfa.stats().read, 1000u);
  Dfa empty(Compiled("x*"));
  EXPECT_TRUE(empty.Matches(text));
  EXPECT_EQ(empty.stats().read, 1u);
}

// Patterns that take a backtracking engine exponential time are read once.
TEST(Dfa, PatternsThatMakeBacktrackingExplodeTakeOnePass) {
  std::string words;
  for (int i = 0; i < 20000; ++i) words += "aaaa ";
  Dfa nested(Compiled("(\\w+\\s?)+$"));
  EXPECT_FALSE(nested.Matches(words + "!"));
  EXPECT_TRUE(nested.Matches(words + "\r\n"));
  Dfa doubled(Compiled("(a|aa)*b"));
  EXPECT_FALSE(doubled.Matches(std::string(100000, 'a')));
  EXPECT_EQ(doubled.stats().read, 100000u);
}

// The text that every match holds is looked for eight bytes at a time: it
// is found at every place, next to every edge of those eight.
TEST(Dfa, FindsTheTextEveryMatchHoldsAtAnyPlace) {
  Dfa dfa(Compiled("\\bzq"));
  for (std::size_t length = 2; length < 40; ++length) {
    for (std::size_t at = 0; at + 2 <= length; ++at) {
      std::string text(length, 'x');
      text[at] = 'Z';
      text[at + 1] = 'Q';
      EXPECT_EQ(dfa.Matches(text), at == 0) << length << " " << at;
      if (at > 0) text[at - 1] = ' ';
      EXPECT_TRUE(dfa.Matches(text)) << length << " " << at;
      text[at] = 'y';
      EXPECT_FALSE(dfa.Matches(text)) << length << " " << at;
    }
  }
}

// The text looked for first, and how far from it a match may reach.
TEST(Literal, IsTheLongestTextEveryMatchHolds) {
  const struct {
    const char* pattern;
    const char* text;
    std::size_t before, after;
    char rare;
  } cases[] = {
      {"a female (dark )?elf", "a female ", 0, 8, 'm'},
      {"(?:ab|cdef)xyz", "xyz", 4, 0, 'x'},
      {"gold pieces\\.$", "gold pieces.", 0, 0, '.'},
      {"x(?:ab)+y", "ab", 1, kFar, 'b'},
      {"[0-9]+ lbs\\.", " lbs.", kFar, 0, '.'},
      {"q.{0,3}uu", "uu", 4, 0, 'u'},
      {"\\bZQ\\b", "zq", 0, 0, 'q'},
      {"a$", "", 0, 0, 0},
      {"elf|dwarf", "", 0, 0, 0},
      {"(?:elf)?x", "", 0, 0, 0},
  };
  for (const auto& c : cases) {
    Pattern pattern;
    ASSERT_EQ(Pattern::Parse(c.pattern, pattern), "");
    const Literal literal = RequiredLiteral(pattern);
    EXPECT_EQ(literal.text, c.text) << c.pattern;
    if (literal.text.empty()) continue;
    EXPECT_EQ(literal.before, c.before) << c.pattern;
    EXPECT_EQ(literal.after, c.after) << c.pattern;
    EXPECT_EQ(literal.text[literal.rare], c.rare) << c.pattern;
  }
}

}  // namespace
}  // namespace backstory::find
