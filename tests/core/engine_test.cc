#include "core/engine.h"

#include <gtest/gtest.h>

#include <random>

namespace backstory {
namespace {

// The real that a draw makes of an output of the standard engine.
double Real(uint64_t output) { return static_cast<double>(output >> 11) * 0x1.0p-53; }

// Every output of `engine`, read as the draws read them, is the standard's
// for `seed`, through the second block of 312 and into the third.
void ExpectTheStandardsOutputs(Engine& engine, uint64_t seed) {
  std::mt19937_64 standard(seed);
  double reals[Engine::kAhead];
  for (int block = 0; block < 700 / Engine::kAhead + 1; ++block) {
    engine.Fill(reals);
    for (int k = 0; k < Engine::kAhead; ++k) {
      ASSERT_EQ(reals[k], Real(standard())) << "seed " << seed << ", output " << block * Engine::kAhead + k;
    }
  }
}

// A lone seed, as backstory seeds: thousands of seeds across the range.
TEST(Engine, ASeedAloneGivesTheStandardsOutputs) {
  for (uint64_t seed = 0; seed < 4294967296u; seed += 4294967296u / 2003) {
    for (const uint64_t s : {seed, uint64_t{4294967295u} - seed}) {
      Engine engine;
      engine.Seed(s);
      ExpectTheStandardsOutputs(engine, s);
    }
  }
}

// Seeds seeded together, as the lab seeds them: the whole state, or only
// its first words with the rest made as it is read.
TEST(Engine, SeedsSeededTogetherGiveTheStandardsOutputs) {
  for (const int words : {Engine::kWords, Engine::kMiddle + 1, 200}) {
    for (uint64_t first = 0; first < 4294967296u; first += 4294967296u / 1009) {
      Engine engines[4];
      Engine* each[4] = {&engines[0], &engines[1], &engines[2], &engines[3]};
      const uint64_t seeds[4] = {first, first + 1, (first * 7) & 0xFFFFFFFFu, 4294967295u - first};
      Engine::SeedAll(each, seeds, words);
      for (int e = 0; e < 4; ++e) ExpectTheStandardsOutputs(engines[e], seeds[e]);
    }
  }
}

// The standard's own check: with the seed 5489, the 10000th output.
TEST(Engine, PassesTheStandardsOwnCheck) {
  Engine engine;
  engine.Seed(5489);
  double reals[Engine::kAhead];
  for (int read = 0; read < 10000; read += Engine::kAhead) engine.Fill(reals);
  // Output 10000 is the 16th (index 15) of the last 32 of 10016 read.
  EXPECT_EQ(reals[(10000 - 1) % Engine::kAhead], Real(9981545732273789042u));
}

}  // namespace
}  // namespace backstory
