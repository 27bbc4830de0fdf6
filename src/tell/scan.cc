/*
 * Shares a range of seeds out among threads in chunks and hands each seed to a visitor. In
 * ScanSeeds every worker has its own Teller and takes chunk numbers from one atomic counter, until
 * the chunks run out, the caller's halt flag is set, ChunkDone returns false or a worker throws.
 * FirstWanted is such a visitor: its workers share one atomic index that only ever falls, which
 * ends at the first match.
 */
#include "tell/scan.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace backstory {

unsigned EveryCore() {
  if constexpr (kScansOnThreads) return std::max(1u, std::thread::hardware_concurrency());
  return 1;
}

void FirstWanted::Visit(Teller& t, unsigned worker, uint32_t seed) {
  // The subtraction wraps modulo 2^32, so a range that runs past the last seed keeps its order:
  // with from_ at 4294967295, seed 0 has index 1.
  const uint64_t i = static_cast<uint32_t>(seed - from_);
  if (i >= first_.load(std::memory_order_relaxed)) return;
  if (!Wanted(worker, seed, TellSeed(t, seed))) return;
  // The lowest found, whichever thread finds it last.
  uint64_t first = first_.load();
  // A failed exchange reloads first, so the loop ends once this index is stored or a lower one is
  // already there.
  while (i < first && !first_.compare_exchange_weak(first, i)) {
  }
}

bool FirstWanted::ChunkDone(unsigned, uint64_t) {
  return first_.load() == kNone && !stop_.load(std::memory_order_relaxed);
}

uint64_t ScanSeeds(SeedRange range, const SeedScan& scan, SeedVisitor& visitor) {
  std::atomic<uint64_t> next{0};
  std::atomic<uint64_t> looked{0};
  std::atomic<bool> stop{false};
  // Rounded up, so that a last, shorter chunk counts: 20000 seeds in chunks of 16384 make 2
  // chunks, the second of 3616.
  const uint64_t chunks = (range.count + scan.chunk - 1) / scan.chunk;
  const unsigned threads = kScansOnThreads ? std::max(1u, scan.threads) : 1u;
  std::vector<std::unique_ptr<Teller>> tellers;
  for (unsigned t = 0; t < threads; ++t) {
    tellers.push_back(std::make_unique<Teller>());
    tellers.back()->Listen(scan.listener);
  }
  const auto halted = [&] {
    return stop.load(std::memory_order_relaxed) || (scan.halt != nullptr && scan.halt->load(std::memory_order_relaxed));
  };
  const auto work = [&](unsigned worker) {
    Teller& teller = *tellers[worker];
    while (!halted()) {
      const uint64_t chunk = next.fetch_add(1);
      if (chunk >= chunks) break;
      const uint64_t begin = chunk * scan.chunk;
      const uint64_t end = std::min(begin + scan.chunk, range.count);
      ForEachSeed(teller, {range.Seed(begin), end - begin}, [&](uint32_t seed) {
        visitor.Visit(teller, worker, seed);
        return true;
      });
      looked.fetch_add(end - begin, std::memory_order_relaxed);
      if (scan.looked != nullptr) scan.looked->fetch_add(end - begin, std::memory_order_relaxed);
      if (!visitor.ChunkDone(worker, chunk)) stop = true;
    }
  };
  // The first thing a thread throws (memory run out) stops the scan.
  std::mutex failing;
  std::exception_ptr failure;
  const auto guarded = [&](unsigned worker) {
    try {
      work(worker);
    } catch (...) {
      const std::lock_guard<std::mutex> hold(failing);
      if (!failure) failure = std::current_exception();
      stop = true;
    }
  };
  unsigned ran = 1;
  if constexpr (kScansOnThreads) {
    std::vector<std::thread> pool;
    // Reserved up front so that emplace_back need not grow the vector while threads run: a
    // bad_alloc there would pass the catch below and destroy joinable threads, which ends the
    // process.
    pool.reserve(threads - 1);
    try {
      for (unsigned t = 1; t < threads; ++t) pool.emplace_back(guarded, t);
    } catch (const std::system_error&) {
      // The system starts no more threads: the chunks are shared out among
      // those it started.
    }
    ran = static_cast<unsigned>(pool.size()) + 1;
    guarded(0);
    for (std::thread& t : pool) t.join();
  } else {
    guarded(0);
  }
  if (scan.ran != nullptr) *scan.ran = ran;
  // Thrown only after the joins, since the workers use this function's locals by reference.
  if (failure) std::rethrow_exception(failure);
  return looked.load();
}

}  // namespace backstory
