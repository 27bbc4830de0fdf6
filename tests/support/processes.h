// Runs the real programs with chosen standard output, for end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace backstory {

struct ProcessResult {
  int status = -1;        // exit status, or -1
  int signal = 0;         // the signal that ended it, or 0
  std::string out;        // standard output, when captured
  std::string err;        // standard error
};

enum class StandardOutput {
  kPipe,          // read in full by the test
  kDevFull,       // /dev/full: every write fails with ENOSPC
  kClosed,        // file descriptor 1 closed
  kBrokenPipe,    // a pipe whose reader is gone before the program starts
};

ProcessResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                         StandardOutput out = StandardOutput::kPipe);

}  // namespace backstory
