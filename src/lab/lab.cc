#include "lab/lab.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/output.h"
#include "core/version.h"
#include "echo/echo.h"
#include "facts/choose.h"
#include "facts/rows.h"
#include "find/pattern.h"
#include "find/set.h"
#include "lab/check.h"
#include "lab/formats.h"
#include "lab/match.h"
#include "lab/options.h"
#include "lab/scan.h"
#include "lab/search.h"
#include "lab/stats.h"
#include "platform/platform.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// The lab's run: its settings, the character it chooses, and its two streams.
struct Lab {
  const LabSettings& settings;
  const Choice& choice;
  StandardOutput& out;

  void Print(std::string_view text) const { out.Take(text); }
  void Say(const std::string& message) const { out.Say(message); }
};

ScanOptions Scanning(const Lab& lab, ProgressLine& progress) {
  ScanOptions scan;
  scan.threads = lab.settings.threads != 0 ? lab.settings.threads : EveryCore();
  scan.progress = &progress;
  scan.listener = &lab.choice;
  return scan;
}

bool OnATerminal() { return platform::IsTerminal(platform::Stream::kError); }

int RunCheck(const Lab& lab) {
  const LabSettings& settings = lab.settings;
  SweepOptions options;
  options.firstSeed = settings.seed;
  options.count = settings.count;
  ProgressLine progress(OnATerminal());
  const ScanOptions scan = Scanning(lab, progress);
  options.threads = scan.threads;
  options.progress = &progress;
  const SweepResult result = Sweep(options);
  progress.Erase();
  const double rate = result.seconds > 0.0 ? static_cast<double>(result.checked) / result.seconds : 0.0;
  char line[256];
  std::snprintf(line, sizeof line, " in %.2f s: %s, %.0f stories per second\n", result.seconds,
                Counted(result.failures, "failure", "failures").c_str(), rate);
  lab.Print("checked " + Counted(result.checked, "story", "stories") + " from seed " + std::to_string(settings.seed) +
            " on " + Counted(result.threads, "thread", "threads") + line);
  if (result.failures == 0) return 0;
  std::snprintf(line, sizeof line, "first failing seed: %u (%s)\n", result.firstFailingSeed,
                result.firstReason.c_str());
  lab.Print(line);
  lab.Print(TellCopy(result.firstFailingSeed).text);
  return 1;
}

// Prints the stories of a range, one after another.
int RunStories(const Lab& lab) {
  const LabSettings& settings = lab.settings;
  const SeedRange range{settings.seed, settings.count};
  const auto t = std::make_unique<Teller>();
  if (settings.format == Format::kText) {
    // The program's own path: each story straight into the writer.
    t->SendTo(&lab.out);
    ForEachSeed(*t, range, [&](uint32_t seed) {
      TellTick(*t, seed);
      return true;
    });
    t->Flush();
    return 0;
  }
  LabOutput out(lab.out);
  ForEachSeed(*t, range, [&](uint32_t seed) {
    AppendStory(settings.format, seed, TellSeed(*t, seed), false, out.text());
    out.FlushIfFull();
    return true;
  });
  out.Flush();
  return 0;
}

// The stats of a range of seeds.
class Counting final : public SeedVisitor {
 public:
  explicit Counting(unsigned threads) : stats_(threads) {}

  void Visit(Teller& t, unsigned worker, uint32_t seed) override { stats_[worker].Add(TellSeed(t, seed)); }

  Stats Total() const {
    Stats total;
    for (const Stats& s : stats_) total.Merge(s);
    return total;
  }

 private:
  std::vector<Stats> stats_;  // a worker's each
};

int SearchFailed(const Lab& lab, const std::string& why) {
  lab.Say("the search failed: " + why);
  return 3;
}

// The first K stories a search finds, handed to `found` in seed order, told
// again (or only counted in `stats`: nullptr for `found`); then what the
// search says: 0 when it found K, else its status, with the message said.
// `handed` runs after each run of stories handed over together.
template <class Found, class Handed>
int Search(const Lab& lab, const Matcher* matcher, ProgressLine& progress, Found found, Handed handed,
           Stats* stats = nullptr) {
  const LabSettings& settings = lab.settings;
  // Every seed once at the most, from N on, going on from 0 after the last.
  const SeedRange range{settings.haveSeed ? settings.seed : platform::TickCount(), settings.within};
  const auto t = std::make_unique<Teller>();
  const auto hand = [&](std::span<const uint32_t> seeds) {
    if constexpr (!std::is_same_v<Found, std::nullptr_t>) {
      for (const uint32_t seed : seeds) found(seed, TellSeed(*t, seed));
    }
    handed();
  };
  const SearchResult result = FindMatches(matcher, range, Scanning(lab, progress), settings.count, hand, stats);
  progress.Erase();
  if (!result.failure.empty()) return SearchFailed(lab, result.failure);
  const uint64_t count = result.found;
  if (count == settings.count) return 0;
  const std::string where = settings.within == kSeedSpace
                                ? "the whole seed space"
                                : "the " + std::to_string(settings.within) + " seeds looked at";
  if (count == 0) {
    lab.Say("no story in " + where + " matches");
  } else {
    lab.Say("only " + Counted(count, "story", "stories") + " in " + where + (count == 1 ? " matches" : " match"));
  }
  return 1;
}

