#include "lab/check.h"

#include <algorithm>
#include <vector>

#include "core/writer.h"
#include "driver/run.h"
#include "lab/scan.h"
#include "origins/origins.h"

namespace backstory {

std::string CheckFrame(std::string_view output) {
  for (std::size_t i = 0; i < output.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(output[i]);
    if (c >= 0x20 && c <= 0x7E) continue;
    if (c == '\r' && i + 1 < output.size() && output[i + 1] == '\n') {
      ++i;
      continue;
    }
    if (c == '\r') return "a CR without LF";
    if (c == '\n') return "an LF without CR";
    return "a byte that is not printable ASCII";
  }
  if (!output.starts_with(BannerText())) return "the banner is wrong";
  std::string_view rest = output.substr(BannerText().size());
  if (!rest.ends_with("\r\n")) return "the output does not end with a line end";
  // Count the lines of each paragraph; a paragraph ends at an empty line.
  int paragraphs[5] = {};
  std::size_t paragraph = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find("\r\n");
    const bool empty = end == 0;
    rest.remove_prefix(end + 2);
    if (!empty) {
      if (paragraph == 4) return "the story does not have four paragraphs";
      ++paragraphs[paragraph];
    } else if (paragraphs[paragraph] == 0) {
      return "two empty lines in a row";
    } else {
      ++paragraph;
    }
  }
  if (paragraph != 4) return "the story does not have four paragraphs";
  if (paragraphs[0] < 9) return "the life story is too short";
  if (paragraphs[1] < 4 || paragraphs[1] > 5) return "the traits paragraph has a wrong length";
  if (paragraphs[2] != 1) return "the marriage paragraph is not one line";
  if (paragraphs[3] != 1) return "the wealth paragraph is not one line";
  return {};
}

std::string CheckRecord(const Character& c) {
  if (!(c.standing >= 0.0)) return "standing is negative";
  if (!(c.looks >= 0.0)) return "looks is negative";
  if (c.race < 0 || c.race >= kHybrid) return "race is out of range";
  if (c.fatherPresent != 0 && c.fatherPresent != 1) return "fatherPresent is not 0 or 1";
  if (c.motherPresent != 0 && c.motherPresent != 1) return "motherPresent is not 0 or 1";
  if (c.adultAge < 3) return "adultAge is below 3";
  return {};
}

SweepResult Sweep(const SweepOptions& options) {
  // Each worker keeps its own lowest failure; merged when all are done.
  struct Worker {
    uint64_t failures = 0;
    bool failed = false;
    uint32_t firstSeed = 0;
    std::string firstReason;
  };
  class Checker final : public SeedVisitor {
   public:
    Checker(const SweepOptions& options, unsigned threads) : options_(options), workers_(threads) {}
    void Visit(unsigned worker, uint32_t seed) override {
      const std::string_view story = TellStoryToMemory(seed);
      if (options_.afterStory != nullptr) options_.afterStory(seed);
      std::string reason = CheckFrame(story);
      if (reason.empty()) reason = CheckRecord(character);
      if (reason.empty()) [[likely]] return;
      Worker& w = workers_[worker];
      ++w.failures;
      if (!w.failed || seed < w.firstSeed) {
        w.failed = true;
        w.firstSeed = seed;
        w.firstReason = std::move(reason);
      }
    }
    void Merge(SweepResult& result) const {
      bool any = false;
      for (const Worker& w : workers_) {
        result.failures += w.failures;
        if (w.failed && (!any || w.firstSeed < result.firstFailingSeed)) {
          any = true;
          result.firstFailingSeed = w.firstSeed;
          result.firstReason = w.firstReason;
        }
      }
    }

   private:
    const SweepOptions& options_;
    std::vector<Worker> workers_;
  };

  ScanOptions scan;
  scan.threads = std::max(1u, options.threads);
  scan.progress = options.progress;
  Checker checker(options, scan.threads);
  const ScanResult done = ForEachSeed({options.firstSeed, options.count}, scan, checker);
  SweepResult result;
  result.checked = done.looked;
  result.seconds = done.seconds;
  checker.Merge(result);
  return result;
}

}  // namespace backstory
