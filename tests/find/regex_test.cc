// Our automata: memory within the budget on a pattern that needs more DFA
// states than fit, reading stopped at the first match, no backtracking.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "find/literal.h"
#include "find/literal_faults.h"
#include "find/pattern.h"
#include "find/regex.h"

namespace backstory::find {
namespace {

// The heap this test program holds, and the most it held since a mark: the
// memory of a DFA measured, not taken from its own count.
std::atomic<std::size_t> heapLive{0};
std::atomic<std::size_t> heapPeak{0};

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + 16);
  if (block == nullptr) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = heapLive.fetch_add(size) + size;
  std::size_t seen = heapPeak.load();
  while (now > seen && !heapPeak.compare_exchange_weak(seen, now)) {
  }
  return static_cast<char*>(block) + 16;
}

void Release(void* pointer) {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - 16;
  heapLive.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}

}  // namespace
}  // namespace backstory::find

// Every form that a plain delete may free, the nothrow ones too (a library
// may ask for those).
void* operator new(std::size_t size) {
  void* block = backstory::find::Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return backstory::find::Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return backstory::find::Allocate(size); }
void operator delete(void* pointer) noexcept { backstory::find::Release(pointer); }
void operator delete[](void* pointer) noexcept { backstory::find::Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { backstory::find::Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { backstory::find::Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { backstory::find::Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { backstory::find::Release(pointer); }

namespace backstory::find {
namespace {

Regex Compiled(const std::string& source) {
  Pattern pattern;
  EXPECT_EQ(Pattern::Parse(source, pattern), "") << source;
  return Regex(pattern);
}

// 'a' and 'b' at random: after it, a DFA of a[ab]{15}c keeps in its state
// which of the last 16 bytes were an 'a', up to 65536 states.
std::string RandomAb(std::size_t length, uint32_t seed = 7) {
  std::mt19937 random(seed);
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

// What the heap really holds: never more than the budget, never more than
// the DFA counts, and all of it given back.
TEST(Dfa, HoldsNoMoreHeapThanItsBudgetNorThanItCounts) {
  const Regex regex = Compiled("a[ab]{15}c");
  const std::string text = RandomAb(200000);
  constexpr std::size_t kBudget = 64 * 1024;
  const std::size_t base = heapLive.load();
  heapPeak = base;
  {
    Dfa dfa(regex, kBudget);
    EXPECT_FALSE(dfa.Matches(text));
    EXPECT_GT(dfa.stats().flushes, 0u);
    EXPECT_LE(heapLive.load() - base, dfa.stats().bytes);
    EXPECT_LE(heapPeak.load() - base, dfa.stats().peakBytes);
    EXPECT_LE(dfa.stats().peakBytes, kBudget);
  }
  EXPECT_EQ(heapLive.load(), base);
}

// One DFA, whatever its cache holds or has lost, answers every text as a
// new one does, and a text seen before adds no state.
TEST(Dfa, AnswersEveryTextAsANewOneWhateverItsCacheHolds) {
  std::mt19937 random(11);
  std::vector<std::string> texts = {"a cat", "concat", "cat\r\n", "x cat\r\ncat", "cats", "abbba\r\n", "ab ab"};
  const std::string letters = "abct \r\n";
  for (int i = 0; i < 400; ++i) {
    std::string text(1 + random() % 60, 'a');
    for (char& c : text) c = letters[random() % letters.size()];
    texts.push_back(text);
  }
  // Runs of a and b: hundreds of states, so that the cache grows its table.
  for (uint32_t i = 0; i < 100; ++i) texts.push_back(RandomAb(40 + i, i));
  uint64_t flushes = 0;
  for (const char* source :
       {"\\bcat", "^cat", "cat$", "\\Bcat", "a[ab]{6}c", "(?:^|\\b)ab{2,}a$", "\\ba[abt ]{6}\\b", "a[ab]{9}c"}) {
    const Regex regex = Compiled(source);
    Dfa kept(regex), tiny(regex, 1);
    for (const std::string& text : texts) {
      const bool fresh = Dfa(regex).Matches(text);
      EXPECT_EQ(kept.Matches(text), fresh) << source << " on " << testing::PrintToString(text);
      EXPECT_EQ(tiny.Matches(text), fresh) << source << " on " << testing::PrintToString(text);
    }
    flushes += tiny.stats().flushes;
    const std::size_t states = kept.stats().states;
    for (const std::string& text : texts) kept.Matches(text);
    EXPECT_EQ(kept.stats().states, states) << source;
    EXPECT_EQ(kept.stats().flushes, 0u) << source;
  }
  EXPECT_GT(flushes, 10u);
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

// The text that every match holds is looked for sixteen and eight bytes at
// a time: it is found at every place, next to every edge of those.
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

// Where a literal is found, at every place of texts of every length.
TEST(Literal, IsFoundAtTheFirstPlaceItStandsAndNowhereElse) {
  const std::vector<std::string> faults = LiteralFaults();
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults, the first: " << faults.front();
}

// The text looked for first, how far from it a match may reach, and the
// bytes of it looked for: its rarest in a story, alone when that is as rare
// as x, z or q, else with the second rarest.
TEST(Literal, IsTheLongestTextEveryMatchHolds) {
  const struct {
    const char* pattern;
    const char* text;
    std::size_t before, after;
    char rare, second;  // second: 0 when the rarest is looked for alone
  } cases[] = {
      {"a female (dark )?elf", "a female ", 0, 8, 'm', 'f'},
      {"(?:ab|cdef)xyz", "xyz", 4, 0, 'x', 0},
      {"gold pieces\\.$", "gold pieces.", 0, 0, '.', 'p'},
      {"x(?:ab)+y", "ab", 1, kFar, 'b', 'a'},
      {"[0-9]+ lbs\\.", " lbs.", kFar, 0, '.', 'b'},
      {"q.{0,3}uu", "uu", 4, 0, 'u', 'u'},
      {"\\bZQ\\b", "zq", 0, 0, 'q', 0},
      {"zeal", "zeal", 0, 0, 'z', 0},
      {"it's", "it's", 0, 0, '\'', 't'},
      {"a$", "", 0, 0, 0, 0},
      {"elf|dwarf", "", 0, 0, 0, 0},
      {"(?:elf)?x", "", 0, 0, 0, 0},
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
    if (c.second == 0) {
      EXPECT_EQ(literal.second, literal.rare) << c.pattern;
    } else {
      EXPECT_NE(literal.second, literal.rare) << c.pattern;
      EXPECT_EQ(literal.text[literal.second], c.second) << c.pattern;
    }
  }
}

}  // namespace
}  // namespace backstory::find
