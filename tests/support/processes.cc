#include "support/processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace backstory {
namespace {

void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  int open = (outFd >= 0) + 1;
  if (outFd < 0) fds[0].fd = -1;
  char buffer[65536];
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

ProcessResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                         StandardOutput mode) {
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  if (pipe(errPipe) != 0) return {};
  if ((mode == StandardOutput::kPipe || mode == StandardOutput::kBrokenPipe) &&
      pipe(outPipe) != 0) {
    return {};
  }
  if (mode == StandardOutput::kBrokenPipe) {
    close(outPipe[0]);
    outPipe[0] = -1;
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // The child starts with the default SIGPIPE action, as from a shell.
    signal(SIGPIPE, SIG_DFL);
    dup2(errPipe[1], 2);
    switch (mode) {
      case StandardOutput::kPipe:
      case StandardOutput::kBrokenPipe:
        dup2(outPipe[1], 1);
        break;
      case StandardOutput::kDevFull: {
        const int fd = open("/dev/full", O_WRONLY);
        dup2(fd, 1);
        break;
      }
      case StandardOutput::kClosed:
        close(1);
        break;
    }
    for (int fd = 3; fd < 64; ++fd) close(fd);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
  close(errPipe[1]);
  if (outPipe[1] >= 0) close(outPipe[1]);
  ProcessResult result;
  ReadBoth(mode == StandardOutput::kPipe ? outPipe[0] : -1, errPipe[0], result.out, result.err);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

}  // namespace backstory
