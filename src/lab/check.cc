#include "lab/check.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/writer.h"
#include "driver/run.h"
#include "lab/scan.h"
#include "origins/origins.h"

namespace backstory {

namespace {

constexpr uint64_t kOnes = 0x0101010101010101u;
constexpr uint64_t kHighs = 0x8080808080808080u;

// Whether any of the 8 bytes of `x` is below 0x20 or above 0x7E: a byte that
// is not printable ASCII, or a line end. Eight bytes at a time, since all
// but a few dozen bytes of a story are plain letters.
constexpr bool AnyUnprintable(uint64_t x) {
  const uint64_t below = (x - kOnes * 0x20) & ~x & kHighs;
  const uint64_t above = ((x + kOnes * (0x7F - 0x7E)) | x) & kHighs;
  return (below | above) != 0;
}

// The lines of each paragraph after the banner; a paragraph ends at an
// empty line. Returns the first fault in line order, or nothing.
struct Paragraphs {
  int lines[5] = {};
  std::size_t paragraph = 0;
  const char* fault = nullptr;

  void Line(bool empty) {
    if (fault != nullptr) return;
    if (!empty) {
      if (paragraph == 4) {
        fault = "the story does not have four paragraphs";
      } else {
        ++lines[paragraph];
      }
    } else if (lines[paragraph] == 0) {
      fault = "two empty lines in a row";
    } else {
      ++paragraph;
    }
  }
};

}  // namespace

// One pass over the bytes that checks them and counts the lines; the faults
// are reported in the order of importance: the bytes, the banner, the last
// line end, then the paragraphs.
std::string CheckFrame(std::string_view output) {
  const std::string_view banner = BannerText();
  const char* const text = output.data();
  const std::size_t size = output.size();
  Paragraphs paragraphs;
  std::size_t lineStart = 0;
  std::size_t i = 0;
  while (i < size) {
    if (i + 8 <= size) {
      uint64_t word;
      std::memcpy(&word, text + i, 8);
      if (!AnyUnprintable(word)) {
        i += 8;
        continue;
      }
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c <= 0x7E) {
      ++i;
      continue;
    }
    if (c == '\r' && i + 1 < size && text[i + 1] == '\n') {
      if (lineStart >= banner.size()) paragraphs.Line(i == lineStart);
      i += 2;
      lineStart = i;
      continue;
    }
    if (c == '\r') return "a CR without LF";
    if (c == '\n') return "an LF without CR";
    return "a byte that is not printable ASCII";
  }
  if (!output.starts_with(banner)) return "the banner is wrong";
  if (lineStart != size || size == banner.size()) return "the output does not end with a line end";
  if (paragraphs.fault != nullptr) return paragraphs.fault;
  if (paragraphs.paragraph != 4) return "the story does not have four paragraphs";
  const int* lines = paragraphs.lines;
  if (lines[0] < 9) return "the life story is too short";
  if (lines[1] < 4 || lines[1] > 5) return "the traits paragraph has a wrong length";
  if (lines[2] != 1) return "the marriage paragraph is not one line";
  if (lines[3] != 1) return "the wealth paragraph is not one line";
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
