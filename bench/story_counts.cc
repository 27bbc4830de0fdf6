// What a story reads of the engine and what it writes, counted on real
// stories: the figures the yardstick (bench/yardstick.cc) is built from.
//   story_counts [first seed] [count]   (defaults: 0 and 1000000)
//
// Every draw is passed on to the engine through a draw script that counts
// it, so each story is told exactly as without the count; the stories are
// told a second time without it and must come out byte for byte the same.
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <memory>

#include "core/engine.h"
#include "core/teller.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace {

using backstory::DrawScript;
using backstory::Teller;

// Passes every draw on to a teller of its own, seeded as the story's.
class CountingDraws final : public DrawScript {
 public:
  int Next(int n) override {
    ++draws;
    return engine.Random(n);
  }
  Teller engine;
  uint64_t draws = 0;
};

uint64_t Number(const char* text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') {
    std::fprintf(stderr, "story_counts: not a number: %s\n", text);
    std::exit(2);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t first = argc > 1 ? Number(argv[1]) : 0;
  const uint64_t count = argc > 2 ? Number(argv[2]) : 1000000;
  if (count == 0 || first + count - 1 > UINT32_MAX) {
    std::fprintf(stderr, "story_counts: seeds %" PRIu64 " to %" PRIu64 " are not all 32-bit\n", first,
                 first + count - 1);
    return 2;
  }
  constexpr int kWords = backstory::Engine::kWords;
  constexpr int kShift = backstory::Engine::kMiddle;
  constexpr int kAhead = backstory::Engine::kAhead;
  constexpr int kFirst = backstory::Engine::kFirst;
  std::vector<uint64_t> histogram;  // stories by outputs read
  uint64_t outputs = 0, bytes = 0, words = 0, made = 0, mostBytes = 0, fewestBytes = UINT64_MAX;
  std::string told;
  const auto counter = std::make_unique<CountingDraws>();
  const auto counted = std::make_unique<Teller>(*counter);
  const auto plain = std::make_unique<Teller>();
  for (uint64_t i = 0; i < count; ++i) {
    const uint32_t seed = static_cast<uint32_t>(first + i);
    counter->draws = 0;
    counter->engine.Seed(seed);
    counted->Clear();
    counted->record = backstory::Character{};
    backstory::WriteBanner(*counted);
    backstory::TellSections(*counted);
    told.assign(counted->Text());
    if (told != backstory::TellSeed(*plain, seed).text) {
      std::fprintf(stderr, "story_counts: seed %u tells another story when its draws are counted\n", seed);
      return 1;
    }
    const uint64_t k = counter->draws;
    if (histogram.size() <= k) histogram.resize(k + 1);
    ++histogram[k];
    outputs += k;
    bytes += told.size();
    mostBytes = std::max<uint64_t>(mostBytes, told.size());
    fewestBytes = std::min<uint64_t>(fewestBytes, told.size());
    // Output k-1 twists word k-1, which reads words k and k-1+156: the
    // chain up to word k+155, or all of it once the twist wraps round.
    words += std::min<uint64_t>(kWords, k + kShift);
    // The engine makes its first kFirst outputs when seeded, then kAhead at a time.
    made += k <= kFirst ? kFirst : kFirst + (k - kFirst + kAhead - 1) / kAhead * kAhead;
  }
  uint64_t below = 0, median = 0, p99 = 0;
  for (uint64_t k = 0; k < histogram.size(); ++k) {
    if (below < (count + 1) / 2 && below + histogram[k] >= (count + 1) / 2) median = k;
    if (below < count - count / 100 && below + histogram[k] >= count - count / 100) p99 = k;
    below += histogram[k];
  }
  uint64_t past = 0;  // stories that read past word 156, where the twist reads twisted words
  for (uint64_t k = kShift + 1; k < histogram.size(); ++k) past += histogram[k];
  uint64_t fewest = 0;
  while (histogram[fewest] == 0) ++fewest;
  const double n = static_cast<double>(count);
  std::printf("seeds %" PRIu64 " to %" PRIu64 " (%" PRIu64 " stories)\n", first, first + count - 1, count);
  std::printf("outputs read a story: %.3f (fewest %" PRIu64 ", median %" PRIu64 ", 99%% at most %" PRIu64
              ", most %zu)\n",
              static_cast<double>(outputs) / n, fewest, median, p99, histogram.size() - 1);
  std::printf("bytes a story, banner included: %.3f (fewest %" PRIu64 ", most %" PRIu64 ")\n",
              static_cast<double>(bytes) / n, fewestBytes, mostBytes);
  std::printf("chain words those outputs read: %.3f\n", static_cast<double>(words) / n);
  std::printf("stories that read more than %d outputs: %.3f%%\n", kShift, 100.0 * static_cast<double>(past) / n);
  std::printf("outputs the engine makes, the first %d at once, then %d at a time: %.3f\n", kFirst, kAhead,
              static_cast<double>(made) / n);
  std::printf("totals: %" PRIu64 " outputs, %" PRIu64 " bytes\n", outputs, bytes);
  return 0;
}
