#include "facts/bounds.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "core/teller.h"
#include "facts/paths.h"
#include "household/household.h"
#include "origins/origins.h"

namespace backstory {
namespace {

constexpr NumberRange kNothingYet{INT64_MAX, INT64_MIN};

NumberRange Widen(NumberRange range, int64_t value) {
  return {std::min(range.least, value), std::max(range.most, value)};
}

std::vector<WealthGold> FindGoldByWealth() {
  std::vector<WealthGold> found;
  AlongEveryPath(Character{}, TellWealth, [&](const Teller& t) {
    const std::string_view wealth = t.notes()[Fact::kWealth].word;
    const int64_t gold = t.notes()[Fact::kGold].number;
    auto row = std::find_if(found.begin(), found.end(), [&](const WealthGold& w) { return w.wealth == wealth; });
    if (row == found.end()) row = found.insert(found.end(), {wealth, kNothingYet});
    row->gold = Widen(row->gold, gold);
  });
  return found;
}

// Heights and weights of every race and sex, from every draw of the dice
// (and of the drawn base heights); a weight follows the height it is for.
std::vector<BodyRange> FindBodyRanges() {
  std::vector<BodyRange> races(kHybrid, BodyRange{kNothingYet, kNothingYet});
  // A weight is drawn from the height alone, but for a race that weighs
  // nothing: the weights of a height are drawn once for each kind.
  std::map<std::pair<int16_t, bool>, NumberRange> weights;
  for (int16_t race = 0; race < kHybrid; ++race) {
    BodyRange& body = races[static_cast<std::size_t>(race)];
    for (const int16_t sex : {int16_t{1}, int16_t{2}}) {
      Character start{};
      start.race = race;
      start.sex = sex;
      std::set<int16_t> heights;
      AlongEveryPath(start, RollHeight, [&](const Teller& t) { heights.insert(t.record.heightInches); });
      for (const int16_t height : heights) {
        body.height = Widen(body.height, height);
        const auto drawn = weights.try_emplace({height, WeighsNothing(race)}, kNothingYet);
        NumberRange& weight = drawn.first->second;
        if (drawn.second) {
          Character tall = start;
          tall.heightInches = height;
          AlongEveryPath(tall, RollWeight, [&](const Teller& t) { weight = Widen(weight, t.record.weightLbs); });
        }
        body.weight = Widen(Widen(body.weight, weight.least), weight.most);
      }
    }
  }
  return races;
}

const std::vector<BodyRange>& Bodies() {
  static const std::vector<BodyRange> bodies = FindBodyRanges();
  return bodies;
}

}  // namespace

std::span<const WealthGold> GoldByWealth() {
  static const std::vector<WealthGold> gold = FindGoldByWealth();
  return gold;
}

NumberRange GoldBounds() {
  NumberRange range = kNothingYet;
  for (const WealthGold& row : GoldByWealth()) range = Widen(Widen(range, row.gold.least), row.gold.most);
  return range;
}

const BodyRange& BodyOfRace(int code) { return Bodies()[static_cast<std::size_t>(code)]; }

NumberRange HeightBounds() {
  NumberRange range = kNothingYet;
  for (const BodyRange& body : Bodies()) range = Widen(Widen(range, body.height.least), body.height.most);
  return range;
}

NumberRange WeightBounds() {
  NumberRange range = kNothingYet;
  for (const BodyRange& body : Bodies()) range = Widen(Widen(range, body.weight.least), body.weight.most);
  return range;
}

// The race's starting age, and the years of work and of the present after
// it, which may be none; a trade that does not suit may always lead to
// another, and the record holds an age in 16 bits.
NumberRange AgeBounds() { return {LeastStartingAge(), INT16_MAX}; }

NumberRange CountBounds() { return {0, INT16_MAX}; }

}  // namespace backstory
