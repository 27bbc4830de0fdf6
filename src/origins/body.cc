// Height and weight from the race, the sex and two rolls of three dice.
#include <cstdint>

#include "core/rounding.h"
#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"

namespace backstory {
namespace {

struct FactorRow {
  int upTo;
  double factor;
};

// By the sum of three dice, 0 to 15: these decimals, not the fractions they
// approximate (33 × 0.954545454 rounds to 31, 33 × 63/66 would give 32).
// clang-format off
constexpr auto kHeightFactors = MakeTable<FactorRow, 16>({
    {0, 0.909090909}, {1, 0.924242424},  {2, 0.939393939},  {3, 0.954545454},
    {4, 0.969696969}, {5, 0.984848484},  {8, 1.0},          {9, 1.015151515},
    {10, 1.03030303}, {11, 1.045454545}, {12, 1.06060606},  {13, 1.075757575},
    {14, 1.09090909}, {15, 1.106060606},
});
// clang-format on

// clang-format off
constexpr auto kWeightFactors = MakeTable<FactorRow, 16>({
    {0, 0.703703703},     {1, 0.777777778},     {2, 0.851851852},
    {3, 0.925925926},     {5, 0.962962963},     {8, 1.0},
    {10, 1.037037037},    {11, 1.074074074074}, {12, 1.148148148148},
    {13, 1.222222222222}, {14, 1.296296296296}, {15, 1.37037037037},
});
// clang-format on

// The ideal weight is perInch × height + offset on each band of heights.
struct IdealRow {
  int upTo;
  int perInch;
  int offset;
};

// clang-format off
constexpr auto kIdealWeights = MakeTable<IdealRow, 576>({
    {62, 2, 0},   {64, 0, 130}, {66, 0, 135}, {67, 0, 140}, {68, 0, 145},
    {69, 0, 150}, {70, 0, 155}, {71, 0, 160}, {72, 0, 165}, {73, 0, 170},
    {74, 0, 180}, {75, 0, 190}, {575, 10, -560},
});
// clang-format on

static_assert(kHeightFactors.width == kThreeDiceTotals && kWeightFactors.width == kThreeDiceTotals);

}  // namespace

int16_t IdealWeight(int16_t heightInches) {
  const IdealRow& row = PickRow(kIdealWeights, heightInches);
  return static_cast<int16_t>(row.perInch * heightInches + row.offset);
}

void RollHeight(Teller& t) {
  Character& c = t.record;
  int base = PickRow(kRaces, c.race).height;
  if (c.race == kImp) base = t.Random(50) + 25;
  if (c.race == kDemon) base = t.Random(250) + 50;
  double exact = base * PickRow(kHeightFactors, ThreeDice(t)).factor;
  exact = exact * Either(c.sex == 2, 0.95, 1.0);
  c.heightInches = static_cast<int16_t>(RoundHalfEven(exact));
}

void RollWeight(Teller& t) {
  Character& c = t.record;
  c.weightLbs = IdealWeight(c.heightInches);
  c.weightLbs = static_cast<int16_t>(RoundHalfEven(c.weightLbs * PickRow(kWeightFactors, ThreeDice(t)).factor));
  if (WeighsNothing(c.race)) c.weightLbs = 0;
}

bool WeighsNothing(int16_t race) { return race == kFireSpirit || race == kAirSpirit; }

}  // namespace backstory
