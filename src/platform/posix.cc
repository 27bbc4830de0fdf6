// Linux, macOS and the other POSIX systems.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstring>

#include "platform/platform.h"

namespace backstory::platform {
namespace {

int Descriptor(Stream stream) { return stream == Stream::kOutput ? STDOUT_FILENO : STDERR_FILENO; }

}  // namespace

uint32_t TickCount() {
  timespec now{};
  // Linux counts the time asleep too, as "since the system started" means;
  // elsewhere (macOS) the monotonic clock is the system's uptime clock.
#if defined(CLOCK_BOOTTIME) && !defined(BACKSTORY_GENERIC_POSIX)
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
#else
  clock_gettime(CLOCK_MONOTONIC, &now);
#endif
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

double Seconds() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A write past a closed pipe or past the limit on a file's size then fails
// with its error, which the writer reports, instead of killing the process.
void PrepareStandardStreams() {
  signal(SIGPIPE, SIG_IGN);
#ifdef SIGXFSZ
  signal(SIGXFSZ, SIG_IGN);
#endif
}

int WriteAll(Stream stream, std::string_view bytes, uint64_t& written) {
  const int fd = Descriptor(stream);
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t done = write(fd, next, left);
    if (done > 0) {
      next += done;
      left -= static_cast<std::size_t>(done);
      written += static_cast<uint64_t>(done);
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd wait{fd, POLLOUT, 0};
      if (poll(&wait, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return done == 0 ? EIO : errno;
  }
  return 0;
}

bool IsClosedPipe(int error) { return error == EPIPE; }

std::string ErrorText(int error) { return std::strerror(error); }

bool IsTerminal(Stream stream) { return isatty(Descriptor(stream)) != 0; }

int TerminalWidth(Stream stream) {
  winsize size{};
  return ioctl(Descriptor(stream), TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

namespace {
void EndLineAndLeave(int) {
  // Only what is safe in a signal handler: one write, then the exit.
  const ssize_t ignored = write(STDERR_FILENO, "\n", 1);
  (void)ignored;
  _exit(128 + SIGINT);
}
}  // namespace

void EndLineOnInterrupt() {
  struct sigaction action {};
  action.sa_handler = EndLineAndLeave;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

void Exit(int status) { _exit(status); }

}  // namespace backstory::platform
