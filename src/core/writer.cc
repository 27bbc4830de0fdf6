#include "core/writer.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
  const unsigned offset = static_cast<unsigned>(delivered & 0xFFFFFFFFu);
  char line[64];
  const int length = std::snprintf(line, sizeof line, "Runtime error 101 at 0x%08X\r\n", offset);
  // Usually lost, standard output being the stream that failed.
  if (write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) < 0) {
  }
  // A reader that closed the pipe chose to stop: nothing to report then.
  if (error != EPIPE) {
    char message[256];
    const int size = std::snprintf(message, sizeof message,
                                   "%s: cannot write to standard output at byte %u: %s\n",
                                   program, offset, std::strerror(error));
    if (write(STDERR_FILENO, message, static_cast<std::size_t>(size)) < 0) {
    }
  }
  std::_Exit(101);
}

// What a capture keeps of the text that did not fit the buffer.
thread_local std::string overflow;

void KeepOverflow(void*, std::string_view bytes) { overflow.append(bytes); }

}  // namespace

void WriteAllOrDie(int fd, std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t done = write(fd, next, left);
    if (done > 0) {
      next += done;
      left -= static_cast<std::size_t>(done);
      if (fd == STDOUT_FILENO) delivered += static_cast<uint64_t>(done);
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd wait{fd, POLLOUT, 0};
      if (poll(&wait, 1, -1) >= 0 || errno == EINTR) continue;
    }
    // A write that takes nothing is as refused as one that fails.
    FailWrite(done == 0 ? EIO : errno);
  }
}

void Phrase::Append(std::string_view text) {
  const std::size_t room = kLimit - length_;
  const std::size_t n = text.size() < room ? text.size() : room;
  std::memcpy(text_ + length_, text.data(), n);
  length_ += n;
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

void WriteReal(double x, int width, int decimals) {
  char text[400];
  const int length = std::snprintf(text, sizeof text, "%*.*f", width, decimals, x);
  if (length > 0) {
    WritePhrase(std::string_view(text, static_cast<std::size_t>(length) < sizeof text
                                           ? static_cast<std::size_t>(length)
                                           : sizeof text - 1));
  }
}

void SetOutputSink(OutputSink sink) { out.sink = sink; }

void FlushOutput() {
  if (out.size == 0) return;
  const std::string_view bytes(out.data, out.size);
  out.handedOver += out.size;
  out.size = 0;
  if (out.sink.take != nullptr) {
    out.sink.take(out.sink.context, bytes);
  } else {
    WriteAllOrDie(STDOUT_FILENO, bytes);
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
  signal(SIGPIPE, SIG_IGN);
}

}  // namespace backstory
