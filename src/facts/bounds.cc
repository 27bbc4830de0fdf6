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
#include "household/household.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// Every path through a section's draws: each draw takes each of its results
// once, so a section told along every path shows every value its tables
// can give it.
class EveryDraw final : public DrawScript {
 public:
  int Next(int n) override {
    if (depth_ == path_.size()) path_.push_back({0, n});
    Step& step = path_[depth_++];
    step.width = n;
    return n > 0 ? step.result : 0;
  }
  void Restart() { depth_ = 0; }
  // The next path, false after the last one.
  bool Advance() {
    path_.resize(depth_);
    while (!path_.empty()) {
      Step& step = path_.back();
      if (++step.result < std::max(step.width, 1)) return true;
      path_.pop_back();
    }
    return false;
  }

 private:
  struct Step {
    int result;
    int width;
  };
  std::vector<Step> path_;
  std::size_t depth_ = 0;
};

// Tells `section` along every path of its draws, from the record `start`;
// `seen` reads what each path left.
template <class Section, class Seen>
void AlongEveryPath(const Character& start, Section section, Seen seen) {
  EveryDraw draws;
  const auto t = std::make_unique<Teller>(draws);
  do {
    draws.Restart();
    t->Clear();
    t->record = start;
    section(*t);
    seen(*t);
  } while (draws.Advance());
}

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
struct BodyRanges {
  NumberRange height = kNothingYet;
  NumberRange weight = kNothingYet;
};

BodyRanges FindBodyRanges() {
  BodyRanges ranges;
  // A weight is drawn from the height alone, but for a race that weighs
  // nothing: the weights of a height are drawn once for each kind.
  std::map<std::pair<int16_t, bool>, NumberRange> weights;
  for (int16_t race = 0; race < kHybrid; ++race) {
    for (const int16_t sex : {int16_t{1}, int16_t{2}}) {
      Character start{};
      start.race = race;
      start.sex = sex;
      std::set<int16_t> heights;
      AlongEveryPath(start, RollHeight, [&](const Teller& t) { heights.insert(t.record.heightInches); });
      for (const int16_t height : heights) {
        ranges.height = Widen(ranges.height, height);
        const auto drawn = weights.try_emplace({height, WeighsNothing(race)}, kNothingYet);
        NumberRange& weight = drawn.first->second;
        if (drawn.second) {
          Character tall = start;
          tall.heightInches = height;
          AlongEveryPath(tall, RollWeight, [&](const Teller& t) { weight = Widen(weight, t.record.weightLbs); });
        }
        ranges.weight = Widen(Widen(ranges.weight, weight.least), weight.most);
      }
    }
  }
  return ranges;
}

const BodyRanges& BodyBounds() {
  static const BodyRanges body = FindBodyRanges();
  return body;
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

NumberRange HeightBounds() { return BodyBounds().height; }
NumberRange WeightBounds() { return BodyBounds().weight; }

// The race's starting age, and the years of work and of the present after
// it, which may be none; a trade that does not suit may always lead to
// another, and the record holds an age in 16 bits.
NumberRange AgeBounds() { return {LeastStartingAge(), INT16_MAX}; }

NumberRange CountBounds() { return {0, INT16_MAX}; }

}  // namespace backstory
