#include "lab/search.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "tell/tell.h"

namespace backstory {
namespace {

class Search final : public SeedVisitor {
 public:
  Search(const Matcher* matcher, unsigned threads, uint64_t wanted,
         const std::function<void(std::span<const uint32_t>)>& found, Stats* stats)
      : matcher_(matcher), wanted_(wanted), found_(found), stats_(stats), workers_(threads) {
    if (matcher_ == nullptr) return;
    for (Worker& w : workers_) {
      w.scratch = matcher_->NewScratch();
      if (!w.scratch->failure.empty()) Failed(w.scratch->failure);
    }
  }

  void Visit(Teller& t, unsigned worker, uint32_t seed) override {
    Worker& w = workers_[worker];
    // The rest of a failed chunk is not needed; a chunk before it is.
    if (w.chunkFailed) [[unlikely]]
      return;
    const StoryView told = TellSeed(t, seed);
    if (!told.chosen) return;
    const Matcher::Verdict verdict =
        matcher_ == nullptr ? Matcher::Verdict::kYes : matcher_->Matches(told.AfterBanner(), *w.scratch);
    if (verdict == Matcher::Verdict::kYes) [[unlikely]] {
      w.matched.push_back(seed);
      if (stats_ != nullptr) w.Counted().Add(told);
      w.matches.store(w.matches.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    } else if (verdict == Matcher::Verdict::kFailed) [[unlikely]] {
      w.chunkFailed = true;
      Failed(w.scratch->failure);
    }
  }

  bool ChunkDone(unsigned worker, uint64_t chunk) override {
    Worker& w = workers_[worker];
    const std::lock_guard<std::mutex> hold(lock_);
    // A chunk whose verdicts are not all known is never handed over, nor is
    // any after it; those before it were all started, and are finished and
    // handed over, so that a failing search prints the same as any other.
    if (w.chunkFailed) firstFailed_ = std::min(firstFailed_, chunk);
    if (chunk < firstFailed_) waiting_[chunk] = {std::move(w.matched), std::move(w.stats)};
    w.matched.clear();
    w.chunkFailed = false;
    // Hand over what lies before every chunk still under way.
    std::vector<uint32_t> ready;
    while (given_ < wanted_ && !waiting_.empty() && waiting_.begin()->first == nextChunk_ &&
           nextChunk_ < firstFailed_) {
      Done& done = waiting_.begin()->second;
      const bool whole = done.seeds.size() <= wanted_ - given_;
      for (const uint32_t seed : done.seeds) {
        if (given_ == wanted_) break;
        ready.push_back(seed);
        ++given_;
        // Of a chunk only partly wanted, the stories wanted are told again.
        if (stats_ != nullptr && !whole) stats_->Add(TellSeed(*teller_, seed));
      }
      if (stats_ != nullptr && whole && done.stats != nullptr) stats_->Merge(*done.stats);
      waiting_.erase(waiting_.begin());
      ++nextChunk_;
    }
    if (!ready.empty()) found_(ready);
    return !failed_ && given_ < wanted_;
  }

  std::string Progress() const override {
    uint64_t matches = 0;
    for (const Worker& w : workers_) matches += w.matches.load(std::memory_order_relaxed);
    return ", " + std::to_string(matches) + " matched";
  }

  SearchResult Result() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return SearchResult{given_, failure_};
  }
  bool failed() const { return failed_; }

 private:
  void Failed(const std::string& why) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!failed_) failure_ = why;
    failed_ = true;
  }

  // A cache line's each: the workers write theirs all the time.
  struct alignas(64) Worker {
    std::atomic<uint64_t> matches{0};  // for the progress line, written by the worker alone
    std::unique_ptr<Matcher::Scratch> scratch;
    std::vector<uint32_t> matched;  // in the chunk under way
    std::unique_ptr<Stats> stats;   // of those, when counted
    Stats& Counted() {
      if (stats == nullptr) stats = std::make_unique<Stats>();
      return *stats;
    }
    bool chunkFailed = false;
  };
  // A chunk done: its matches, and their stats when counted.
  struct Done {
    std::vector<uint32_t> seeds;
    std::unique_ptr<Stats> stats;  // none when none was counted
  };
  const Matcher* matcher_;
  const uint64_t wanted_;
  const std::function<void(std::span<const uint32_t>)>& found_;
  Stats* const stats_;
  const std::unique_ptr<Teller> teller_ = std::make_unique<Teller>();  // tells again what a cut chunk gives
  std::vector<Worker> workers_;
  mutable std::mutex lock_;
  std::atomic<bool> failed_{false};
  std::string failure_;
  uint64_t firstFailed_ = UINT64_MAX;  // the first chunk with a failure
  std::map<uint64_t, Done> waiting_;   // chunks done, not yet handed over
  uint64_t nextChunk_ = 0;
  uint64_t given_ = 0;
};

}  // namespace

SearchResult FindMatches(const Matcher* matcher, SeedRange range, ScanOptions scan, uint64_t wanted,
                         const std::function<void(std::span<const uint32_t>)>& found, Stats* stats) {
  // Small chunks: the first matches show sooner, and few seeds are looked at
  // past the last one wanted. Stats show nothing before the end: large ones,
  // whose stats are merged less often.
  scan.chunk = stats == nullptr ? 1 << 12 : 1 << 16;
  Search search(matcher, scan.threads, wanted, found, stats);
  if (!search.failed()) ScanWithProgress(range, scan, search);
  return search.Result();
}

}  // namespace backstory
