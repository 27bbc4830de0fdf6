#include "lab/check.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

#include "lab/scan.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {

namespace {

// Bit k set where byte k of the 16 at `p` is not printable ASCII: a line end,
// a control character, or anything from 0x7F up. Sixteen bytes at a time,
// since all but a few dozen bytes of a story are plain letters.
uint32_t Unprintable16(const char* p) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  // As signed bytes, everything from 0x80 up is below 0x20 too.
  const __m128i low = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
  const __m128i del = _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(low, del)));
#else
  uint32_t mask = 0;
  for (int k = 0; k < 16; ++k) {
    const unsigned char c = static_cast<unsigned char>(p[k]);
    mask |= static_cast<uint32_t>(c < 0x20 || c > 0x7E) << k;
  }
  return mask;
#endif
}

// The lines of each paragraph after the banner; a paragraph ends at an
// empty line. Keeps the first fault in line order.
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

// Walks the bytes that are not printable ASCII: each must be the CR of a
// CR LF, which ends a line.
class LineWalk {
 public:
  LineWalk(std::string_view text, std::size_t bannerSize) : text_(text), bannerSize_(bannerSize) {}

  // Takes the byte at `at`; returns a fault, or nothing.
  const char* Special(std::size_t at) {
    if (at < resume_) return nullptr;  // the LF of a CR LF already taken
    const char c = text_[at];
    if (c == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n') {
      if (lineStart_ >= bannerSize_) paragraphs.Line(at == lineStart_);
      resume_ = lineStart_ = at + 2;
      return nullptr;
    }
    if (c == '\r') return "a CR without LF";
    if (c == '\n') return "an LF without CR";
    return "a byte that is not printable ASCII";
  }

  std::size_t lineStart() const { return lineStart_; }
  Paragraphs paragraphs;

 private:
  std::string_view text_;
  std::size_t bannerSize_;
  std::size_t lineStart_ = 0;
  std::size_t resume_ = 0;
};

}  // namespace

// One pass over the bytes that checks them and counts the lines; the faults
// are reported in the order of importance: the bytes, the banner, the last
// line end, then the paragraphs.
std::string CheckFrame(std::string_view output) {
  const std::string_view banner = BannerText();
  const std::size_t size = output.size();
  LineWalk walk(output, banner.size());
  std::size_t i = 0;
  // 64 bytes a turn: nearly every turn holds a line end, so the test of the
  // turn is always taken and costs no mispredicted branch.
  for (; i + 64 <= size; i += 64) {
    const char* const p = output.data() + i;
    uint64_t mask = uint64_t{Unprintable16(p)} | uint64_t{Unprintable16(p + 16)} << 16 |
                    uint64_t{Unprintable16(p + 32)} << 32 | uint64_t{Unprintable16(p + 48)} << 48;
    for (; mask != 0; mask &= mask - 1) {
      if (const char* fault = walk.Special(i + static_cast<std::size_t>(std::countr_zero(mask)))) return fault;
    }
  }
  for (; i + 16 <= size; i += 16) {
    for (uint32_t mask = Unprintable16(output.data() + i); mask != 0; mask &= mask - 1) {
      if (const char* fault = walk.Special(i + static_cast<std::size_t>(std::countr_zero(mask)))) return fault;
    }
  }
  for (; i < size; ++i) {
    const unsigned char c = static_cast<unsigned char>(output[i]);
    if (c >= 0x20 && c <= 0x7E) continue;
    if (const char* fault = walk.Special(i)) return fault;
  }
  if (!output.starts_with(banner)) return "the banner is wrong";
  if (walk.lineStart() != size || size == banner.size()) return "the output does not end with a line end";
  const Paragraphs& paragraphs = walk.paragraphs;
  if (paragraphs.fault != nullptr) return paragraphs.fault;
  if (paragraphs.paragraph != 4) return "the story does not have four paragraphs";
  const int* lines = paragraphs.lines;
  if (lines[0] < 9) return "the life story is too short";
  if (lines[1] < 4 || lines[1] > 5) return "the traits paragraph has a wrong length";
  if (lines[2] != 1) return "the marriage paragraph is not one line";
  if (lines[3] != 1) return "the wealth paragraph is not one line";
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
    void Visit(Teller& t, unsigned worker, uint32_t seed) override {
      const StoryView told = TellSeed(t, seed);
      if (options_.afterStory != nullptr) options_.afterStory(seed, t.record);
      std::string reason = CheckFrame(told.text);
      if (reason.empty()) reason = CheckRecord(t.record);
      if (reason.empty()) [[likely]]
        return;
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
  const ScanResult done = ScanWithProgress({options.firstSeed, options.count}, scan, checker);
  SweepResult result;
  result.checked = done.looked;
  result.seconds = done.seconds;
  result.threads = done.threads;
  checker.Merge(result);
  return result;
}

}  // namespace backstory
