// The text writer: every word of the story goes through here, in call order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace backstory {

// A phrase under construction: joins keep at most 255 characters and drop the
// rest without notice.
class Phrase {
 public:
  static constexpr std::size_t kLimit = 255;
  void Append(std::string_view text);
  void Append(char c) { Append(std::string_view(&c, 1)); }
  char& operator[](std::size_t i) { return text_[i]; }
  std::string_view view() const { return {text_, length_}; }

 private:
  char text_[kLimit] = {};
  std::size_t length_ = 0;
};

void WritePhrase(std::string_view phrase);
void WriteChar(char c);
// Decimal, no added spaces, "-" for a negative n.
void WriteInt(int32_t n);
// Fixed point with `decimals` decimals, padded with spaces to `width`.
void WriteReal(double x, int width, int decimals);
// CR LF on every platform.
void EndLine();

// Where the buffered text goes when it is handed over. The default sink writes
// to standard output and ends the run with status 101 when that fails.
using OutputSink = void (*)(std::string_view bytes);
void SetOutputSink(OutputSink sink);  // nullptr: standard output
// Hands everything buffered so far to the sink.
void FlushOutput();
// What has been written since the last flush, and a way to drop it.
std::string_view PendingOutput();
void DiscardOutput();

// Names the program in its one diagnostic line and makes a closed pipe give a
// failed write instead of a signal death. Call once, first thing in main.
void PrepareStandardOutput(const char* programName);

// Writes all of `bytes` to file descriptor `fd`, waiting while a non-blocking
// descriptor is full; on failure ends the run as a failed story write does.
void WriteAllOrDie(int fd, std::string_view bytes);

}  // namespace backstory
