#include "core/writer.h"

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace backstory {
namespace {

using detail::kBufferSize;
using detail::out;

// Bytes handed to standard output so far: the failing write's offset is what
// the runtime error line reports.
uint64_t delivered = 0;
const char* program = "backstory";

[[noreturn]] void FailWrite(int error) {
  // The failing write's offset in the output, in both lines.
  const uint32_t offset = static_cast<uint32_t>(delivered);
  uint64_t ignored = 0;
  // Usually lost, standard output being the stream that failed.
  platform::WriteAll(platform::Stream::kOutput, RuntimeErrorLine(offset), ignored);
  // A reader that closed the pipe chose to stop: nothing to report then.
  if (!platform::IsClosedPipe(error)) {
    WriteToStandardError(std::string(program) + ": cannot write to standard output at byte " +
                         std::to_string(offset) + ": " + platform::ErrorText(error) + "\n");
  }
  platform::Exit(101);
}

// What a capture keeps of the text that did not fit the buffer.
thread_local std::string overflow;

void KeepOverflow(void*, std::string_view bytes) { overflow.append(bytes); }

}  // namespace

std::string RuntimeErrorLine(uint32_t offset) {
  char line[64];
  const int length = std::snprintf(line, sizeof line, "Runtime error 101 at 0x%08X\r\n", offset);
  return std::string(line, static_cast<std::size_t>(length));
}

void WriteToStandardOutput(std::string_view bytes) {
  if (const int error = platform::WriteAll(platform::Stream::kOutput, bytes, delivered); error != 0) {
    FailWrite(error);
  }
}

void WriteToStandardError(std::string_view text) {
  uint64_t written = 0;
  platform::WriteAll(platform::Stream::kError, text, written);
}

void detail::Append(const char* bytes, std::size_t n) {
  while (n > kBufferSize - out.size) {
    const std::size_t room = kBufferSize - out.size;
    std::memcpy(out.data + out.size, bytes, room);
    out.size += room;
    bytes += room;
    n -= room;
    FlushOutput();
  }
  std::memcpy(out.data + out.size, bytes, n);
  out.size += n;
}

void WriteInt(int32_t n) {
  char digits[12];
  char* end = digits + sizeof digits;
  char* p = end;
  // Work on the magnitude as unsigned so that INT32_MIN is written too.
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) *--p = '-';
  WritePhrase(std::string_view(p, static_cast<std::size_t>(end - p)));
}

std::string FormatReal(double x, int width, int decimals) {
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%*.*f", width, decimals, x);
  if (length <= 0) return {};
  return std::string(text, static_cast<std::size_t>(length) < sizeof text ? static_cast<std::size_t>(length)
                                                                          : sizeof text - 1);
}

void WriteReal(double x, int width, int decimals) { WritePhrase(FormatReal(x, width, decimals)); }

void SetOutputSink(OutputSink sink) { out.sink = sink; }

void FlushOutput() {
  if (out.size == 0) return;
  const std::string_view bytes(out.data, out.size);
  out.handedOver += out.size;
  out.size = 0;
  if (out.sink.take != nullptr) {
    out.sink.take(out.sink.context, bytes);
  } else {
    WriteToStandardOutput(bytes);
  }
}

std::string_view PendingOutput() { return {out.data, out.size}; }

void DiscardOutput() {
  out.size = 0;
  out.handedOver = 0;
}

std::string_view CaptureOutput(void (*run)(void*), void* context) {
  const OutputSink before = out.sink;
  SetOutputSink({KeepOverflow, nullptr});
  overflow.clear();
  DiscardOutput();
  run(context);
  SetOutputSink(before);
  // A text that fitted the buffer is read where it stands; a longer one is
  // joined to what overflowed.
  if (overflow.empty()) return PendingOutput();
  overflow.append(PendingOutput());
  DiscardOutput();
  return overflow;
}

void PrepareStandardOutput(const char* programName) {
  program = programName;
  platform::PrepareStandardStreams();
}

}  // namespace backstory
