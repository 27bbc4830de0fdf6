#include "facts/ties.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <mutex>

#include "facts/bounds.h"
#include "facts/paths.h"
#include "household/household.h"
#include "life/life.h"
#include "origins/origins.h"
#include "origins/races.h"
#include "traits/traits.h"

namespace backstory {
namespace {

TiedValues Words(std::vector<std::string_view> words, bool untold = false) { return {std::move(words), {}, untold}; }
TiedValues Untold() { return {{}, {}, true}; }
TiedValues Range(NumberRange range) { return {{}, {range}, false}; }
TiedValues YesNo(bool yes) { return Range({yes ? 1 : 0, yes ? 1 : 0}); }

// The trades of a man and of a woman.
Tie SexAndTrade() {
  Tie tie{Fact::kSex, Fact::kTrade, {}, "some trades are a man's and some a woman's"};
  const std::vector<std::string_view> sexes = SexWords();
  for (std::size_t i = 0; i < sexes.size(); ++i) {
    tie.groups.push_back({Words({sexes[i]}), Words(TradeWordsOf(static_cast<int>(i) + 1))});
  }
  return tie;
}

// A mother's trade may come with its own standing (a housewife's).
Tie MotherTradeAndStanding() {
  Tie tie{Fact::kMotherTrade, Fact::kMotherStanding, {}, "a housewife is a loving one, and only she is"};
  for (const StandingsOfTrade& trade : MotherStandingsByTrade()) {
    tie.groups.push_back({Words({trade.trade}), Words(trade.standings)});
  }
  return tie;
}

Tie WealthAndGold() {
  Tie tie{Fact::kWealth, Fact::kGold, {}, "the gold of each wealth is a range of its own"};
  for (const WealthGold& row : GoldByWealth()) tie.groups.push_back({Words({row.wealth}), Range(row.gold)});
  return tie;
}

// The children of one who is not married, as the marriage tells it (a
// standing of 0 never marries); a married one's are any.
Tie MarriedAndChildren(Fact children) {
  Tie tie{Fact::kMarried, children, {}, "only a married character has children"};
  TiedValues unmarried;
  Character start{};
  start.adultAge = 1;
  AlongEveryPath(start, TellMarriage, [&](const Teller& t) {
    const int64_t count = t.notes()[children].number;
    if (unmarried.ranges.empty()) unmarried.ranges.push_back({count, count});
    unmarried.ranges.back() = {std::min(unmarried.ranges.back().least, count),
                               std::max(unmarried.ranges.back().most, count)};
  });
  tie.groups.push_back({YesNo(false), unmarried});
  tie.groups.push_back({YesNo(true), Range(RangeOf(children))});
  return tie;
}

// The races of the catalogue by what they are, each race word once.
template <class Each>
void ForEachRace(Each each) {
  std::vector<std::string_view> seen;
  for (int code = 0; code < kRaces.width; ++code) {
    const RaceRow& row = PickRow(kRaces, code);
    const std::string_view word = CategoryWord(row);
    if (std::find(seen.begin(), seen.end(), word) != seen.end()) continue;
    seen.push_back(word);
    each(word, row.kind, code);
  }
}

// A furry has a species, a hybrid (who may be half one) may, no other race
// does: two ties, each with its reason.
Tie RaceWithSpecies() {
  Tie tie{Fact::kRace, Fact::kSpecies, {}, "only a furry, or a hybrid, has a species"};
  ForEachRace([&](std::string_view race, Kind kind, int) {
    const bool may = kind == Kind::kFurry || kind == Kind::kHybrid;
    tie.groups.push_back({Words({race}), may ? Words(SpeciesWords(), true) : Untold()});
  });
  return tie;
}

Tie FurryWithSpecies() {
  Tie tie{Fact::kRace, Fact::kSpecies, {}, "every furry has a species"};
  ForEachRace([&](std::string_view race, Kind kind, int) {
    tie.groups.push_back({Words({race}), Words(SpeciesWords(), kind != Kind::kFurry)});
  });
  return tie;
}

// A dragon wields no weapon; any other may not, for a fear of weapons or a
// dragon half.
Tie RaceAndWeapon() {
  Tie tie{Fact::kRace, Fact::kWeapon, {}, "a dragon wields no weapon"};
  ForEachRace([&](std::string_view race, Kind kind, int) {
    tie.groups.push_back({Words({race}), kind == Kind::kDragon ? Untold() : Words(WeaponWords(), true)});
  });
  return tie;
}

// A race starts at its own age, and a hybrid at the mean of its halves'.
Tie RaceAndAge() {
  Tie tie{Fact::kRace, Fact::kAge, {}, "each race starts at an age of its own"};
  const NumberRange any = RangeOf(Fact::kAge);
  ForEachRace([&](std::string_view race, Kind kind, int code) {
    Character start{};
    SetStartValues(start);
    const int16_t age = PickRow(kRaces, code).age;
    const int64_t least = kind == Kind::kHybrid ? any.least : age != kKeep ? age : start.age;
    tie.groups.push_back({Words({race}), Range({least, any.most})});
  });
  return tie;
}

// A race's body is its own, a hybrid's its second half's.
Tie RaceAndBody(Fact body) {
  Tie tie{Fact::kRace,
          body,
          {},
          body == Fact::kHeightInches ? "each race has heights of its own" : "each race has weights of its own"};
  const auto of = [&](int code) {
    const BodyRange& range = BodyOfRace(code);
    return body == Fact::kHeightInches ? range.height : range.weight;
  };
  ForEachRace([&](std::string_view race, Kind kind, int code) {
    TiedValues values;
    // The codes of the race word: a furry's species or a dragon's colour
    // change nothing of the body, so its first code stands for it.
    if (kind == Kind::kHybrid) {
      for (int half = 0; half < kHybrid; ++half) values.ranges.push_back(of(half));
    } else {
      values.ranges.push_back(of(code));
    }
    tie.groups.push_back({Words({race}), values});
  });
  return tie;
}

// Each tie, its two facts and how it is made.
struct TieMaker {
  Fact first;
  Fact second;
  Tie (*make)();
};

constexpr TieMaker kTies[] = {
    {Fact::kMarried, Fact::kSons, [] { return MarriedAndChildren(Fact::kSons); }},
    {Fact::kMarried, Fact::kDaughters, [] { return MarriedAndChildren(Fact::kDaughters); }},
    {Fact::kRace, Fact::kSpecies, RaceWithSpecies},
    {Fact::kRace, Fact::kSpecies, FurryWithSpecies},
    {Fact::kRace, Fact::kWeapon, RaceAndWeapon},
    {Fact::kSex, Fact::kTrade, SexAndTrade},
    {Fact::kMotherTrade, Fact::kMotherStanding, MotherTradeAndStanding},
    {Fact::kWealth, Fact::kGold, WealthAndGold},
    {Fact::kRace, Fact::kAge, RaceAndAge},
    {Fact::kRace, Fact::kHeightInches, [] { return RaceAndBody(Fact::kHeightInches); }},
    {Fact::kRace, Fact::kWeightLbs, [] { return RaceAndBody(Fact::kWeightLbs); }},
};

}  // namespace

std::size_t TieCount() { return std::size(kTies); }
Fact TieFirst(std::size_t i) { return kTies[i].first; }
Fact TieSecond(std::size_t i) { return kTies[i].second; }

const Tie& TieAt(std::size_t i) {
  static std::once_flag made[std::size(kTies)];
  static Tie ties[std::size(kTies)];
  std::call_once(made[i], [&] { ties[i] = kTies[i].make(); });
  return ties[i];
}

}  // namespace backstory
