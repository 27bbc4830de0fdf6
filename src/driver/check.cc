/*
 * Tells a range of seeds in memory and checks each story's text and the character record it
 * leaves. Sweep shares the range out among threads through an atomic counter; for each seed a
 * thread captures the story, runs CheckFrame on the text and, when that holds, CheckRecord on the
 * character. Both checks return an empty string for a pass and the reason otherwise. Totals are
 * atomic, and a mutex guards the lowest failing seed with its reason.
 */
#include "driver/check.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "core/writer.h"
#include "driver/run.h"
#include "origins/origins.h"

namespace backstory {
namespace {

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

std::string CheckFrame(std::string_view output) {
  // The split into lines below relies on this pass: once each CR has its LF and each LF its CR,
  // find cannot miss a line end or cut one in half.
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
      // At index 4 four paragraphs are closed, so text here would start a fifth. The array's fifth
      // slot stays 0, which makes one more empty line at that point fail in the branch below.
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
  // Negated so that NaN fails as well; a test for standing < 0.0 would let it pass.
  if (!(c.standing >= 0.0)) return "standing is negative";
  if (!(c.looks >= 0.0)) return "looks is negative";
  if (c.race < 0 || c.race >= kHybrid) return "race is out of range";
  if (c.fatherPresent != 0 && c.fatherPresent != 1) return "fatherPresent is not 0 or 1";
  if (c.motherPresent != 0 && c.motherPresent != 1) return "motherPresent is not 0 or 1";
  if (c.adultAge < 3) return "adultAge is below 3";
  return {};
}

SweepResult Sweep(const SweepOptions& options) {
  constexpr uint64_t kChunk = 1 << 14;
  std::atomic<uint64_t> next{0};
  std::atomic<uint64_t> done{0};
  std::atomic<uint64_t> failures{0};
  std::mutex firstLock;
  SweepResult result;
  bool anyFailure = false;

  auto work = [&] {
    for (;;) {
      // A count of 40000 is claimed as 16384, 16384 and 7232 seeds; a claim that begins at or past
      // the count ends the thread's loop.
      const uint64_t begin = next.fetch_add(kChunk);
      if (begin >= options.count) break;
      const uint64_t end = std::min(begin + kChunk, options.count);
      for (uint64_t i = begin; i < end; ++i) {
        const uint32_t seed = static_cast<uint32_t>(options.firstSeed + i);
        const std::string_view story = TellStoryToMemory(seed);
        // The story is a view that lasts until this thread's next write, so a hook that writes
        // output here would spoil the text CheckFrame reads next.
        if (options.afterStory != nullptr) options.afterStory(seed);
        std::string reason = CheckFrame(story);
        if (reason.empty()) reason = CheckRecord(character);
        if (reason.empty()) [[likely]] continue;
        failures.fetch_add(1);
        const std::lock_guard<std::mutex> hold(firstLock);
        // Threads meet failures in any order; keeping the smallest seed makes the reported one
        // independent of timing.
        if (!anyFailure || seed < result.firstFailingSeed) {
          anyFailure = true;
          result.firstFailingSeed = seed;
          result.firstReason = std::move(reason);
        }
      }
      done.fetch_add(end - begin);
    }
    // A captured story that fitted the buffer is still pending there; dropped, it cannot reach
    // standard output with a later flush.
    DiscardOutput();
  };

  const double start = Now();
  const unsigned threads = std::max(1u, options.threads);
  std::vector<std::thread> pool;
  // The calling thread runs work() too, hence the start at 1.
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  std::thread reporter;
  std::atomic<bool> finished{false};
  if (options.progress) {
    reporter = std::thread([&] {
      while (!finished.load()) {
        timespec pause{0, 250'000'000};
        nanosleep(&pause, nullptr);
        const double elapsed = Now() - start;
        const double count = static_cast<double>(done.load());
        const double rate = elapsed > 0.0 ? count / elapsed : 0.0;
        const double left = rate > 0.0 ? (static_cast<double>(options.count) - count) / rate : 0.0;
        std::fprintf(stderr, "\r%6.2f%% done, %.0f stories/s, %.0f s left   ",
                     100.0 * count / static_cast<double>(options.count), rate, left);
      }
      std::fprintf(stderr, "\n");
    });
  }
  work();
  for (std::thread& t : pool) t.join();
  finished = true;
  if (reporter.joinable()) reporter.join();
  result.seconds = Now() - start;
  result.checked = done.load();
  result.failures = failures.load();
  return result;
}

}  // namespace backstory
