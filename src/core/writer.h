// The text writer: every word of the story goes through here, in call order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/inline.h"

namespace backstory {

// Where the buffered text goes when it is handed over: a function and the
// context it works on. The default sink (no function) writes to standard
// output and ends the run with status 101 when that fails.
struct OutputSink {
  void (*take)(void* context, std::string_view bytes) = nullptr;
  void* context = nullptr;
};

namespace detail {

// Large enough for any story, so a run hands its whole story over in one
// write; longer batches are handed over whenever it fills.
inline constexpr std::size_t kBufferSize = 32 * 1024;
inline constexpr std::size_t kShort = 32;

struct OutputBuffer {
  std::size_t size;
  OutputSink sink;
  uint64_t handedOver;  // bytes given to the sink since the last discard
  char data[kBufferSize];
};
inline constinit thread_local OutputBuffer out{};

void Append(const char* bytes, std::size_t n);

// Copies n <= 32 bytes with two overlapping moves of a fixed size: most
// phrases are short, and this costs less than a call to memcpy.
template <std::size_t K>
BACKSTORY_ALWAYS_INLINE void CopyEnds(char* to, const char* from, std::size_t n) {
  char head[K], tail[K];
  std::memcpy(head, from, K);
  std::memcpy(tail, from + n - K, K);
  std::memcpy(to, head, K);
  std::memcpy(to + n - K, tail, K);
}

BACKSTORY_ALWAYS_INLINE void CopyShort(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    CopyEnds<16>(to, from, n);
  } else if (n >= 8) {
    CopyEnds<8>(to, from, n);
  } else if (n >= 4) {
    CopyEnds<4>(to, from, n);
  } else if (n > 0) {
    to[0] = from[0];
    to[n / 2] = from[n / 2];
    to[n - 1] = from[n - 1];
  }
}

}  // namespace detail

BACKSTORY_ALWAYS_INLINE void WritePhrase(std::string_view phrase) {
  detail::OutputBuffer& out = detail::out;
  if (phrase.size() <= detail::kShort && out.size <= detail::kBufferSize - detail::kShort) {
    detail::CopyShort(out.data + out.size, phrase.data(), phrase.size());
    out.size += phrase.size();
    return;
  }
  detail::Append(phrase.data(), phrase.size());
}

inline void WriteChar(char c) {
  detail::OutputBuffer& out = detail::out;
  if (out.size < detail::kBufferSize) {
    out.data[out.size++] = c;
    return;
  }
  detail::Append(&c, 1);
}

// Hands everything buffered so far to the sink.
void FlushOutput();

// Room for `n` bytes (n <= kShort) at the current position, to be written
// in place and then counted with CommitOutput: text made a letter at a
// time, such as a name, goes straight into the buffer.
inline char* ReserveOutput(std::size_t n) {
  if (n > detail::kBufferSize - detail::out.size) FlushOutput();
  return detail::out.data + detail::out.size;
}
inline void CommitOutput(std::size_t written) { detail::out.size += written; }

// Decimal, no added spaces, "-" for a negative n.
void WriteInt(int32_t n);
// Fixed point with `decimals` decimals, padded with spaces to `width`.
void WriteReal(double x, int width, int decimals);
// What WriteReal writes.
std::string FormatReal(double x, int width, int decimals);
// CR LF on every platform.
inline void EndLine() { WritePhrase("\r\n"); }

void SetOutputSink(OutputSink sink);  // {}: standard output
// What has been written since the last flush, and a way to drop it.
std::string_view PendingOutput();
void DiscardOutput();
// Bytes written since the last discard, handed over or not: where the next
// byte stands in the text that is being told.
inline uint64_t OutputPosition() { return detail::out.handedOver + detail::out.size; }

// Everything that `run` writes on this thread, kept in memory however long it
// is; nothing reaches the sink. It starts from an empty buffer (whatever was
// pending is dropped), and the view lasts until the next write or capture on
// this thread.
std::string_view CaptureOutput(void (*run)(void*), void* context);
template <class Run>
std::string_view CaptureOutput(Run&& run) {
  return CaptureOutput([](void* r) { (*static_cast<std::remove_reference_t<Run>*>(r))(); }, &run);
}

// Names the program in its one diagnostic line, makes a closed pipe give a
// failed write instead of a signal death, and standard output a stream of
// bytes. Call once, first thing in main.
void PrepareStandardOutput(const char* programName);

// Writes all of `bytes` to standard output at once; a failed write ends the
// run with status 101, as for the story's own text.
void WriteToStandardOutput(std::string_view bytes);
// A line for the user on standard error; a failure there is ignored.
void WriteToStandardError(std::string_view text);
// "Runtime error 101 at 0x" and the offset in 8 upper-case hex digits, CR LF.
std::string RuntimeErrorLine(uint32_t offset);

}  // namespace backstory
