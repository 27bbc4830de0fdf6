// Runs the real programs with chosen standard output, for end-to-end tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace backstory {

struct ProcessResult {
  int status = -1;    // exit status, or -1
  int signal = 0;     // the signal that ended it, or 0
  long maxRssKb = 0;  // peak resident memory
  std::string out;    // standard output, when the test reads it
  std::string err;    // standard error
};

enum class Stdout {
  kPipe,             // read in full by the test
  kSlowNonBlocking,  // a non-blocking pipe that the test drains slowly
  kReaderLeaves,     // the test reads `readLimit` bytes, then closes the pipe
  kFile,             // a temporary file, read back afterwards
  kFullFile,         // a temporary file that takes `readLimit` bytes, then fails
  kDevNull,
  kDevFull,     // every write fails with ENOSPC
  kClosed,      // file descriptor 1 closed
  kBrokenPipe,  // a pipe whose reader is gone before the program starts
};

// The whole of a file, byte for byte (empty when it cannot be read).
std::string ReadFile(const std::string& path);

// Runs the program with standard error on a terminal of `columns` columns,
// and standard output on the same terminal too when `bothOnTerminal`, else
// on a pipe read into `out`. Once the terminal has shown `interruptOnceShown`
// (if given) it sends an interrupt, as Ctrl-C does. With `holdOutputUntil`,
// the pipe is not read until the terminal has shown that text, so that a
// program whose output fills the pipe waits there. `err` holds all that the
// terminal showed.
ProcessResult RunOnTerminal(const std::string& path, const std::vector<std::string>& args, int columns,
                            bool bothOnTerminal, const std::string& interruptOnceShown = "",
                            const std::string& holdOutputUntil = "");

ProcessResult RunProgram(const std::string& path, const std::vector<std::string>& args, Stdout out = Stdout::kPipe,
                         std::size_t readLimit = 0);

}  // namespace backstory
