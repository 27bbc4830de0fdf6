#include "core/output.h"

#include <cstdio>

#include "platform/platform.h"

namespace backstory {

StandardOutput::StandardOutput(const char* programName) : program_(programName) { platform::PrepareStandardStreams(); }

void StandardOutput::Take(std::string_view bytes) {
  if (const int error = platform::WriteAll(platform::Stream::kOutput, bytes, delivered_); error != 0) Fail(error);
}

void StandardOutput::Say(std::string_view line) {
  std::string text(program_);
  text.append(": ").append(line).append("\n");
  uint64_t written = 0;
  platform::WriteAll(platform::Stream::kError, text, written);
}

void StandardOutput::Fail(int error) {
  uint64_t ignored = 0;
  // Usually lost, standard output being the stream that failed.
  platform::WriteAll(platform::Stream::kOutput, RuntimeErrorLine(delivered_), ignored);
  // A reader that closed the pipe chose to stop: nothing to report then.
  // Past 4 GiB the line above keeps only 32 bits; this one the whole offset.
  if (!platform::IsClosedPipe(error)) {
    Say("cannot write to standard output at byte " + std::to_string(delivered_) + ": " + platform::ErrorText(error));
  }
  platform::Exit(101);
}

std::string RuntimeErrorLine(uint64_t offset) {
  char line[64];
  const int length =
      std::snprintf(line, sizeof line, "Runtime error 101 at 0x%08X\r\n", static_cast<unsigned>(offset & 0xFFFFFFFFu));
  return std::string(line, static_cast<std::size_t>(length));
}

}  // namespace backstory
