/*
 * Feeds code under test a fixed list of draws in place of random ones, and builds characters and
 * scripts for it. Each entry pairs the range that must be asked for with the result to give, so a
 * changed order of draws shows as a failure.
 */
#include "support/scripted_draws.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

namespace backstory {

int ScriptedDraws::Next(int n) {
  // The throw stops the code under test, since there is no scripted result to go on with.
  if (next_ >= script_.size()) {
    ADD_FAILURE() << "Random(" << n << ") called after the script ran out (" << script_.size() << " draws)";
    throw std::runtime_error("draw script exhausted");
  }
  const auto [expected, result] = script_[next_];
  if (n != expected) {
    ADD_FAILURE() << "draw " << next_ + 1 << " asked for Random(" << n << "), the script expects Random(" << expected
                  << ")";
    throw std::runtime_error("unexpected draw");
  }
  ++next_;
  return result;
}

void ScriptedDraws::ExpectAllDrawn() {
  EXPECT_EQ(script_.size() - next_, 0u) << "draws left over: the section drew fewer times than scripted";
  script_.clear();
  next_ = 0;
}

ScriptedTeller::~ScriptedTeller() {
  // While an exception unwinds, leftover draws are expected and would only add a second failure.
  if (std::uncaught_exceptions() == 0) draws.ExpectAllDrawn();
}

Character PreparedCharacter() {
  Character c{};
  SetStartValues(c);
  c.age = 18;
  c.adultAge = 18;
  c.looks = 100.0;
  c.sex = 1;
  return c;
}

void ResetRecord(Teller& t) {
  t.record = Character{};
  SetStartValues(t.record);
  t.record.looks = 100.0;
}

std::vector<std::pair<int, int>> MinimalName() {
  // clang-format off
  return {{2, 1}, {3, 0}, {12, 0}, {36, 0}, {12, 0}, {36, 0}, {2, 1},
          {2, 1}, {3, 0}, {12, 0}, {36, 0}, {12, 0}, {36, 0}, {12, 0}, {36, 0}, {2, 1}};
  // clang-format on
}

// Fills three draws of 0 to 5 greedily: 7 gives 5, 2, 0. `total` must lie in 0 to 15.
std::vector<std::pair<int, int>> Dice(int total) {
  std::vector<std::pair<int, int>> dice;
  for (int i = 0; i < 3; ++i) {
    const int die = total > 5 ? 5 : total;
    dice.emplace_back(6, die);
    total -= die;
  }
  return dice;
}

}  // namespace backstory
