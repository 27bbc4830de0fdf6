#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

#include "core/rounding.h"
#include "core/teller.h"

namespace backstory {
namespace {

// Check values that every correct build of the draws reproduces.
struct CheckRow {
  uint32_t seed;
  std::array<uint64_t, 3> outputs;
  std::array<int, 9> draws;
};
constexpr std::array<int, 9> kAsked = {1000, 2, 12, 36, 3, 103, 0, 1, 6};
// clang-format off
constexpr CheckRow kChecks[] = {
    {0, {2947667278772165694u, 18301848765998365067u, 729919693006235833u}, {159, 1, 0, 21, 1, 5, 0, 0, 5}},
    {12345, {6597103971274460346u, 7386862472818278521u, 12716877617435052285u}, {357, 0, 8, 20, 1, 21, 0, 0, 2}},
    {4294967295u,
     {3814183646661098318u, 15337012084077158743u, 15360522117559280555u},
     {206, 1, 9, 18, 0, 36, 0, 0, 2}},
};
// clang-format on

TEST(Random, ReproducesTheCheckValues) {
  for (const CheckRow& row : kChecks) {
    std::mt19937_64 engine(row.seed);
    for (uint64_t expected : row.outputs) EXPECT_EQ(engine(), expected) << "seed " << row.seed;
    for (const bool prepared : {false, true}) {
      Teller t;
      if (prepared) t.PrepareSeeds(row.seed, Teller::kSeedBatch, Engine::kFirst);
      t.Seed(row.seed);
      for (std::size_t i = 0; i < kAsked.size(); ++i) {
        EXPECT_EQ(t.Random(kAsked[i]), row.draws[i]) << "seed " << row.seed << ", Random(" << kAsked[i] << ")";
      }
    }
  }
}

TEST(Random, ZeroAndOneAlwaysGiveZeroAndStillConsumeADraw) {
  Teller t;
  t.Seed(7);
  std::mt19937_64 twin(7);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(t.Random(i % 2), 0);
    twin();
  }
  // Both streams are at the same place: the next draws agree.
  EXPECT_EQ(t.Random(1 << 30), static_cast<int>(static_cast<double>(twin() >> 11) * 0x1.0p-53 * (1 << 30)));
}

TEST(Random, NegativeBoundGivesValuesFromNPlusOneToZero) {
  Teller t;
  t.Seed(99);
  bool sawZero = false, sawLowest = false;
  for (int i = 0; i < 2000; ++i) {
    const int r = t.Random(-4);
    ASSERT_GE(r, -3);
    ASSERT_LE(r, 0);
    sawZero |= r == 0;
    sawLowest |= r == -3;
  }
  EXPECT_TRUE(sawZero && sawLowest);
}

TEST(Random, ThreeDiceCoverZeroToFifteenWithTheBellWeights) {
  Teller t;
  t.Seed(2024);
  std::array<int, kThreeDiceTotals> seen{};
  constexpr int kRolls = 216 * 2000;
  for (int i = 0; i < kRolls; ++i) ++seen[static_cast<std::size_t>(ThreeDice(t))];
  // Expected counts 2000 × ways out of 216; a wide tolerance, but a wrong
  // shape (a missing total, flat weights) fails it.
  constexpr std::array<int, 16> kWays = {1, 3, 6, 10, 15, 21, 25, 27, 27, 25, 21, 15, 10, 6, 3, 1};
  for (std::size_t s = 0; s < 16; ++s) {
    const double expected = 2000.0 * kWays[s];
    EXPECT_NEAR(seen[s], expected, 6 * std::sqrt(expected) + 1) << "total " << s;
  }
}

// A seed prepared in a batch is taken once: telling it again seeds anew.
TEST(Random, APreparedSeedIsTakenOnceAndAnyOtherIsSeededAlone) {
  const auto first = [](Teller& t) { return t.Random(1 << 30); };
  Teller alone;
  int expected[6];
  for (uint32_t i = 0; i < 6; ++i) {
    alone.Seed(4294967294u + i);  // past the last seed to 0, 1, 2 and 3
    expected[i] = first(alone);
  }
  Teller t;
  t.PrepareSeeds(4294967294u, 3, Engine::kFirst);
  for (const uint32_t i : {1u, 0u, 2u, 3u, 0u}) {
    t.Seed(4294967294u + i);
    EXPECT_EQ(first(t), expected[i]) << i;
  }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double x;
    int32_t rounded;
  };
  // clang-format off
  for (const Case c : {Case{66.5, 66}, {47.5, 48}, {0.5, 0}, {1.5, 2}, {-2.5, -2}, {-3.5, -4},
                       {2.4999999999999996, 2}, {66.50000000000001, 67}, {-0.4, 0}}) {
    EXPECT_EQ(RoundHalfEven(c.x), c.rounded) << c.x;
    // clang-format on
  }
}

// Past the 32-bit range a conversion would be undefined: it stops the run.
TEST(RoundingDeathTest, AValueOutsideThe32BitRangeStopsTheRun) {
  EXPECT_EQ(TruncTowardZero(2147483647.9), INT32_MAX);
  EXPECT_EQ(TruncTowardZero(-2147483648.9), INT32_MIN);
  EXPECT_DEATH(TruncTowardZero(2147483648.0), "");
  EXPECT_DEATH(RoundHalfEven(-2147483648.5 - 1.0), "");
  EXPECT_DEATH(RoundHalfEven(std::nan("")), "");
}

// The integer std::nearbyint gives, for halves and their neighbours, both
// signs, and values across the range.
TEST(Rounding, RoundsAsNearbyint) {
  std::mt19937_64 any(3);
  for (int i = 0; i < 200000; ++i) {
    const double whole = static_cast<double>(static_cast<int64_t>(any() % 4294967296u) - 2147483648);
    for (const double x : {whole + 0.5, std::nextafter(whole + 0.5, 0.0), std::nextafter(whole + 0.5, 1e10),
                           whole + static_cast<double>(any() >> 11) * 0x1.0p-53, whole / 65536.0, whole / 3e6}) {
      if (!(std::nearbyint(x) > -2147483649.0 && std::nearbyint(x) < 2147483648.0)) continue;
      ASSERT_EQ(RoundHalfEven(x), static_cast<int32_t>(std::nearbyint(x))) << x;
    }
  }
}

TEST(Rounding, TruncationDropsTheFraction) {
  EXPECT_EQ(TruncTowardZero(2.99), 2);
  EXPECT_EQ(TruncTowardZero(-2.99), -2);
  EXPECT_EQ(TruncTowardZero(0.999999), 0);
}

}  // namespace
}  // namespace backstory
