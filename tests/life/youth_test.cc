/*
 * Checks that one draw from 21 decides both the friends of the character's youth and the factor on
 * the standing. Each case starts from a fresh record, so the factors do not build up.
 */
#include <gtest/gtest.h>

#include "life/life.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

struct YouthCase {
  int draw;
  int16_t level;
  const char* phrase;
};

// Draws 0 to 5 are all a lonely youth; the factor is 0.9 + level / 100.
TEST(Youth, FriendsAndTheirFactor) {
  ScriptedTeller t;
  // From 5 on, the level is the draw less 5: 20 gives level 15, a factor of 1.05 and a standing of
  // 105.
  const YouthCase cases[] = {
      {0, 0, "had no friends, and were very lonely"},
      {5, 0, "had no friends, and were very lonely"},
      {6, 1, "had one friend, with whom you shared everything"},
      {8, 3, "had several friends, and generally had a good time"},
      {9, 4, "had no problems making friends"},
      {15, 10, "had many friends"},
      {16, 11, "were very popular"},
      {20, 15, "were very popular"},
  };
  for (const YouthCase& c : cases) {
    t.record = PreparedCharacter();
    t.Script({{21, c.draw}});
    EXPECT_EQ(Capture(t, TellYouth), std::string("In your youth, you ") + c.phrase + ".\r\n");
    EXPECT_EQ(t.record.standing, 100.0 * (0.9 + c.level / 100.0));
  }
  EXPECT_EQ(100.0 * (0.9 + 10 / 100.0), 100.0);  // level 10 changes nothing
}

}  // namespace
}  // namespace backstory
