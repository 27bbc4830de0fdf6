// The tables' weights show up in real runs. The weight of each value is found
// by telling a section once for every result of its draw (each result once:
// the width of a range is its weight), so the test reads the tables through
// the sections and copies none of them; the counts of real runs over a fixed
// range of seeds are then held to those weights by a chi-square test at the
// level p = 1e-6.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "household/household.h"
#include "life/life.h"
#include "origins/origins.h"
#include "tell/run.h"
#include "tell/tell.h"
#include "traits/traits.h"

namespace backstory {
namespace {

using Counts = std::map<std::string, double>;

constexpr uint32_t kStories = 100000;

// Wilson-Hilferty: the chi-square value that `df` degrees of freedom pass
// with probability 1e-6.
double Critical(std::size_t df) {
  const double k = static_cast<double>(df);
  const double z = 4.753;
  const double a = 2.0 / (9.0 * k);
  return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
}

// Pearson's statistic of `observed` against `weights` (any scale); a category
// seen but not expected makes it infinite.
double ChiSquare(const Counts& observed, const Counts& weights) {
  double total = 0, weightSum = 0;
  for (const auto& [key, n] : observed) total += n;
  for (const auto& [key, w] : weights) weightSum += w;
  for (const auto& [key, n] : observed) {
    if (!weights.contains(key)) return INFINITY;
  }
  double chi = 0;
  for (const auto& [key, w] : weights) {
    const double expected = total * w / weightSum;
    const double seen = observed.contains(key) ? observed.at(key) : 0.0;
    chi += (seen - expected) * (seen - expected) / expected;
  }
  return chi;
}

bool Fits(const Counts& observed, const Counts& weights) {
  return ChiSquare(observed, weights) < Critical(weights.size() - 1);
}

// Gives the chosen results to the first draws and 0 to every later one.
class FirstDraws final : public DrawScript {
 public:
  void Reset(const std::vector<int>& results) {
    results_ = results;
    next_ = 0;
  }
  int Next(int n) override {
    const int r = next_ < results_.size() ? results_[next_] : 0;
    ++next_;
    return n > 0 && r < n ? r : 0;
  }

