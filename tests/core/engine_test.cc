#include "core/engine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/random.h"
#include "driver/run.h"

namespace backstory {
namespace {

// Exactly the standard engine's outputs: many seeds across the range, past
// the first block of 312 and the second.
TEST(Engine, GivesTheOutputsOfTheStandardEngine) {
  for (uint64_t seed = 0; seed < 4294967296u; seed += 4294967296u / 997) {
    for (const uint64_t s : {seed, uint64_t{4294967295u} - seed}) {
      std::mt19937_64 standard(s);
      Engine engine;
      engine.Seed(s);
      for (int i = 0; i < 700; ++i) ASSERT_EQ(engine(), standard()) << "seed " << s << ", output " << i;
    }
  }
}

// The outputs made ahead, a run at a time, are the standard's too, as the
// reals the draws use, through several blocks of 312 and after a seeding
// together.
TEST(Engine, OutputsMadeAheadAreTheStandardsOutputs) {
  Engine together[3];
  Engine* each[3] = {&together[0], &together[1], &together[2]};
  const uint64_t seeds[3] = {7, 2147483648u, 4294967295u};
  Engine::SeedAll(each, seeds);
  for (uint64_t seed = 0; seed < 4294967296u; seed += 4294967296u / 499) {
    Engine alone;
    alone.Seed(seed);
    for (Engine* engine : {&alone, &together[0], &together[1], &together[2]}) {
      const uint64_t s = engine == &alone ? seed : seeds[engine - together];
      if (engine != &alone && seed != 0) continue;
      std::mt19937_64 standard(s);
      double reals[Engine::kAhead];
      for (int block = 0; block < 80; ++block) {
        engine->Fill(reals);
        for (int k = 0; k < Engine::kAhead; ++k) {
          ASSERT_EQ(reals[k], static_cast<double>(standard() >> 11) * 0x1.0p-53)
              << "seed " << s << ", output " << block * Engine::kAhead + k;
        }
      }
    }
  }
}

TEST(Engine, PassesTheStandardsOwnCheck) {
  Engine engine;
  engine.Seed(5489);
  uint64_t output = 0;
  for (int i = 0; i < 10000; ++i) output = engine();
  EXPECT_EQ(output, 9981545732273789042u);
}

TEST(Engine, EnginesSeededTogetherGiveTheStandardsOutputs) {
  Engine engines[5];
  Engine* each[5];
  const uint64_t seeds[5] = {0, 1, 12345, 3000000000u, 4294967295u};
  for (int e = 0; e < 5; ++e) each[e] = &engines[e];
  Engine::SeedAll(each, seeds);
  for (int e = 0; e < 5; ++e) {
    std::mt19937_64 standard(seeds[e]);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(engines[e](), standard()) << "seed " << seeds[e] << ", output " << i;
  }
}

// A prepared engine is taken once; telling the same seed again seeds anew,
// and a seed outside the batch is seeded on its own.
TEST(Engine, PreparedSeedsTellTheSameStoriesAsSeedsAlone) {
  std::string alone[10];
  for (uint32_t i = 0; i < 10; ++i) alone[i] = std::string(TellStoryToMemory(4294967290u + i));
  PrepareSeeds(4294967290u, kSeedBatch);  // wraps past the last seed to 0 and 1
  for (uint32_t i = 0; i < kSeedBatch; ++i) EXPECT_EQ(TellStoryToMemory(4294967290u + i), alone[i]) << i;
  EXPECT_EQ(TellStoryToMemory(4294967290u), alone[0]);
  PrepareSeeds(4294967290u, 3);
  EXPECT_EQ(TellStoryToMemory(4294967290u + 3), alone[3]);
  EXPECT_EQ(TellStoryToMemory(4294967290u + 9), alone[9]);
  EXPECT_EQ(TellStoryToMemory(4294967290u + 1), alone[1]);
}

}  // namespace
}  // namespace backstory
