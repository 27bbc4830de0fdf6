#include "core/engine.h"

#include <gtest/gtest.h>

#include <random>

#include "core/teller.h"

namespace backstory {
namespace {

// The real that a draw makes of an output of the standard engine.
double Real(uint64_t output) { return static_cast<double>(output >> 11) * 0x1.0p-53; }

// Every output of `engine`, read as the draws read them, is the standard's
// for `seed`: the first ones made when it was seeded, then those of each
// fill, through the second block of 312 and into the third.
void ExpectTheStandardsOutputs(Engine& engine, uint64_t seed, int first) {
  std::mt19937_64 standard(seed);
  ASSERT_EQ(engine.FirstCount(), first);
  for (int k = 0; k < first; ++k) ASSERT_EQ(engine.First()[k], Real(standard())) << "seed " << seed << ", output " << k;
  double reals[Engine::kAhead];
  for (int block = 0; block < 700 / Engine::kAhead + 1; ++block) {
    engine.Fill(reals);
    for (int k = 0; k < Engine::kAhead; ++k) {
      ASSERT_EQ(reals[k], Real(standard())) << "seed " << seed << ", output " << first + block * Engine::kAhead + k;
    }
  }
}

// The counts of first outputs made when seeded: none, the most, the few a
// run of seeds makes for stories a listener may end at birth, and others that
// leave every place of a fill to the fills after them.
constexpr int kFirstCounts[] = {Engine::kFirst, 0, 1, 32, 44, 97, Engine::kFirst - 1};

// A lone seed, as backstory seeds: thousands of seeds across the range.
TEST(Engine, ASeedAloneGivesTheStandardsOutputs) {
  for (uint64_t seed = 0; seed < 4294967296u; seed += 4294967296u / 2003) {
    for (const uint64_t s : {seed, uint64_t{4294967295u} - seed}) {
      Engine engine;
      engine.Seed(s);
      ExpectTheStandardsOutputs(engine, s, Engine::kFirst);
    }
  }
}

// Seeds seeded together, as the lab seeds them, with few or many of their
// first outputs made at once.
TEST(Engine, SeedsSeededTogetherGiveTheStandardsOutputs) {
  for (const int made : kFirstCounts) {
    for (uint64_t first = 0; first < 4294967296u; first += 4294967296u / 1009) {
      Engine engines[4];
      const uint64_t seeds[4] = {first, first + 1, (first * 7) & 0xFFFFFFFFu, 4294967295u - first};
      Engine::SeedAll<4>(engines, seeds, made);
      for (int e = 0; e < 4; ++e) ExpectTheStandardsOutputs(engines[e], seeds[e], made);
    }
  }
}

// The real of an output is exactly (x >> 11) * 2^-53, for the outputs whose
// halves meet the edges of the two parts it is made of.
TEST(Engine, RealsAreThePlainConversions) {
  for (const uint64_t z : {uint64_t{0}, ~uint64_t{0}, uint64_t{1} << 11, (uint64_t{1} << 43) - 1, uint64_t{1} << 43,
                           uint64_t{0xFFFFFFFF} << 11, ~uint64_t{0} << 43, 0x8000000000000000u, 0x123456789ABCDEF0u}) {
    EXPECT_EQ(Engine::Real(z), Real(z)) << z;
  }
  std::mt19937_64 any(1);
  for (int i = 0; i < 100000; ++i) {
    const uint64_t z = any();
    ASSERT_EQ(Engine::Real(z), Real(z)) << z;
  }
}

// The standard's own check: with the seed 5489, the 10000th output.
TEST(Engine, PassesTheStandardsOwnCheck) {
  for (const int made : kFirstCounts) {
    Engine engine;
    engine.Seed(5489, made);
    double reals[Engine::kAhead];
    int read = made;
    while (read < 10000) {
      engine.Fill(reals);
      read += Engine::kAhead;
    }
    EXPECT_EQ(reals[(10000 - 1 - made) % Engine::kAhead], Real(9981545732273789042u)) << made;
  }
}

}  // namespace
}  // namespace backstory
