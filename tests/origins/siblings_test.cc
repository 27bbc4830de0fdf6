/*
 * Checks how many brothers and sisters the child gets and the sentence that gives its place among
 * them. TellBirthOrder writes the parents, decides whether the mother was alone and ends with the
 * line of TellSiblings. That one turns the fertility into passes of a loop, each adding one
 * sibling, and then puts the counts into words. A fertility below 1.5 gives no pass, which lets a
 * test set the counts itself.
 */
#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

// Stops after the mother's name, because her adjective and profession differ from case to case.
const std::string kParentsLine =
    std::string("Your father was ") + kMinimalName + ", an average peasant, and your mother was " + kMinimalName;

ScriptedDraws::Script Parents(int motherJob) {
  ScriptedDraws::Script s = MinimalName();
  s.insert(s.end(), {{29, 0}, {64, 0}, {76, motherJob}});
  const auto name = MinimalName();
  s.insert(s.end(), name.begin(), name.end());
  // The adjective is drawn after the name, and not at all for a housewife.
  if (motherJob < kFirstHousewife) s.emplace_back(29, 0);
  return s;
}

struct OrderCase {
  int motherJob;
  std::vector<std::pair<int, int>> alone;  // the one-in-seven draw, if made
  const char* line;                        // after the parents' line
  int16_t fatherPresent;
  double fertilityBefore;  // 0.0: no sibling is drawn
  double fertilityAfter;
};

// A prostitute raises the child alone without a draw, a housewife never does,
// any other mother with odds 1 in 7; a mother alone has only one child.
TEST(BirthOrder, WhoRaisedTheChild) {
  ScriptedTeller t;
  // A 6 out of 7 leaves a mother alone and a 5 does not. The housewife's script holds the draw
  // too, but even on a 6 the father stays.
  const OrderCase cases[] = {
      {35, {}, ", an average prostitute.\r\nYou were her only child.\r\n", 0, 6.0, 1.0},
      {0, {{7, 6}}, ", an average peasant.\r\nYou were her only child.\r\n", 0, 6.0, 1.0},
      {75, {{7, 6}}, ", a loving housewife.\r\nYou were their only child.\r\n", 1, 0.0, 0.0},
      {0, {{7, 5}}, ", an average peasant.\r\nYou were their only child.\r\n", 1, 0.0, 0.0},
  };
  for (const OrderCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.fertility = c.fertilityBefore;
    t.Script(Parents(c.motherJob));
    t.Add(c.alone);
    EXPECT_EQ(Capture(t, TellBirthOrder), kParentsLine + c.line) << c.motherJob;
    EXPECT_EQ(t.record.fatherPresent, c.fatherPresent);
    // For a mother alone the fertility drops from 6.0 to 1.0, too low for a pass, and so the child
    // has no siblings.
    EXPECT_EQ(t.record.fertility, c.fertilityAfter);
  }
}

TEST(Siblings, FertilityBelowOneAndAHalfGivesNoDraw) {
  ScriptedTeller t;
  for (const double fertility : {0.0, 1.0, 1.4}) {
    t.record = PreparedCharacter();
    t.record.fertility = fertility;
    t.Script({});
    EXPECT_EQ(Capture(t, TellSiblings), "only child.\r\n");
  }
}

TEST(Siblings, OneAndAHalfGivesOnePassAndFourAndAHalfThree) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.fertility = 1.5;
  {
    // A pass takes two draws. The first makes a son up to 512 and a daughter from 513; the second
    // can lengthen the loop, which 799 does not do.
    t.Script({{1001, 512}, {1001, 799}});
    EXPECT_EQ(Capture(t, TellSiblings), "second son.\r\n");
  }
  t.record = PreparedCharacter();
  t.record.fertility = 4.5;
  // The three passes give a daughter, a daughter and a son. The number of passes fits the
  // fertility rounded with halves to even, less one: 1.5 gives 2 - 1 and 4.5 gives 4 - 1.
  t.Script({{1001, 513}, {1001, 0}, {1001, 513}, {1001, 0}, {1001, 0}, {1001, 0}});
  EXPECT_EQ(Capture(t, TellSiblings), "second son beside two daughters.\r\n");
}

// The bound is read before every pass, so a pass can lengthen the loop.
TEST(Siblings, TheLoopGrowsWhileItRuns) {
  ScriptedTeller t;
  t.record = PreparedCharacter();
  t.record.fertility = 2.0;
  // A fertility of 2.0 starts with one pass. Its 1000 raises that to six, and the 800 in the sixth
  // makes it seven; a second draw of 0 adds no pass, though the first still adds a sibling.
  t.Script({{1001, 600}, {1001, 1000}});
  // Passes 2 to 5 add nothing; pass 6, the last of seven, adds one more.
  for (int i = 0; i < 4; ++i) t.Add({{1001, 0}, {1001, 0}});
  t.Add({{1001, 0}, {1001, 800}});
  t.Add({{1001, 1000}, {1001, 0}});
  // Passes 2 to 6 bring five brothers, so the child is the sixth son; passes 1 and 7 bring the
  // daughters.
  EXPECT_EQ(Capture(t, TellSiblings), "sixth son beside two daughters.\r\n");
  EXPECT_EQ(t.record.brotherCount, 5);
  EXPECT_EQ(t.record.sisterCount, 2);
}

// The sex decides how the counts are read: a boy is placed after his brothers and the sisters are
// listed beside him, a girl the other way round.
struct PlaceCase {
  int sex;
  int16_t brothers;
  int16_t sisters;
  const char* line;
};

TEST(Siblings, EverySentenceShape) {
  ScriptedTeller t;
  // The number words end at different points. Sisters beside a son are counted up to 17 and
  // brothers of an only daughter up to 21, but with a second daughter 20 brothers are already
  // innumerable.
  const PlaceCase cases[] = {
      {1, 0, 0, "only child."},
      {1, 0, 1, "only son beside one daughter."},
      {1, 0, 2, "only son beside two daughters."},
      {1, 0, 18, "only son beside innumerable daughters."},
      {1, 1, 0, "second son."},
      {1, 7, 1, "eight son beside one daughter."},
      {1, 8, 17, "nineth son beside seventeen daughters."},
      {1, 11, 0, "twelveth son."},
      {1, 16, 0, "seventeen son."},
      {1, 17, 0, "innumerable son."},
      {2, 0, 0, "only child."},
      {2, 1, 0, "only daughter beside one brother."},
      {2, 20, 0, "only daugher beside twenthy brothers."},
      {2, 21, 0, "only daugher beside twenty-one brothers."},
      {2, 22, 0, "only daugher beside innumerable brothers."},
      {2, 0, 2, "third daughter."},
      {2, 1, 1, "second daughter beside one brother."},
      {2, 20, 1, "second daughter beside innumerable brothers."},
      {2, 17, 3, "fourth daughter beside seventeen brothers."},
  };
  for (const PlaceCase& c : cases) {
    t.record = PreparedCharacter();
    t.record.sex = static_cast<int16_t>(c.sex);
    // Keeps the loop from adding siblings to the counts set below.
    t.record.fertility = 0.0;
    t.record.brotherCount = c.brothers;
    t.record.sisterCount = c.sisters;
    EXPECT_EQ(Capture(t, TellSiblings), std::string(c.line) + "\r\n");
  }
}

}  // namespace
}  // namespace backstory
