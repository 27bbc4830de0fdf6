/*
 * Runs ScanSeeds with a clock around it and, when a progress line is shown, a second thread that
 * redraws that line. The two sides meet in an atomic count of seeds looked at, the visitor's
 * Progress and a finished flag guarded by a mutex. ProgressLine keeps in drawn_ how many
 * characters are on the screen, which lets the next text or an erase cover them.
 */
#include "lab/scan.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/platform.h"

namespace backstory {

double Now() { return platform::Seconds(); }

namespace {

void WriteError(std::string_view text) {
  uint64_t written = 0;
  platform::WriteAll(platform::Stream::kError, text, written);
}

}  // namespace

ProgressLine::ProgressLine(bool shown) : shown_(shown) {
  if (shown_) platform::EndLineOnInterrupt();
}

ProgressLine::~ProgressLine() {
  // After an Erase drawn_ is 0, and no empty line is left behind.
  if (shown_ && drawn_ > 0) WriteError("\n");
}

void ProgressLine::Show(std::string_view text) {
  if (!shown_) return;
  const std::lock_guard<std::mutex> hold(lock_);
  // One column short of the width: a line that fills it would wrap.
  const int width = platform::TerminalWidth(platform::Stream::kError);
  if (width > 1 && text.size() > static_cast<std::size_t>(width - 1)) text = text.substr(0, width - 1);
  std::string line = "\r";
  line.append(text);
  // Spaces cover the rest of a longer line: 30 characters after 40 add 10.
  if (text.size() < drawn_) line.append(drawn_ - text.size(), ' ');
  WriteError(line);
  drawn_ = text.size();
}

void ProgressLine::Erase() {
  if (!shown_) return;
  const std::lock_guard<std::mutex> hold(lock_);
  EraseLocked();
}

// The caller must hold lock_, since drawn_ is read and reset here.
void ProgressLine::EraseLocked() {
  if (drawn_ == 0) return;
  // A return, drawn_ spaces and a return: the line is blanked and the cursor is back at its start.
  std::string line(drawn_ + 2, ' ');
  line.front() = line.back() = '\r';
  WriteError(line);
  drawn_ = 0;
}

std::string Duration(double seconds) {
  // Rounded before the unit is chosen, so 59.6 gives 1 min 0 s, not 60 s.
  const long long whole = std::llround(seconds);
  char text[64];
  if (whole < 60) {
    std::snprintf(text, sizeof text, "%lld s", whole);
  } else if (whole < 3600) {
    std::snprintf(text, sizeof text, "%lld min %lld s", whole / 60, whole % 60);
  } else if (whole < 86400) {
    std::snprintf(text, sizeof text, "%lld h %lld min", whole / 3600, whole % 3600 / 60);
  } else {
    const long long days = whole / 86400;
    std::snprintf(text, sizeof text, "%lld %s %lld h", days, days == 1 ? "day" : "days", whole % 86400 / 3600);
  }
  return text;
}

ScanResult ScanWithProgress(SeedRange range, const ScanOptions& options, SeedVisitor& visitor) {
  const double start = Now();
  ScanResult result;
  SeedScan scan = options;
  scan.ran = &result.threads;
  if (options.progress == nullptr || !options.progress->shown()) {
    result.looked = ScanSeeds(range, scan, visitor);
    result.seconds = Now() - start;
    return result;
  }
  std::atomic<uint64_t> looked{0};
  scan.looked = &looked;
  // Drawn at once, then redrawn every quarter of a second with the rate
  // and the time left, once they are known.
  const auto show = [&] {
    const double elapsed = Now() - start;
    const double count = static_cast<double>(looked.load());
    const double rate = elapsed > 0.0 ? count / elapsed : 0.0;
    // 250 of 1000 seeds after 2 s give 125 a second and 6 s left.
    const double left = rate > 0.0 ? (static_cast<double>(range.count) - count) / rate : 0.0;
    char line[256];
    int at = std::snprintf(line, sizeof line, "%.2f%% of %llu seeds", 100.0 * count / static_cast<double>(range.count),
                           static_cast<unsigned long long>(range.count));
    if (rate > 0.0) {
      at += std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), ", %.0f stories/s, %s left", rate,
                          Duration(left).c_str());
    }
    // Progress is called from the reporter's thread while the visitor is at work, so a visitor has
    // to allow that.
    std::snprintf(line + at, sizeof line - static_cast<std::size_t>(at), "%s", visitor.Progress().c_str());
    options.progress->Show(line);
  };
  show();
  std::mutex waiting;
  std::condition_variable wake;
  bool finished = false;
  const auto redraw = [&] {
    std::unique_lock<std::mutex> hold(waiting);
    while (!wake.wait_for(hold, std::chrono::milliseconds(250), [&] { return finished; })) show();
  };
  // Where the system starts no thread to redraw it, the line stays as drawn.
  std::thread reporter;
  try {
    reporter = std::thread(redraw);
  } catch (const std::system_error&) {
  }
  const auto end = [&] {
    {
      // Set under the lock, or the reporter could miss it between its test and its sleep and wait
      // out another 250 ms.
      const std::lock_guard<std::mutex> hold(waiting);
      finished = true;
    }
    wake.notify_all();
    if (reporter.joinable()) reporter.join();
  };
  try {
    result.looked = ScanSeeds(range, scan, visitor);
  } catch (...) {
    // The reporter must be joined before the exception leaves: destroying a joinable std::thread
    // ends the program.
    end();
    throw;
  }
  end();
  result.seconds = Now() - start;
  return result;
}

}  // namespace backstory
