#include "lab/lab.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/version.h"
#include "core/writer.h"
#include "driver/run.h"
#include "find/pattern.h"
#include "find/set.h"
#include "lab/check.h"
#include "lab/formats.h"
#include "lab/match.h"
#include "lab/options.h"
#include "lab/scan.h"
#include "lab/search.h"
#include "lab/stats.h"
#include "lab/told.h"
#include "platform/platform.h"

namespace backstory {
namespace {

void Print(const std::string& text) { WriteToStandardOutput(text); }

void Say(const std::string& message) { WriteToStandardError("backstory-lab: " + message + "\n"); }

int Fail(const std::string& message) {
  Say(message);
  return 2;
}

ScanOptions Scanning(const LabSettings& settings) {
  ScanOptions scan;
  scan.threads = settings.threads != 0 ? settings.threads : EveryCore();
  scan.progress = platform::IsTerminal(platform::Stream::kError);
  return scan;
}

int RunCheck(const LabSettings& settings) {
  SweepOptions options;
  options.firstSeed = settings.seed;
  options.count = settings.count;
  const ScanOptions scan = Scanning(settings);
  options.threads = scan.threads;
  options.progress = scan.progress;
  const SweepResult result = Sweep(options);
  char line[256];
  std::snprintf(line, sizeof line,
                "checked %llu stories from seed %u on %u threads in %.2f s: %llu failures, "
                "%.0f stories per second\n",
                static_cast<unsigned long long>(result.checked), settings.seed, options.threads,
                result.seconds, static_cast<unsigned long long>(result.failures),
                result.seconds > 0.0 ? static_cast<double>(result.checked) / result.seconds : 0.0);
  Print(line);
  if (result.failures == 0) return 0;
  std::snprintf(line, sizeof line, "first failing seed: %u (%s)\n", result.firstFailingSeed,
                result.firstReason.c_str());
  Print(line);
  Print(std::string(TellStoryToMemory(result.firstFailingSeed)));
  return 1;
}

// Prints the stories of a range, one after another.
int RunStories(const LabSettings& settings) {
  const SeedRange range{settings.seed, settings.count};
  if (settings.format == Format::kText) {
    // The program's own path: each story straight into the writer.
    for (uint64_t i = 0; i < range.count; ++i) {
      if (i % kSeedBatch == 0) {
        PrepareSeeds(range.Seed(i), static_cast<uint32_t>(std::min<uint64_t>(kSeedBatch, range.count - i)));
      }
      TellStoryForTick(range.Seed(i));
    }
    FlushOutput();
    return 0;
  }
  LabOutput out;
  for (uint64_t i = 0; i < range.count; ++i) {
    const uint32_t seed = range.Seed(i);
    AppendStory(settings.format, seed, TellNoted(seed), false, out.text());
    out.FlushIfFull();
  }
  out.Flush();
  return 0;
}

// The stats of a range, of every story or of those that match.
class Counting final : public SeedVisitor {
 public:
  Counting(const Matcher* matcher, unsigned threads) : matcher_(matcher), workers_(threads) {
    if (matcher_ != nullptr) {
      for (Worker& w : workers_) {
        w.scratch = matcher_->NewScratch();
        if (!w.scratch->failure.empty()) failure_ = w.scratch->failure;
      }
    }
  }

  void Visit(unsigned worker, uint32_t seed) override {
    Worker& w = workers_[worker];
    if (w.failed) return;
    const Told& told = TellNoted(seed);
    if (matcher_ != nullptr) {
      const Matcher::Verdict verdict = matcher_->Matches(told.Story(), *w.scratch);
      if (verdict == Matcher::Verdict::kFailed) w.failed = true;
      if (verdict != Matcher::Verdict::kYes) return;
    }
    w.stats.Add(told);
  }

  bool ChunkDone(unsigned worker, uint64_t) override { return !workers_[worker].failed; }

  // Why the engine failed, on any thread; empty if it never did.
  std::string Failure() const {
    for (const Worker& w : workers_) {
      if (w.failed) return w.scratch->failure;
    }
    return failure_;
  }

  Stats Total() const {
    Stats total;
    for (const Worker& w : workers_) total.Merge(w.stats);
    return total;
  }

 private:
  struct Worker {
    std::unique_ptr<Matcher::Scratch> scratch;
    Stats stats;
    bool failed = false;
  };
  const Matcher* matcher_;
  std::vector<Worker> workers_;
  std::string failure_;
};

int SearchFailed(const std::string& why) {
  Say("the search failed: " + why);
  return 3;
}

int RunSearch(const LabSettings& settings, const Matcher& matcher) {
  // Every seed once at the most, from N on, going on from 0 after the last.
  const SeedRange range{settings.haveSeed ? settings.seed : TickCount(), kSeedSpace};
  LabOutput out;
  const SearchResult result = FindMatches(matcher, range, Scanning(settings), settings.count, [&](uint32_t seed) {
    AppendStory(settings.format, seed, TellNoted(seed), true, out.text());
    // Shown at once: a rare story may take minutes to find.
    out.Flush();
  });
  if (!result.failure.empty()) return SearchFailed(result.failure);
  const uint64_t found = result.found;
  if (found == settings.count) return 0;
  if (found == 0) {
    Say("no story in the whole seed space matches");
  } else {
    Say("only " + std::to_string(found) + " stories in the whole seed space match");
  }
  return 1;
}

int RunStats(const LabSettings& settings, const Matcher* matcher) {
  const ScanOptions scan = Scanning(settings);
  Counting counting(matcher, scan.threads);
  if (const std::string failure = counting.Failure(); !failure.empty()) return SearchFailed(failure);
  ForEachSeed({settings.seed, settings.count}, scan, counting);
  if (const std::string failure = counting.Failure(); !failure.empty()) return SearchFailed(failure);
  Print(counting.Total().Report());
  return 0;
}

}  // namespace

int RunLab(int argc, const char* const* argv) {
  LabSettings settings;
  if (const std::string error = ParseLabArguments(argc, argv, settings); !error.empty())
    return Fail(error);
  if (settings.help) {
    Print(LabUsage());
    return 0;
  }
  if (settings.version) {
    Print("backstory-lab " + std::string(kVersion) + "\n");
    return 0;
  }
  if (settings.check) return RunCheck(settings);
  std::unique_ptr<Matcher> matcher;
  if (settings.Searching()) {
    find::PatternSet patterns;
    if (const std::string error = patterns.Parse(settings.match, settings.exclude); !error.empty()) return Fail(error);
    // Answered before any story is told: a search would look at every seed.
    if (const int impossible = patterns.FirstImpossible(find::StoryAlphabet()); impossible >= 0 && !settings.stats) {
      Say("no story can match --match '" + find::Quote(settings.match[static_cast<std::size_t>(impossible)]) +
          "': stories are made of " + std::string(find::kStoryAlphabetWords));
      return 1;
    }
    std::string error;
    matcher = Matcher::Compile(patterns, error);
    if (matcher == nullptr) return Fail(error);
  }
  if (settings.stats) return RunStats(settings, matcher.get());
  if (matcher != nullptr) return RunSearch(settings, *matcher);
  return RunStories(settings);
}

}  // namespace backstory
