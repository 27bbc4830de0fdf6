// The one loop over seeds.
#include "tell/seeds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/engine.h"
#include "facts/choose.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// A run of seeds makes at once the outputs its stories will read: all that
// nearly every story reads, or few where every fact listened for is decided
// in the birth sentence, so that a story ended there seeds no more than it
// reads.
TEST(Seeds, MakeFewOutputsAtOnceOnlyWhereEveryFactListenedForIsDecidedAtBirth) {
  struct Case {
    std::vector<const char*> conditions;
    int outputs;
  };
  const Case cases[] = {
      {{}, Engine::kFirst},
      {{"sex=female"}, kBirthOutputs},
      {{"race=dwarf", "species!=raccoon"}, kBirthOutputs},
      {{"name=Sedepenule Mitekosahosa"}, kBirthOutputs},
      {{"race=dwarf", "world=torn by a great war"}, Engine::kFirst},
      {{"gold>=20000"}, Engine::kFirst},
  };
  for (const Case& c : cases) {
    Choice choice;
    std::string error;
    for (const char* condition : c.conditions) {
      ASSERT_TRUE(choice.Add(condition, error)) << error;
    }
    EXPECT_EQ(OutputsAhead(choice.FactsHeard()), c.outputs) << c.conditions.size() << " conditions";
  }
}

// The loop hands over every seed of its range once, in order, going on
// from 0 after the last, each seeded as when it is told alone; it stops
// when told to.
TEST(Seeds, EachSeedOfARangeIsToldAsAloneInOrderPastTheLastSeed) {
  for (const char* condition : {"", "sex=female"}) {
    Choice choice;
    std::string error;
    if (*condition != '\0') {
      ASSERT_TRUE(choice.Add(condition, error)) << error;
    }
    const auto t = std::make_unique<Teller>();
    t->Listen(&choice);
    std::vector<uint32_t> seeds;
    const uint64_t told = ForEachSeed(*t, {4294967290u, 21}, [&](uint32_t seed) {
      seeds.push_back(seed);
      EXPECT_EQ(TellSeed(*t, seed).text, TellCopy(seed, &choice).text) << seed << " " << condition;
      return true;
    });
    EXPECT_EQ(told, 21u);
    ASSERT_EQ(seeds.size(), 21u);
    for (uint32_t i = 0; i < 21; ++i) EXPECT_EQ(seeds[i], static_cast<uint32_t>(4294967290u + i));
  }
  const auto t = std::make_unique<Teller>();
  int handed = 0;
  EXPECT_EQ(ForEachSeed(*t, {0, 100}, [&](uint32_t seed) { return ++handed, seed < 12; }), 13u);
  EXPECT_EQ(handed, 13);
}

}  // namespace
}  // namespace backstory
