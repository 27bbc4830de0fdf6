// Our automata against Hyperscan with the dialect's translation, on real
// stories: a table of patterns that uses every construct, and patterns made
// at random from a small grammar. And CanMatch against what the stories
// hold.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "find/pattern.h"
#include "find/set.h"
#include "lab/match.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory::find {
namespace {

// The story of a seed after its banner, as the lab's search reads it.
std::string StoryOf(uint32_t seed) { return TellCopy(seed).text.substr(BannerText().size()); }

const std::vector<std::string>& Stories() {
  static const std::vector<std::string> stories = [] {
    std::vector<std::string> all;
    for (uint32_t seed = 0; seed < 3000; ++seed) all.push_back(StoryOf(seed));
    return all;
  }();
  return stories;
}

struct Counts {
  std::size_t matched = 0;
  std::size_t disagreements = 0;
};

// How many stories match, and on how many the engines disagree (the first
// few named in the failure).
Counts Compare(const std::string& source) {
  Counts counts;
  PatternSet set;
  const std::string error = set.Parse({source}, {});
  EXPECT_EQ(error, "") << source;
  if (!error.empty()) return counts;
  std::string compileError;
  const auto hyperscan = Matcher::Compile(set, compileError);
  EXPECT_NE(hyperscan, nullptr) << source << ": " << compileError;
  if (hyperscan == nullptr) return counts;
  const auto scratch = hyperscan->NewScratch();
  SetSearch ours(set);
  for (std::size_t i = 0; i < Stories().size(); ++i) {
    const bool mine = ours.Matches(Stories()[i]);
    const Matcher::Verdict theirs = hyperscan->Matches(Stories()[i], *scratch);
    EXPECT_NE(theirs, Matcher::Verdict::kFailed) << scratch->failure;
    counts.matched += mine;
    if (mine != (theirs == Matcher::Verdict::kYes)) {
      if (++counts.disagreements <= 3) ADD_FAILURE() << source << " on seed " << i << ": ours " << mine;
    }
  }
  return counts;
}

class Differential : public testing::Test {
 protected:
  void SetUp() override {
    if (Matcher::Engine() != "Hyperscan") GTEST_SKIP() << "this lab is built without Hyperscan";
  }
};

TEST_F(Differential, EveryConstructAgreesWithHyperscanOnThousandsOfStories) {
  const char* const patterns[] = {
      "gold pieces\\.$",
      "\\.$\\r\\n\\r\\nYou are",
      "^You are married",
      "^you are now \\d{3}",
      "a female (dark )?elf",
      "(?:chaotic|lawful) (good|evil)",
      "born to be \\w+ \\w+, a (fe)?male \\w+ \\w+,",
      "\\b[A-Z][a-z]{10,}\\b",
      "\\Bel",
      "\\bel",
      "\\d{3,}",
      "\\b\\d years old",
      "[^a-z ,.'\\r\\n\\d]",
      "[aeiou]{3}",
      "\\s[a-z]{12,}\\s",
      "\\S+\\s+\\S+",
      "\\W{3}",
      "\\D\\d\\D",
      "5'\\d+''",
      "[0-9]+ lbs\\.",
      "(\\w+ ){6}and",
      "x.*z",
      "q.{0,3}u",
      "(?:ab|ba)+c",
      "(?:ab|ba){2,}",
      "o{2}",
      "ee+?",
      "(?:st)??rong",
      "\\x2c \\x61 \\x68",
      "\\-",
      "\\/",
      "hybrid\\.?$",
      "sisters?\\.$",
      "^You\\b.*\\bnot married\\.$",
      "^\\r\\n",
      "\\n\\r",
      "\\r\\n$\\r\\n",
      "(?:^|, )and were",
      "innumerable (sons|daughters)",
      "[^\\s\\S]|wealth",
      "\\b\\B",
      "é|elf",
  };
  std::size_t sometimes = 0;
  for (const char* pattern : patterns) {
    const Counts counts = Compare(pattern);
    EXPECT_EQ(counts.disagreements, 0u) << pattern;
    sometimes += counts.matched > 0 && counts.matched < Stories().size();
  }
  // A comparison says little where every story or none matches.
  EXPECT_GE(sometimes, std::size(patterns) / 2);
}

// Random patterns of the dialect, each made from a piece of a real story,
// written with classes, repeats, groups, alternatives and anchors, and
// changed a little: so that some stories match it and most do not.
class Grammar {
 public:
  explicit Grammar(uint32_t seed) : random_(seed) {}

  std::string Pattern() {
    std::string p = Piece();
    if (Pick(5) == 0) p = "(?:" + p + ")|" + Piece();
    return p;
  }

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  static bool Word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

