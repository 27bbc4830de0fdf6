#include "lab/search.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "story/story.h"

namespace backstory {
namespace {

class Search final : public SeedVisitor {
 public:
  Search(const Matcher* matcher, unsigned threads, uint64_t wanted,
         const std::function<void(std::span<const uint32_t>)>& found)
      : matcher_(matcher), wanted_(wanted), found_(found), workers_(threads) {
    if (matcher_ != nullptr) {
      for (Worker& w : workers_) w.scratch = matcher_->NewScratch();
    }
  }

  void Visit(Teller& t, unsigned worker, uint32_t seed) override {
    Worker& w = workers_[worker];
    const Told told = TellSeed(t, seed);
    if (!told.chosen) return;
    if (matcher_ == nullptr || matcher_->Matches(told.Story(), *w.scratch)) [[unlikely]] {
      w.matched.push_back(seed);
      ++matches_;
    }
  }

  bool ChunkDone(unsigned worker, uint64_t chunk) override {
    Worker& w = workers_[worker];
    const std::lock_guard<std::mutex> hold(lock_);
    waiting_[chunk] = std::move(w.matched);
    w.matched.clear();
    // Hand over what lies before every chunk still under way.
    std::vector<uint32_t> ready;
    while (given_ < wanted_ && !waiting_.empty() && waiting_.begin()->first == nextChunk_) {
      for (const uint32_t seed : waiting_.begin()->second) {
        if (given_ == wanted_) break;
        ready.push_back(seed);
        ++given_;
      }
      waiting_.erase(waiting_.begin());
      ++nextChunk_;
    }
    if (!ready.empty()) found_(ready);
    return given_ < wanted_;
  }

  std::string Progress() const override { return ", " + std::to_string(matches_.load()) + " matched"; }

  uint64_t given() const { return given_; }

 private:
  struct Worker {
    std::unique_ptr<Matcher::Scratch> scratch;
    std::vector<uint32_t> matched;  // in the chunk under way
  };
  const Matcher* matcher_;
  const uint64_t wanted_;
  const std::function<void(std::span<const uint32_t>)>& found_;
  std::vector<Worker> workers_;
  std::atomic<uint64_t> matches_{0};
  std::mutex lock_;
  std::map<uint64_t, std::vector<uint32_t>> waiting_;  // chunks done, not yet handed over
  uint64_t nextChunk_ = 0;
  uint64_t given_ = 0;
};

}  // namespace

uint64_t FindMatches(const Matcher* matcher, SeedRange range, ScanOptions scan, uint64_t wanted,
                     const std::function<void(std::span<const uint32_t>)>& found) {
  // Small chunks: the first matches show sooner, and few seeds are looked at
  // past the last one wanted.
  scan.chunk = 1 << 12;
  Search search(matcher, scan.threads, wanted, found);
  ForEachSeed(range, scan, search);
  return search.given();
}

}  // namespace backstory
