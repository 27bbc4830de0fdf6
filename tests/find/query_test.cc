// The page's find field, and the lab's set of patterns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "find/query.h"
#include "find/set.h"

namespace backstory::find {
namespace {

// Places outside an expression count from the start of the field, leading spaces included: in "
// /elf" the slash is at character 3. They count characters, so the é before the third phrase moves
// its quote by one, to 11. Inside an expression they count from after the opening slash, which
// makes the group in /(elf/ open at character 1.
TEST(Query, RefusesWhatCannotBeLookedForAndSaysWhy) {
  const struct {
    std::string query;
    const char* says;
  } cases[] = {
      {"", "Type what the story must say"},
      {" \t\r\n ", "Type what the story must say"},
      {"\"\" \"\"", "Type what the story must say"},
      {std::string(1001, 'a'), "That is too long to look for: 1000 characters at the most."},
      {"\"gold pieces", "The quote at character 1 is never closed"},
      {"elf \"gold pieces", "The quote at character 5 is never closed"},
      {"\"elf\" \"é\" \"x", "The quote at character 11 is never closed"},
      {"/elf/g", "The flag g does not work here: only i may follow the closing /"},
      {"/elf/y", "The flag y does not work here"},
      {"/elf/ii", "The flag i is given twice."},
      {"/elf/ x", "Only the flag i may follow the closing / of a regular expression."},
      {"  /elf", "The regular expression at character 3 is never closed: end it with /."},
      {"/(elf/", "That regular expression does not work: the group opened at character 1 is never closed."},
      {"//", "That regular expression does not work: the pattern is empty."},
      {"/a(?=b)/", "lookahead (?= at character 2 is not supported"},
  };
  for (const auto& c : cases) {
    Query query;
    const std::string error = Query::Parse(c.query, query);
    EXPECT_NE(error.find(c.says), std::string::npos) << c.query.substr(0, 40) << " said: " << error;
    // A refused query must match nothing, even for a caller that goes on to use it.
    EXPECT_FALSE(query.Matches("anything at all"));
  }
  // Spaces at the ends do not count toward the limit: this query has 1,004 characters, 1,000
  // without them.
  Query longest;
  EXPECT_EQ(Query::Parse("  " + std::string(1000, 'a') + "  ", longest), "");
}

// Terms must all be found, in whatever order. A phrase sees the line break after "dwarf." as
// exactly one space, so it fails with two spaces or none. An expression sees the lines themselves:
// /^you own/ matches at the second line, and /tohu.$/ fails because its dot takes the comma and
// the line goes on.
TEST(Query, WordsPhrasesAndExpressionsMatchWithCaseIgnored) {
  const std::string story = "You were born to be Zemerasi Tohu, a male dwarf.\r\nYou own 3 gold pieces.\r\n\r\n";
  const struct {
    const char* query;
    bool matches;
  } cases[] = {
      {"zemerasi", true},  // the story's Z folded
      {"ZEMERASI", true},
      {"qemerasi", false},
      {"dwarf zemerasi", true},
      {"dwarf elf", false},
      {"\"gold pieces.\"", true},
      {"\"pieces gold\"", false},
      // A phrase as the story is shown, its lines joined by spaces.
      {"\"a male dwarf. You own 3\"", true},
      {"\"DWARF. YOU\"", true},
      {"\"dwarf.  You\"", false},
      {"\"dwarf.You\"", false},
      {"\"Tohu, a male dwarf. You\" zemerasi", true},
      {"  dwarf   \"a male\" ", true},
      {"dwarf\"a male\"", true},
      {"/gold pieces\\.$/", true},
      {"/gold pieces\\.$/i", true},
      {"/^you own/", true},
      {"/^zemerasi/", false},
      {"/tohu.$/", false},
      {"/\\bdwarf\\b/", true},
      {"/a\\/b/", false},
  };
  for (const auto& c : cases) {
    Query query;
    ASSERT_EQ(Query::Parse(c.query, query), "") << c.query;
    EXPECT_EQ(query.Matches(story), c.matches) << c.query;
  }
  Query phrase;
  // A phrase loses its quotes but keeps the two spaces inside it, and the terms stay in the order
  // they were typed.
  ASSERT_EQ(Query::Parse("elf \"gold  pieces\" x", phrase), "");
  EXPECT_EQ(phrase.terms(), (std::vector<std::string>{"elf", "gold  pieces", "x"}));
  EXPECT_FALSE(phrase.expression());
}

// One impossible term is enough to rule out the query, as in elf ~, while /~|x/ needs only one of
// its alternatives.
TEST(Query, CanMatchNeedsEveryTermPossible) {
  const struct {
    const char* query;
    bool can;
  } cases[] = {{"elf", true}, {"~", false}, {"elf ~", false}, {"\"a ~\"", false}, {"/[~a]/", true}, {"/~|x/", true}};
  for (const auto& c : cases) {
    Query query;
    ASSERT_EQ(Query::Parse(c.query, query), "") << c.query;
    EXPECT_EQ(query.CanMatch(StoryAlphabet()), c.can) << c.query;
  }
}

TEST(PatternSet, HoldsAtMost64OfEachKindAndNamesTheBadPattern) {
  // One pattern over the limit, and below it exactly the limit. Each kind is counted for itself,
  // so 64 wanted and 64 excluded together are accepted.
  const std::vector<std::string> many(PatternSet::kMaxEach + 1, "elf");
  const std::vector<std::string> most(PatternSet::kMaxEach, "elf");
  PatternSet set;
  EXPECT_EQ(set.Parse(many, {}), "at most 64 patterns of each kind: 65 --match and 0 --not given");
  EXPECT_NE(set.Parse({"elf"}, many).find("at most 64 patterns of each kind"), std::string::npos);
  EXPECT_EQ(set.Parse(most, most), "");
  EXPECT_EQ(set.Parse({"elf", "a{2,1}"}, {}),
            "invalid pattern --match 'a{2,1}': the repeat count at character 2 has its minimum above its maximum");
  // The first 25 characters end just after (? in the quoted pattern, so this checks that the
  // exclusion is blamed, not the reason given.
  EXPECT_EQ(set.Parse({"elf"}, {"(?i)x"}).substr(0, 25), "invalid pattern --not '(?");
}

TEST(PatternSet, MatchesEveryWantedAndNoExcludedPattern) {
  PatternSet set;
  ASSERT_EQ(set.Parse({"dwarf", "gold"}, {"elf", "silver"}), "");
  SetSearch search(set);
  EXPECT_TRUE(search.Matches("a dwarf with gold"));
  EXPECT_FALSE(search.Matches("a dwarf"));
  EXPECT_FALSE(search.Matches("gold"));
  EXPECT_FALSE(search.Matches("a dwarf with gold and an elf"));
  EXPECT_FALSE(search.Matches("a dwarf with gold and silver"));
  // Copied after the original has already searched five texts: the copy must still answer
  // correctly.
  SetSearch copy(search);
  EXPECT_TRUE(copy.Matches("GOLD DWARF"));
  // Exclusions do not make a set impossible; one impossible wanted does.
  ASSERT_EQ(set.Parse({"dwarf", "[~a]", "~", "é"}, {"~"}), "");
  // The index counts from 0 among the wanted patterns. [~a] can match through its a, so ~ at 2 is
  // the first that cannot; é at 3 is impossible too but comes later. The excluded ~ is not
  // considered, and -1 means every wanted pattern is possible.
  EXPECT_EQ(set.FirstImpossible(StoryAlphabet()), 2);
  ASSERT_EQ(set.Parse({"dwarf", "a|~"}, {"~"}), "");
  EXPECT_EQ(set.FirstImpossible(StoryAlphabet()), -1);
}

}  // namespace
}  // namespace backstory::find