  std::string Piece() {
    const std::string& story = Stories()[static_cast<std::size_t>(Pick(static_cast<int>(Stories().size())))];
    const std::size_t begin = static_cast<std::size_t>(Pick(static_cast<int>(story.size() - 20)));
    const std::size_t length = 2 + static_cast<std::size_t>(Pick(12));
    const std::size_t lineStart = story.rfind('\n', begin == 0 ? 0 : begin - 1);
    const bool atLineStart = begin == 0 || (lineStart != std::string::npos && lineStart == begin - 1);
    std::string p;
    if (atLineStart && Pick(2) == 0) p += "^";
    if (!atLineStart && Word(story[begin]) != Word(story[begin - 1]) && Pick(3) == 0) p += "\\b";
    for (std::size_t i = begin; i < begin + length; ++i) {
      if (story[i] == '\r' && Pick(2) == 0) p += "$";
      p += Item(story[i]);
    }
    const char after = story[begin + length];
    if (after == '\r' && Pick(2) == 0) p += "$";
    if (Word(after) == Word(story[begin + length - 1]) && Pick(6) == 0) p += "\\B";
    return p;
  }

  static std::string Literal(char c) {
    if (c == '\r') return "\\r";
    if (c == '\n') return "\\n";
    if (c == '.' || c == '/' || c == '-') return std::string("\\") + c;
    return std::string(1, c);
  }

  std::string Item(char c) {
    static const char* const kRepeats[] = {"?", "+", "*", "{1,2}", "{0,3}", "+?", "{1}", "??"};
    std::string item = Literal(c);
    switch (Pick(16)) {
      case 0:
        if (c != '\r' && c != '\n') item = ".";
        break;
      case 1:
        item = Word(c) ? (std::isdigit(static_cast<unsigned char>(c)) ? "\\d" : "\\w") : (c == ' ' ? "\\s" : "\\W");
        break;
      case 2: item = "[" + Literal(c) + "aeiu]"; break;
      case 3: item = "[^" + std::string(1, static_cast<char>('a' + Pick(26))) + "x-z]"; break;
      case 4: item = "(?:" + Literal(c) + "|" + (Pick(2) ? "ing" : "\\x65") + ")"; break;
      case 5: item = "(" + item + ")" + kRepeats[Pick(8)]; break;
      case 6: item += kRepeats[Pick(8)]; break;
      case 7: {
        // The piece changed: fewer stories match, or none can.
        static const char* const kChanges[] = {"", "e", "~?", "(?:~|\\x7e)"};
        item = kChanges[Pick(4)];
      } break;
      default: break;
    }
    return item;
  }

  std::mt19937 random_;
};

TEST_F(Differential, RandomPatternsAgreeWithHyperscan) {
  Grammar grammar(2026);
  int made = 0, refused = 0, sometimes = 0, impossible = 0;
  for (int i = 0; i < 300; ++i) {
    const std::string pattern = grammar.Pattern();
    Pattern parsed;
    if (!Pattern::Parse(pattern, parsed).empty()) {
      ++refused;  // a $ in the middle, most likely
      continue;
    }
    ++made;
    const Counts counts = Compare(pattern);
    EXPECT_EQ(counts.disagreements, 0u) << pattern;
    sometimes += counts.matched > 0 && counts.matched < Stories().size();
    // Soundness: when CanMatch says no story can match, none does.
    if (!CanMatch(parsed, StoryAlphabet())) {
      EXPECT_EQ(counts.matched, 0u) << pattern;
      ++impossible;
    }
  }
  EXPECT_GE(made, 250) << refused << " refused";
  EXPECT_GE(sometimes, made / 4);
  EXPECT_GE(impossible, 10);
}

// Whenever CanMatch says no story can match, none of 200,000 does; and the
// patterns it lets through can indeed match.
TEST_F(Differential, CanMatchIsSoundOnTheStories) {
  const char* const patterns[] = {"[~a]", "~", "é", "a|~", "~?x", "a{0}~?", "x[^\\s\\S]", "elf\\t", "(?:\\x00|e)l"};
  std::vector<std::unique_ptr<Matcher>> matchers;
  std::vector<std::unique_ptr<Matcher::Scratch>> scratches;
  std::vector<bool> possible;
  for (const char* source : patterns) {
    PatternSet set;
    ASSERT_EQ(set.Parse({source}, {}), "") << source;
    std::string error;
    matchers.push_back(Matcher::Compile(set, error));
    ASSERT_NE(matchers.back(), nullptr) << error;
    scratches.push_back(matchers.back()->NewScratch());
    possible.push_back(set.FirstImpossible(StoryAlphabet()) < 0);
  }
  std::vector<uint64_t> matched(std::size(patterns), 0);
  for (uint32_t seed = 0; seed < 200000; ++seed) {
    const std::string story = TellCopy(seed).text.substr(BannerText().size());
    for (std::size_t i = 0; i < matchers.size(); ++i) {
      matched[i] += matchers[i]->Matches(story, *scratches[i]) == Matcher::Verdict::kYes;
    }
  }
  for (std::size_t i = 0; i < matchers.size(); ++i) {
    if (possible[i]) {
      EXPECT_GT(matched[i], 0u) << patterns[i] << " was let through";
    } else {
      EXPECT_EQ(matched[i], 0u) << patterns[i];
    }
  }
}

}  // namespace
}  // namespace backstory::find
