// Story throughput against the floor of what a story cannot avoid: seeding
// std::mt19937_64, drawing as many values as an average story draws, and
// copying as many bytes as an average story writes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "lab/check.h"
#include "tell/run.h"
#include "tell/seeds.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// Counts the draws of real stories by passing each one on to an engine.
class CountingDraws final : public DrawScript {
 public:
  int Next(int n) override {
    ++draws;
    return engine.Random(n);
  }
  Teller engine;
  long draws = 0;
};

struct Averages {
  long draws;
  long bytes;
};

// Over the first 100,000 seeds.
const Averages& StoryAverages() {
  static const Averages averages = [] {
    constexpr long kStories = 100000;
    const auto counter = std::make_unique<CountingDraws>();
    const auto t = std::make_unique<Teller>(*counter);
    long bytes = 0;
    for (long seed = 0; seed < kStories; ++seed) {
      counter->engine.Seed(static_cast<uint32_t>(seed));
      t->Clear();
      t->record = Character{};
      WriteBanner(*t);
      TellSections(*t);
      bytes += static_cast<long>(t->Text().size());
    }
    return Averages{(counter->draws + kStories / 2) / kStories, (bytes + kStories / 2) / kStories};
  }();
  return averages;
}

void BM_Story(benchmark::State& state) {
  const auto t = std::make_unique<Teller>();
  uint32_t seed = 0;
  for (auto _ : state) {
    const std::string_view story = TellSeed(*t, seed++).text;
    benchmark::DoNotOptimize(story.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Story);

// As the lab tells runs of stories: through the one loop over seeds, which
// seeds the engines in batches; 1024 stories an iteration.
void BM_StoryBatch(benchmark::State& state) {
  const auto t = std::make_unique<Teller>();
  uint32_t first = 0;
  for (auto _ : state) {
    ForEachSeed(*t, {first, 1024}, [&](uint32_t seed) {
      const std::string_view story = TellSeed(*t, seed).text;
      benchmark::DoNotOptimize(story.data());
      return true;
    });
    first += 1024;
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_StoryBatch);

void BM_StoryAndCheck(benchmark::State& state) {
  const auto t = std::make_unique<Teller>();
  uint32_t seed = 0;
  for (auto _ : state) {
    const StoryView told = TellSeed(*t, seed++);
    std::string problem = CheckFrame(told.text);
    if (problem.empty()) problem = CheckRecord(told.record);
    benchmark::DoNotOptimize(problem.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoryAndCheck);

// The draws alone: a prepared engine and as many Random(n) as a story makes.
void BM_Draws(benchmark::State& state) {
  const auto t = std::make_unique<Teller>();
  uint32_t first = 0;
  for (auto _ : state) {
    ForEachSeed(*t, {first, 1024}, [&](uint32_t seed) {
      t->Seed(seed);
      int mixed = 0;
      for (int i = 0; i < 122; ++i) mixed += t->Random(100 + i);
      benchmark::DoNotOptimize(mixed);
      return true;
    });
    first += 1024;
  }
  state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(BM_Draws);

void BM_Floor(benchmark::State& state) {
  const Averages& averages = StoryAverages();
  state.counters["draws"] = static_cast<double>(averages.draws);
  state.counters["bytes"] = static_cast<double>(averages.bytes);
  std::string source(static_cast<std::size_t>(averages.bytes), 'x');
  std::string target(source.size(), ' ');
  uint32_t seed = 0;
  for (auto _ : state) {
    std::mt19937_64 engine(seed++);
    uint64_t mixed = 0;
    for (long i = 0; i < averages.draws; ++i) mixed ^= engine();
    benchmark::DoNotOptimize(mixed);
    std::memcpy(target.data(), source.data(), source.size());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Floor);

}  // namespace
}  // namespace backstory

BENCHMARK_MAIN();