int RunSearch(const Lab& lab, const Matcher* matcher) {
  LabOutput out(lab.out);
  ProgressLine progress(OnATerminal());
  return Search(
      lab, matcher, progress,
      [&](uint32_t seed, const StoryView& told) {
        AppendStory(lab.settings.format, seed, told, true, out.text());
        out.FlushIfFull();
      },
      [&] {
        // Shown at once, on a line of its own: a rare story may take minutes.
        progress.Erase();
        out.Flush();
      });
}

// The stats of seeds N to N+K-1, or of the first K stories a search finds.
int RunStats(const Lab& lab, const Matcher* matcher) {
  const LabSettings& settings = lab.settings;
  ProgressLine progress(OnATerminal());
  if (settings.Searching()) {
    Stats stats;
    const int status = Search(
        lab, matcher, progress, nullptr, [] {}, &stats);
    if (status != 3) lab.Print(stats.Report());
    return status;
  }
  const ScanOptions scan = Scanning(lab, progress);
  Counting counting(scan.threads);
  ScanWithProgress({settings.seed, settings.count}, scan, counting);
  progress.Erase();
  lab.Print(counting.Total().Report());
  return 0;
}

}  // namespace

int RunList(const Lab& lab) {
  std::string text;
  if (!lab.settings.listFact) {
    for (const std::string& line : ListFacts()) text.append(line).append("\n");
  } else {
    const std::string_view name = *lab.settings.listFact;
    if (name.find_first_of(kOperatorBytes) != std::string_view::npos) {
      lab.Say("--list takes a fact's name alone, not a condition: --list race lists the races");
      return 2;
    }
    // Named as in a condition, with the same words when there is no such fact.
    std::string error;
    const FactRow* row = FactNamed(name, error);
    if (row == nullptr) {
      lab.Say(error);
      return 2;
    }
    for (const std::string& value : ListValues(row->fact)) text.append(value).append("\n");
  }
  lab.Print(text);
  return 0;
}

int RunLab(int argc, const char* const* argv, StandardOutput& out) {
  LabSettings settings;
  Choice choice;
  const Lab lab{settings, choice, out};
  if (const std::string error = ParseLabArguments(argc, argv, settings); !error.empty()) {
    lab.Say(error);
    return 2;
  }
  for (const std::string& condition : settings.where) {
    if (std::string error; !choice.Add(condition, error)) {
      lab.Say(error);
      return 2;
    }
  }
  if (settings.help) {
    lab.Print(LabUsage());
    return 0;
  }
  if (settings.version) {
    lab.Print("backstory-lab " + std::string(kVersion) + "\n");
    return 0;
  }
  if (settings.list) return RunList(lab);
  if (settings.check) return RunCheck(lab);
  // A choice no character can meet is answered before any story is told.
  if (std::string why; !choice.CanBeMet(why)) {
    lab.Say(why);
    return 1;
  }
  std::unique_ptr<Matcher> matcher;
  if (!settings.match.empty() || !settings.exclude.empty()) {
    find::PatternSet patterns;
    if (const std::string error = patterns.Parse(settings.match, settings.exclude); !error.empty()) {
      lab.Say(error);
      return 2;
    }
    // Answered before any story is told: a search would look at every seed.
    if (const int impossible = patterns.FirstImpossible(find::StoryAlphabet()); impossible >= 0) {
      lab.Say("no story can match --match '" + Echo(settings.match[static_cast<std::size_t>(impossible)]) +
              "': stories are made of " + std::string(find::kStoryAlphabetWords));
      return 1;
    }
    std::string error;
    matcher = Matcher::Compile(patterns, error);
    if (matcher == nullptr) {
      lab.Say(error);
      return 2;
    }
  }
  if (settings.stats) return RunStats(lab, matcher.get());
  if (settings.Searching()) return RunSearch(lab, matcher.get());
  return RunStories(lab);
}

}  // namespace backstory
