// Our automata against the lab's engine (Hyperscan, where the lab has it)
// on the same real stories and patterns: the time a story takes to be
// matched, the story itself told beforehand.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "find/set.h"
#include "lab/match.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// One benchmark case; its index in kPatterns is the benchmark's argument, and both engines get the
// same two lists.
struct Patterns {
  const char* name;
  std::vector<std::string> wanted;
  std::vector<std::string> excluded;
};

// clang-format off
const Patterns kPatterns[] = {
    {"three (README)", {"a female (dark )?elf", "chaotic evil", "You are married"}, {}},
    {"line end", {"gold pieces\\.$"}, {}},
    {"word", {"\\bdwarf\\b"}, {}},
    {"with --not", {"dwarf"}, {"not married"}},
    {"no match", {"zq"}, {}},
    {"classes", {"[0-9]+ lbs\\.", "\\b[A-Z][a-z]{10,}\\b"}, {}},
};
// clang-format on

const std::vector<std::string>& Stories() {
  // Built on the first call only and then shared by reference, so both benchmarks match identical
  // stories in the same order.
  static const std::vector<std::string> stories = [] {
    std::vector<std::string> all;
    for (uint32_t seed = 0; seed < 20000; ++seed) {
      // Drops as many leading bytes as the banner has, so only the text after it is matched.
      all.emplace_back(TellCopy(seed).text.substr(BannerText().size()));
    }
    return all;
  }();
  return stories;
}

void BM_OurAutomata(benchmark::State& state) {
  const Patterns& p = kPatterns[state.range(0)];
  find::PatternSet set;
  // Parse reports success as an empty message.
  if (!set.Parse(p.wanted, p.excluded).empty()) state.SkipWithError("bad pattern");
  find::SetSearch search(set);
  std::size_t i = 0, matched = 0;
  for (auto _ : state) {
    matched += search.Matches(Stories()[i]);
    // Each iteration matches one story; after index 19999 the next is 0 again.
    if (++i == Stories().size()) i = 0;
  }
  state.SetLabel(p.name);
  state.SetItemsProcessed(state.iterations());
  // The sum is read nowhere else; this keeps the compiler from discarding the matching.
  benchmark::DoNotOptimize(matched);
}

void BM_LabEngine(benchmark::State& state) {
  const Patterns& p = kPatterns[state.range(0)];
  std::string error;
  const auto matcher = Matcher::Compile(p.wanted, p.excluded, error);
  if (matcher == nullptr) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Made once and reused by every iteration, so its setup stays out of the loop.
  const auto scratch = matcher->NewScratch();
  std::size_t i = 0, matched = 0;
  for (auto _ : state) {
    // Only kYes adds one; any other verdict counts as zero.
    matched += matcher->Matches(Stories()[i], *scratch) == Matcher::Verdict::kYes;
    if (++i == Stories().size()) i = 0;
  }
  state.SetLabel(std::string(p.name) + ", " + std::string(Matcher::Engine()));
  state.SetItemsProcessed(state.iterations());
  benchmark::DoNotOptimize(matched);
}

// DenseRange includes both ends, hence the minus one: six patterns give arguments 0 to 5.
BENCHMARK(BM_OurAutomata)->DenseRange(0, std::size(kPatterns) - 1);
BENCHMARK(BM_LabEngine)->DenseRange(0, std::size(kPatterns) - 1);

}  // namespace
}  // namespace backstory

BENCHMARK_MAIN();
