// Everything the programs ask of the operating system, behind one narrow
// interface; each system has its own file (posix.cc for Linux, macOS and the
// other POSIX systems, windows.cc for Windows). Nothing else names a system
// call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace backstory::platform {

enum class Stream { kOutput, kError };

// Milliseconds since the system started, as 32 bits: the story's seed.
uint32_t TickCount();

// Seconds on a clock that never goes back, for rates.
double Seconds();

// Makes a write to a closed pipe a failed write instead of a signal death,
// and standard output a stream of bytes (no CR LF translation).
void PrepareStandardStreams();

// Writes all of `bytes`: an interrupted write is retried, a short one is
// continued with the rest, a full non-blocking output is waited for. Counts
// what was written in `written`. Returns 0, or the system's error number of
// the write that failed (a write that takes nothing counts as failed).
int WriteAll(Stream stream, std::string_view bytes, uint64_t& written);

// Whether an error of WriteAll means that the reader closed the pipe.
bool IsClosedPipe(int error);

// The system's words for an error of WriteAll.
std::string ErrorText(int error);

// Whether the stream is a terminal (a progress line is shown only there),
// and how many columns it has (0 where it cannot say).
bool IsTerminal(Stream stream);
int TerminalWidth(Stream stream);

// From now on, an interrupt (Ctrl-C) ends the line on standard error (where
// a progress line stands) before it ends the process with status 130.
void EndLineOnInterrupt();

// Ends the process at once with `status`, flushing nothing.
[[noreturn]] void Exit(int status);

}  // namespace backstory::platform
