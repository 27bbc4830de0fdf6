#include "lab/scan.h"

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/random.h"
#include "core/writer.h"
#include "platform/platform.h"

namespace backstory {

double Now() { return platform::Seconds(); }

unsigned EveryCore() { return std::max(1u, std::thread::hardware_concurrency()); }

ScanResult ForEachSeed(SeedRange range, const ScanOptions& options, SeedVisitor& visitor) {
  std::atomic<uint64_t> next{0};
  std::atomic<uint64_t> looked{0};
  std::atomic<bool> stop{false};
  const uint64_t chunks = (range.count + options.chunk - 1) / options.chunk;

  auto work = [&](unsigned worker) {
    while (!stop.load(std::memory_order_relaxed)) {
      const uint64_t chunk = next.fetch_add(1);
      if (chunk >= chunks) break;
      const uint64_t begin = chunk * options.chunk;
      const uint64_t end = std::min(begin + options.chunk, range.count);
      for (uint64_t i = begin; i < end; ++i) {
        if ((i - begin) % kSeedBatch == 0) {
          PrepareSeeds(range.Seed(i), static_cast<uint32_t>(std::min<uint64_t>(kSeedBatch, end - i)));
        }
        visitor.Visit(worker, range.Seed(i));
      }
      looked.fetch_add(end - begin, std::memory_order_relaxed);
      if (!visitor.ChunkDone(worker, chunk)) stop = true;
    }
  };

  const double start = Now();
  const unsigned threads = std::max(1u, options.threads);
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
        WriteToStandardError(line);
      }
      WriteToStandardError("\n");
    });
  }
  work(0);
  for (std::thread& t : pool) t.join();
  finished = true;
  if (reporter.joinable()) reporter.join();
  return {looked.load(), Now() - start};
}

}  // namespace backstory
