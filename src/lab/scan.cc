#include "lab/scan.h"

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <memory>

#include "platform/platform.h"

namespace backstory {

double Now() { return platform::Seconds(); }

unsigned EveryCore() { return std::max(1u, std::thread::hardware_concurrency()); }

ScanResult ForEachSeed(SeedRange range, const ScanOptions& options, SeedVisitor& visitor) {
  std::atomic<uint64_t> next{0};
  std::atomic<uint64_t> looked{0};
  std::atomic<bool> stop{false};
  const uint64_t chunks = (range.count + options.chunk - 1) / options.chunk;

  const unsigned threads = std::max(1u, options.threads);
  std::vector<std::unique_ptr<Teller>> tellers;
  for (unsigned t = 0; t < threads; ++t) {
    tellers.push_back(std::make_unique<Teller>());
    tellers.back()->Choose(options.conditions);
  }
  // A story that a condition may stop after its first sentence reads few
  // words of the engine's state: the rest is seeded only where it is read.
  const int seeded = options.conditions != nullptr && !options.conditions->empty() ? 200 : Engine::kWords;

  auto work = [&](unsigned worker) {
    Teller& teller = *tellers[worker];
    while (!stop.load(std::memory_order_relaxed)) {
      const uint64_t chunk = next.fetch_add(1);
      if (chunk >= chunks) break;
      const uint64_t begin = chunk * options.chunk;
      const uint64_t end = std::min(begin + options.chunk, range.count);
      for (uint64_t i = begin; i < end; ++i) {
        if ((i - begin) % Teller::kSeedBatch == 0) {
          teller.PrepareSeeds(range.Seed(i), static_cast<uint32_t>(std::min<uint64_t>(Teller::kSeedBatch, end - i)),
                              seeded);
        }
        visitor.Visit(teller, worker, range.Seed(i));
      }
      looked.fetch_add(end - begin, std::memory_order_relaxed);
      if (!visitor.ChunkDone(worker, chunk)) stop = true;
    }
  };

  const double start = Now();
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, t);
  std::thread reporter;
  std::atomic<bool> finished{false};
  if (options.progress) {
    reporter = std::thread([&] {
      while (!finished.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const double elapsed = Now() - start;
        const double count = static_cast<double>(looked.load());
        const double rate = elapsed > 0.0 ? count / elapsed : 0.0;
        const double left = rate > 0.0 ? (static_cast<double>(range.count) - count) / rate : 0.0;
        char line[256];
        std::snprintf(line, sizeof line, "\r%6.2f%% done, %.0f stories/s, %.0f s left%s   ",
                      100.0 * count / static_cast<double>(range.count), rate, left, visitor.Progress().c_str());
        uint64_t written = 0;
        platform::WriteAll(platform::Stream::kError, line, written);
      }
      uint64_t written = 0;
      platform::WriteAll(platform::Stream::kError, "\n", written);
    });
  }
  work(0);
  for (std::thread& t : pool) t.join();
  finished = true;
  if (reporter.joinable()) reporter.join();
  return {looked.load(), Now() - start};
}

}  // namespace backstory
