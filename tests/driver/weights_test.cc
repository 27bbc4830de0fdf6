// The tables' weights show up in real runs. Counts come from a fixed range of
// seeds, so the test is deterministic; each is held to a chi-square test at
// the level p = 1e-6.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "lab/check.h"
#include "driver/run.h"
#include "support/scripted_draws.h"
#include "support/story_checker.h"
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
  double chi = 0;
  for (const auto& [key, n] : observed) {
    if (!weights.contains(key)) return INFINITY;
  }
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

std::string Between(const std::string& text, const std::string& before, const std::string& after) {
  const std::size_t start = text.find(before);
  if (start == std::string::npos) return "?";
  const std::size_t from = start + before.size();
  return text.substr(from, text.find(after, from) - from);
}

struct Observed {
  Counts sex, race, world, wealth, weapons;
};

const Observed& Runs() {
  static const Observed observed = [] {
    Observed o;
    for (uint32_t seed = 0; seed < kStories; ++seed) {
      const std::vector<std::string> lines = StoryLines(TellStoryToMemory(seed));
      const std::string& birth = lines.at(0);
      const bool male = birth.find(", a male ") != std::string::npos;
      o.sex[male ? "male" : "female"] += 1;
      std::string race = Between(birth, male ? ", a male " : ", a female ", ", in a world ");
      if (race.ends_with(" hybrid")) race = "hybrid";
      else if (race.starts_with("furry ")) race = "furry";
      else if (race.ends_with(" dragon")) race = "dragon";
      o.race[race] += 1;
      o.world[Between(birth, ", in a world ", ".")] += 1;
      o.wealth[Between(lines.back().empty() ? lines[lines.size() - 2] : lines.back(), "You are considered ",
                       " and own")] += 1;
      bool weapon = false;
      for (const std::string& line : lines) weapon |= line.starts_with("Earlier in your life, ");
      o.weapons[weapon ? "weapon line" : "none"] += 1;
    }
    return o;
  }();
  return observed;
}

const Counts kRaceWeights = {
    {"human", 17},      {"elf", 4},          {"dwarf", 5},        {"orc", 3},         {"troll", 2},
    {"imp", 1},         {"furry", 4},        {"gnoll", 2},        {"wood elf", 3},    {"stone troll", 2},
    {"dark elf", 3},    {"dark orc", 3},     {"drow", 2},         {"lizardman", 4},   {"darlok", 1},
    {"high elf", 1},    {"ratling", 3},      {"minotaur", 1},     {"drakeling", 2},   {"dragon", 1},
    {"dark dwarf", 2},  {"hobbit", 4},       {"drider", 1},       {"gnome", 3},       {"faerie", 2},
    {"ogre", 3},        {"goblin", 4},       {"demon", 1},        {"giant", 2},       {"kobold", 2},
    {"lemming", 1},     {"hobgoblin", 2},    {"dragon ogre", 1},  {"river troll", 1}, {"fire spirit", 1},
    {"water spirit", 1}, {"earth spirit", 1}, {"air spirit", 1},  {"titan", 1},       {"cyclops", 1},
    {"snotling", 2},    {"centaur", 1},      {"hybrid", 1},
};

const Counts kWorldWeights = {
    {"of peace and quiet", 11},
    {"of great prosperity", 5},
    {"torn by a great war", 5},
    {"where even the rich where poor", 3},
    {"of darkness, where everyone feared for there life", 2},
    {"ruled by a horrible tyrant", 2},
    {"barren and empty after a great plague", 1},
    {"of total anarchy", 2},
    {"terrorized by a supernatural being", 1},
};

TEST(Weights, SexRoll) { EXPECT_TRUE(Fits(Runs().sex, {{"male", 511}, {"female", 489}})); }

TEST(Weights, RacesOfTheBirthSentence) {
  EXPECT_LT(ChiSquare(Runs().race, kRaceWeights), Critical(kRaceWeights.size() - 1));
}

TEST(Weights, Worlds) { EXPECT_LT(ChiSquare(Runs().world, kWorldWeights), Critical(kWorldWeights.size() - 1)); }

TEST(Weights, WealthClasses) {
  EXPECT_TRUE(Fits(Runs().wealth, {{"dead broke", 4}, {"poor", 6}, {"struggling", 10}, {"of average wealth", 100},
                                   {"of comfortable wealth", 10}, {"wealthy", 5}, {"very wealthy", 3},
                                   {"filthy rich", 2}}));
}

// No weapon line for a dragon at birth (also as either half of a hybrid) or
// for a fear of weapons in childhood.
TEST(Weights, HowOftenTheWeaponLineIsMissing) {
  const double dragon = 1.0 / 103 + (1.0 / 103) * (1.0 - (101.0 / 102) * (101.0 / 102));
  const double fear = (1.0 / 21) * (1.0 / 51);
  const double none = 1.0 - (1.0 - dragon) * (1.0 - fear);
  EXPECT_TRUE(Fits(Runs().weapons, {{"none", none}, {"weapon line", 1.0 - none}}));
}

TEST(Weights, AlignmentWithoutRacialBias) {
  Counts seen;
  for (uint32_t seed = 0; seed < kStories; ++seed) {
    character = PreparedCharacter();
    character.chaosTendency = 0;
    character.evilTendency = 0;
    SeedRandomWith(seed);
    seen[Between(Capture(TellAlignment), "You are of ", " alignment.")] += 1;
  }
  // Each law band is 4 of 12; the moral bands split each row differently.
  EXPECT_TRUE(Fits(seen, {{"lawfull good", 4 * 6}, {"lawfull neutral", 4 * 3}, {"lawfull evil", 4 * 3},
                          {"neutral good", 4 * 3}, {"true neutral", 4 * 6}, {"neutral evil", 4 * 3},
                          {"chaotic good", 4 * 3}, {"chaotic neutral", 4 * 3}, {"chaotic evil", 4 * 6}}));
}

// The test has the power to see one range moved by one: the world table with
// peace taking a roll from prosperity, and the race table with humans taking
// one code from elves, are both rejected.
TEST(Weights, AShiftedRangeIsRejected) {
  Counts shiftedWorlds = kWorldWeights;
  shiftedWorlds["of peace and quiet"] += 1;
  shiftedWorlds["of great prosperity"] -= 1;
  EXPECT_FALSE(Fits(Runs().world, shiftedWorlds));
  Counts shiftedRaces = kRaceWeights;
  shiftedRaces["human"] += 1;
  shiftedRaces["elf"] -= 1;
  EXPECT_FALSE(Fits(Runs().race, shiftedRaces));
}

}  // namespace
}  // namespace backstory
