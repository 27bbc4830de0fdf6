// Many seeds on many threads.
#include "tell/scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace backstory {
namespace {

// Every seed of the range is visited once, chunk by chunk in seed order,
// on any number of threads, and counted where another thread can read it.
TEST(Scan, VisitsEverySeedOnceAndCountsThem) {
  class Seen final : public SeedVisitor {
   public:
    void Visit(Teller&, unsigned, uint32_t seed) override {
      const std::lock_guard<std::mutex> hold(lock);
      seeds.push_back(seed);
    }
    std::mutex lock;
    std::vector<uint32_t> seeds;
  };
  for (const unsigned threads : {1u, 3u, 8u}) {
    Seen seen;
    std::atomic<uint64_t> looked{0};
    SeedScan scan;
    scan.threads = threads;
    scan.chunk = 100;
    scan.looked = &looked;
    // Past the last seed to 0.
    EXPECT_EQ(ScanSeeds({4294967000u, 1234}, scan, seen), 1234u);
    EXPECT_EQ(looked.load(), 1234u);
    std::sort(seen.seeds.begin(), seen.seeds.end(), [](uint32_t a, uint32_t b) {
      return static_cast<uint32_t>(a - 4294967000u) < static_cast<uint32_t>(b - 4294967000u);
    });
    ASSERT_EQ(seen.seeds.size(), 1234u) << threads;
    for (uint32_t i = 0; i < 1234; ++i) EXPECT_EQ(seen.seeds[i], static_cast<uint32_t>(4294967000u + i)) << threads;
  }
}

// The first wanted of a range is found whatever the threads: many of them
// find wanted seeds of their own chunks at once, and the lowest is kept.
TEST(Scan, TheFirstWantedIsTheFirstOfTheRangeOnAnyThreads) {
  class EveryFiveThousandth final : public FirstWanted {
   public:
    explicit EveryFiveThousandth(const std::atomic<bool>& stop) : FirstWanted(1000, stop) {}
    std::atomic<uint64_t> told{0};

   private:
    bool Wanted(unsigned, uint32_t seed, const StoryView&) override {
      told.fetch_add(1);
      const uint32_t i = seed - 1000;
      return i >= 12345 && i % 5000 == 0;
    }
  };
  const std::atomic<bool> stop{false};
  for (const unsigned threads : {1u, 2u, 8u}) {
    for (int run = 0; run < 3; ++run) {
      EveryFiveThousandth first(stop);
      SeedScan scan;
      scan.threads = threads;
      scan.chunk = 512;
      const uint64_t looked = ScanSeeds({1000, 1000000}, scan, first);
      EXPECT_EQ(first.first(), 15000u) << threads;
      // Once one is found, the threads start hardly another chunk.
      EXPECT_LT(looked, 100000u) << threads;
      // Every seed before it was told.
      EXPECT_GE(first.told.load(), 15001u) << threads;
    }
  }
  // None wanted in the range, or a scan stopped: none found.
  const std::atomic<bool> stopped{true};
  EveryFiveThousandth none(stop), halted(stopped);
  SeedScan scan;
  scan.threads = 4;
  scan.chunk = 512;
  ScanSeeds({1000, 15000}, scan, none);
  EXPECT_EQ(none.first(), FirstWanted::kNone);
  // A stopped scan starts no chunk after the one a thread has done.
  const uint64_t looked = ScanSeeds({1000, 100000}, scan, halted);
  EXPECT_GE(looked, 512u);
  EXPECT_LE(looked, 4u * 512);
  EXPECT_EQ(halted.first(), FirstWanted::kNone);
}

// Waits for `done`, a few seconds at the most (on one thread what it waits
// for never comes).
template <class Done>
void Until(Done done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
}

// A later seed found after an earlier one leaves the earlier one first:
// the earlier is found only once the later is being asked about, and the
// later only once the earlier has been found, on two threads.
TEST(Scan, TheFirstWantedStaysFirstWhenALaterOneIsFoundAfterIt) {
  class Held final : public FirstWanted {
   public:
    explicit Held(const std::atomic<bool>& stop) : FirstWanted(0, stop) {}

   private:
    bool Wanted(unsigned, uint32_t seed, const StoryView&) override {
      if (seed == 10) Until([&] { return laterAsked_.load(); });
      if (seed == 150) {
        laterAsked_ = true;
        Until([&] { return first() != kNone; });
      }
      return seed == 10 || seed == 150;
    }
    std::atomic<bool> laterAsked_{false};
  };
  const std::atomic<bool> stop{false};
  Held held(stop);
  SeedScan scan;
  scan.threads = 2;
  scan.chunk = 100;
  unsigned ran = 0;
  scan.ran = &ran;
  ScanSeeds({0, 200}, scan, held);
  ASSERT_EQ(ran, 2u);
  EXPECT_EQ(held.first(), 10u);
}

// A halt set before the scan tells no story; what one thread throws stops
// the others and is thrown again to the caller once they have ended.
TEST(Scan, AHaltTellsNothingAndAFailureStopsEveryThread) {
  class Counted final : public SeedVisitor {
   public:
    void Visit(Teller&, unsigned, uint32_t seed) override {
      visited.fetch_add(1);
      if (seed == failAt) throw std::runtime_error("planted");
    }
    uint32_t failAt = UINT32_MAX;
    std::atomic<uint64_t> visited{0};
  };
  for (const unsigned threads : {1u, 4u}) {
    const std::atomic<bool> halt{true};
    Counted halted;
    SeedScan scan;
    scan.threads = threads;
    scan.chunk = 100;
    scan.halt = &halt;
    EXPECT_EQ(ScanSeeds({0, 100000}, scan, halted), 0u) << threads;
    EXPECT_EQ(halted.visited.load(), 0u) << threads;

    Counted failing;
    failing.failAt = 250;
    unsigned ran = 0;
    scan.halt = nullptr;
    scan.ran = &ran;
    EXPECT_THROW(ScanSeeds({0, 20000000}, scan, failing), std::runtime_error) << threads;
    EXPECT_EQ(ran, threads);
    // The thread that failed told no further seed, and the others started no
    // chunk after it.
    if (threads == 1) {
      EXPECT_EQ(failing.visited.load(), 251u);
    }
    EXPECT_LT(failing.visited.load(), 10000000u) << threads;
  }
}

}  // namespace
}  // namespace backstory
