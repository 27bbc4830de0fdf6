/*
 * Starts a program as a child process, collects what it writes and reports how it ended.
 * RunProgram and RunOnTerminal take the same course: set up descriptors, fork, redirect and exec
 * in the child, close the parent's copies of the write ends, let Drain read, and only then wait. A
 * child blocked on a full pipe would not exit, so waiting first could hang; Drain polls both
 * streams together for the same reason.
 */
#include "support/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace backstory {
namespace {

// One stream for Drain. A negative fd means there is nothing to read; otherwise Drain closes the
// fd itself, while `into` stays the caller's.
struct Reader {
  int fd = -1;
  std::string* into = nullptr;
  std::size_t limit = 0;  // 0: read to the end
  bool slow = false;
};

// Reads both until they end; `out` only once `err` holds `holdUntil`; once
// `err` holds `interruptOn`, interrupts `pid`.
void Drain(Reader out, Reader err, const std::string& holdUntil = "", const std::string& interruptOn = "",
           pid_t pid = 0) {
  pollfd fds[2] = {{out.fd, POLLIN, 0}, {err.fd, POLLIN, 0}};
  Reader* readers[2] = {&out, &err};
  int open = (out.fd >= 0) + (err.fd >= 0);
  char buffer[65536];
  bool held = !holdUntil.empty() && out.fd >= 0;
  bool interrupt = !interruptOn.empty();
  while (open > 0) {
    // The whole text so far is searched before each poll, so a marker split over two reads is
    // still found. Clearing the flag sends the signal only once.
    if (interrupt && err.into->find(interruptOn) != std::string::npos) {
      kill(pid, SIGINT);
      interrupt = false;
    }
    if (held && err.into->find(holdUntil) != std::string::npos) held = false;
    if (held && fds[1].fd < 0) held = false;  // it never will
    // Even with no events asked for, poll reports a hang-up, so the output of a program that ends
    // while held back is still read.
    fds[0].events = held ? 0 : POLLIN;
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      Reader& r = *readers[i];
      const std::size_t want = r.slow ? 4096 : sizeof buffer;
      const ssize_t n = read(fds[i].fd, buffer, want);
      if (n > 0) {
        r.into->append(buffer, static_cast<std::size_t>(n));
        if (r.slow) {
          timespec pause{0, 200'000};
          nanosleep(&pause, nullptr);
        }
      }
      // Closing at the limit takes the reader away while the program may still be writing. poll
      // skips a negative fd, so the other stream goes on alone.
      const bool full = r.limit != 0 && r.into->size() >= r.limit;
      if (full || n == 0 || (n < 0 && errno != EINTR)) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::string text;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
    std::fclose(file);
  }
  return text;
}

ProcessResult RunProgram(const std::string& path, const std::vector<std::string>& args, Stdout mode,
                         std::size_t readLimit) {
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  if (pipe(errPipe) != 0) return {};
  const bool piped = mode == Stdout::kPipe || mode == Stdout::kSlowNonBlocking || mode == Stdout::kReaderLeaves ||
                     mode == Stdout::kBrokenPipe;
  if (piped && pipe(outPipe) != 0) return {};
  if (mode == Stdout::kSlowNonBlocking) {
    // The flag is set on the write end only: dup2 carries it to the child's standard output, and
    // the test's read end is unchanged.
    fcntl(outPipe[1], F_SETFL, fcntl(outPipe[1], F_GETFL) | O_NONBLOCK);
  }
  if (mode == Stdout::kBrokenPipe) {
    // Closed before the fork, so the child's first write already finds no reader; the -1 makes
    // Drain leave this stream out.
    close(outPipe[0]);
    outPipe[0] = -1;
  }
  char fileName[] = "/tmp/backstory-test-XXXXXX";
  int fileFd = -1;
  if (mode == Stdout::kFile || mode == Stdout::kFullFile) fileFd = mkstemp(fileName);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // The child starts with the default actions, as from a shell.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    dup2(errPipe[1], 2);
    switch (mode) {
      case Stdout::kPipe:
      case Stdout::kSlowNonBlocking:
      case Stdout::kReaderLeaves:
      case Stdout::kBrokenPipe: dup2(outPipe[1], 1); break;
      case Stdout::kFile: dup2(fileFd, 1); break;
      case Stdout::kFullFile: {
        // Set in the child, after the fork, so the test process keeps its own file size limit.
        const rlimit limit{readLimit, readLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        dup2(fileFd, 1);
        break;
      }
      case Stdout::kDevNull: dup2(open("/dev/null", O_WRONLY), 1); break;
      case Stdout::kDevFull: dup2(open("/dev/full", O_WRONLY), 1); break;
      case Stdout::kClosed: close(1); break;
    }
    // A copy of the pipe's read end left open in the child would count as a reader, and its writes
    // would not fail once the test has closed its own.
    for (int fd = 3; fd < 256; ++fd) close(fd);
    execv(path.c_str(), argv.data());
    // Reached only when execv fails. _exit keeps the child from running the test's exit handlers
    // and flushing its copied stdio buffers.
    _exit(127);
  }
  // While the parent holds a write end open, the pipe never reads as ended and Drain would not
  // return.
  close(errPipe[1]);
  if (outPipe[1] >= 0) close(outPipe[1]);
  ProcessResult result;
  Reader out{outPipe[0], &result.out, mode == Stdout::kReaderLeaves ? readLimit : 0, mode == Stdout::kSlowNonBlocking};
  Drain(out, Reader{errPipe[0], &result.err, 0, false});
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this child alone, not a peak over children waited for earlier.
  wait4(pid, &status, 0, &usage);
  result.maxRssKb = usage.ru_maxrss;
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  if (fileFd >= 0) {
    char buffer[65536];
    ssize_t n;
    // The child wrote through the same open file, so the shared offset stands where its writes
    // ended.
    lseek(fileFd, 0, SEEK_SET);
    while ((n = read(fileFd, buffer, sizeof buffer)) > 0) result.out.append(buffer, static_cast<std::size_t>(n));
    close(fileFd);
    unlink(fileName);
  }
  return result;
}

ProcessResult RunOnTerminal(const std::string& path, const std::vector<std::string>& args, int columns,
                            bool bothOnTerminal, const std::string& interruptOnceShown,
                            const std::string& holdOutputUntil) {
  ProcessResult result;
  int terminal = -1, side = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&terminal, &side, nullptr, nullptr, &size) != 0) return result;
  int out[2];
  if (pipe(out) != 0) return result;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // Only a session leader can take a controlling terminal, so this must come before TIOCSCTTY.
    setsid();
    ioctl(side, TIOCSCTTY, 0);
    dup2(side, 2);
    dup2(bothOnTerminal ? side : out[1], 1);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(side);
  close(out[1]);
  // A terminal whose other side has closed reads as an error, not an end.
  Drain({out[0], &result.out}, {terminal, &result.err}, holdOutputUntil, interruptOnceShown, pid);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace backstory
