// The program's standard output and standard error. A failed write to
// standard output ends the run with status 101, whatever was writing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/teller.h"

namespace backstory {

class StandardOutput final : public TextSink {
 public:
  // Names the program in its diagnostic lines, makes a closed pipe give a
  // failed write instead of a signal death, and standard output a stream
  // of bytes. One for the process, made first thing in main.
  explicit StandardOutput(const char* programName);
  StandardOutput(const StandardOutput&) = delete;
  StandardOutput& operator=(const StandardOutput&) = delete;

  // Writes all of `bytes`; a failed write ends the run with status 101.
  void Take(std::string_view bytes) override;
  // A line for the user on standard error, after the program's name; a
  // failure there is ignored.
  void Say(std::string_view line);
  const char* program() const { return program_; }

 private:
  [[noreturn]] void Fail(int error);

  const char* program_;
  uint64_t delivered_ = 0;  // bytes standard output took, for the error lines
};

// "Runtime error 101 at 0x" and the low 32 bits of the offset in 8
// upper-case hex digits, CR LF: the line the program's format gives.
std::string RuntimeErrorLine(uint64_t offset);

}  // namespace backstory