 private:
  std::vector<int> results_;
  std::size_t next_ = 0;
};

// Tells `section` once for every result of its first draws: `fixed` first,
// then every combination of the results of draws of `widths`; calls `seen`
// with the teller after each.
template <class Seen>
void ForEveryDraw(void (*section)(Teller&), const std::vector<int>& fixed, const std::vector<int>& widths, Seen seen) {
  FirstDraws draws;
  const auto t = std::make_unique<Teller>(draws);
  std::vector<int> results(widths.size(), 0);
  for (;;) {
    std::vector<int> all = fixed;
    all.insert(all.end(), results.begin(), results.end());
    draws.Reset(all);
    t->Clear();
    t->record = Character{};
    SetStartValues(t->record);
    section(*t);
    seen(*t);
    std::size_t i = 0;
    while (i < results.size() && ++results[i] == widths[i]) results[i++] = 0;
    if (i == results.size()) return;
  }
}

// The words of fact `f` that `section` notes, once for every result of its
// first draws: the weights of the fact's values.
Counts WeightsByDraws(void (*section)(Teller&), Fact f, const std::vector<int>& widths) {
  Counts weights;
  ForEveryDraw(section, {}, widths, [&](const Teller& t) { weights[std::string(t.notes()[f].word)] += 1; });
  return weights;
}

// The share of the results of the first draws that leave the character
// unable to wield weapons.
double UnarmedShare(void (*section)(Teller&), const std::vector<int>& fixed, const std::vector<int>& widths) {
  double all = 0, unarmed = 0;
  ForEveryDraw(section, fixed, widths, [&](const Teller& t) {
    all += 1;
    unarmed += t.record.canWield == 0;
  });
  return unarmed / all;
}

struct Observed {
  Counts sex, race, world, wealth, weapons;
};

const Observed& Runs() {
  static const Observed observed = [] {
    Observed o;
    const auto t = std::make_unique<Teller>();
    for (uint32_t seed = 0; seed < kStories; ++seed) {
      const StoryView told = TellSeed(*t, seed);
      o.sex[std::string(told.Word(Fact::kSex))] += 1;
      o.race[std::string(told.Word(Fact::kRace))] += 1;
      o.world[std::string(told.Word(Fact::kWorld))] += 1;
      o.wealth[std::string(told.Word(Fact::kWealth))] += 1;
      o.weapons[told.notes.Has(Fact::kWeapon) ? "weapon line" : "none"] += 1;
    }
    return o;
  }();
  return observed;
}

void BirthRoll(Teller& t) {
  ChooseRace(t, RaceRoll::kBirth);
  t.Note(Fact::kRace, BirthRaceWord(t.record));
}

const Counts& RaceWeights() {
  static const Counts weights = WeightsByDraws(BirthRoll, Fact::kRace, {kRaces.width});
  return weights;
}

const Counts& WorldWeights() {
  static const Counts weights = WeightsByDraws(DescribeWorld, Fact::kWorld, {32});
  return weights;
}

TEST(Weights, TheDrawnWeightsAreTheTablesOwn) {
  // A sample, so that a reader sees what the weights are: widths of ranges.
  EXPECT_EQ(RaceWeights().at("human"), 17);
  EXPECT_EQ(RaceWeights().at("hybrid"), 1);
  EXPECT_EQ(WorldWeights().at("of peace and quiet"), 11);
}

TEST(Weights, SexRoll) { EXPECT_TRUE(Fits(Runs().sex, WeightsByDraws(TellBirth, Fact::kSex, {1000}))); }

TEST(Weights, RacesOfTheBirthSentence) { EXPECT_TRUE(Fits(Runs().race, RaceWeights())); }

TEST(Weights, Worlds) { EXPECT_TRUE(Fits(Runs().world, WorldWeights())); }

TEST(Weights, WealthClasses) { EXPECT_TRUE(Fits(Runs().wealth, WeightsByDraws(TellWealth, Fact::kWealth, {140}))); }

void BirthRollOnly(Teller& t) { ChooseRace(t, RaceRoll::kBirth); }

// No weapon line for a dragon at birth (also as either half of a hybrid) or
// for a fear of weapons in childhood: the odds of each come from the draws.
TEST(Weights, HowOftenTheWeaponLineIsMissing) {
  // The birth roll; its hybrid code, told there with two human halves,
  // counts by its own two draws of a component.
  const double dragon = UnarmedShare(BirthRollOnly, {}, {kRaces.width}) +
                        UnarmedShare(BirthRollOnly, {kHybrid}, {kHybrid, kHybrid}) / kRaces.width;
  // The childhood event, its age, the fear's strength and its object.
  const double fear = UnarmedShare(TellChildhood, {}, {21, 18, 15, 51});
  const double none = 1.0 - (1.0 - dragon) * (1.0 - fear);
  EXPECT_GT(dragon, 0.0);
  EXPECT_GT(fear, 0.0);
  EXPECT_TRUE(Fits(Runs().weapons, {{"none", none}, {"weapon line", 1.0 - none}}));
}

TEST(Weights, AlignmentWithoutRacialBias) {
  Counts seen;
  const auto t = std::make_unique<Teller>();
  for (uint32_t seed = 0; seed < kStories; ++seed) {
    t->record = Character{};
    t->Seed(seed);
    t->Clear();
    TellAlignment(*t);
    seen[std::string(t->notes()[Fact::kAlignment].word)] += 1;
  }
  EXPECT_TRUE(Fits(seen, WeightsByDraws(TellAlignment, Fact::kAlignment, {12, 12})));
}

// The test has the power to see one range moved by one: the world table with
// peace taking a roll from prosperity, and the race table with humans taking
// one code from elves, are both rejected.
TEST(Weights, AShiftedRangeIsRejected) {
  Counts shiftedWorlds = WorldWeights();
  shiftedWorlds["of peace and quiet"] += 1;
  shiftedWorlds["of great prosperity"] -= 1;
  EXPECT_FALSE(Fits(Runs().world, shiftedWorlds));
  Counts shiftedRaces = RaceWeights();
  shiftedRaces["human"] += 1;
  shiftedRaces["elf"] -= 1;
  EXPECT_FALSE(Fits(Runs().race, shiftedRaces));
}

}  // namespace
}  // namespace backstory
