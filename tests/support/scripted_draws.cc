#include "support/scripted_draws.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "core/writer.h"
#include "driver/run.h"

namespace backstory {
namespace {


}  // namespace

ScriptedDraws::ScriptedDraws(std::initializer_list<std::pair<int, int>> script)
    : script_(script) {
  SetDrawScript(this);
}

ScriptedDraws::~ScriptedDraws() {
  SetDrawScript(nullptr);
  if (std::uncaught_exceptions() == 0) {
    EXPECT_EQ(left(), 0u) << "draws left over: the section drew fewer times than scripted";
  }
}

ScriptedDraws::ScriptedDraws(const Script& script) : script_(script) { SetDrawScript(this); }

void ScriptedDraws::Add(const Script& more) { script_.insert(script_.end(), more.begin(), more.end()); }

void ScriptedDraws::Add(int n, int result) { script_.emplace_back(n, result); }

void ScriptedDraws::Add(std::initializer_list<std::pair<int, int>> more) {
  script_.insert(script_.end(), more);
}

int ScriptedDraws::Next(int n) {
  if (next_ >= script_.size()) {
    ADD_FAILURE() << "Random(" << n << ") called after the script ran out (" << script_.size()
                  << " draws)";
    throw std::runtime_error("draw script exhausted");
  }
  const auto [expected, result] = script_[next_];
  if (n != expected) {
    ADD_FAILURE() << "draw " << next_ + 1 << " asked for Random(" << n << "), the script expects Random("
                  << expected << ")";
    throw std::runtime_error("unexpected draw");
  }
  ++next_;
  return result;
}

std::string CaptureImpl(void (*run)(void*), void* section) {
  const std::string text(CaptureOutput(run, section));
  DiscardOutput();
  return text;
}

void ResetRecord() {
  character = Character{};
  ScriptedDraws looks{{150, 100}};
  ResetCharacter();
}

Character PreparedCharacter() {
  Character c{};
  c.fatherPresent = 1;
  c.motherPresent = 1;
  c.age = 18;
  c.adultAge = 18;
  c.standing = 100.0;
  c.canWield = 1;
  c.looks = 100.0;
  c.sex = 1;
  return c;
}

std::vector<std::pair<int, int>> MinimalName() {
  return {{2, 1}, {3, 0}, {12, 0}, {36, 0}, {12, 0}, {36, 0}, {2, 1},
          {2, 1}, {3, 0}, {12, 0}, {36, 0}, {12, 0}, {36, 0}, {12, 0}, {36, 0}, {2, 1}};
}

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
