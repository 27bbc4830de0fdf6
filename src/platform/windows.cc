// Windows.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/platform.h"

namespace backstory::platform {
namespace {

HANDLE Handle(Stream stream) { return GetStdHandle(stream == Stream::kOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE); }

}  // namespace

// The milliseconds since the system started, 32 bits: exactly the tick.
uint32_t TickCount() { return GetTickCount(); }

double Seconds() {
  LARGE_INTEGER count, frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Binary mode, so that a CR LF is written as CR LF and not as CR CR LF. The
// writes below go straight to the handle, past the C library's translation,
// but nothing else may translate either.
void PrepareStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

int WriteAll(Stream stream, std::string_view bytes, uint64_t& written) {
  const HANDLE handle = Handle(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD done = 0;
    if (!WriteFile(handle, next, chunk, &done, nullptr)) return static_cast<int>(GetLastError());
    // A write that takes nothing is as refused as one that fails.
    if (done == 0) return ERROR_WRITE_FAULT;
    next += done;
    left -= done;
    written += done;
  }
  return 0;
}

bool IsClosedPipe(int error) {
  return error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED;
}

std::string ErrorText(int error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == '.')) --length;
  if (length == 0) return "error " + std::to_string(error);
  return std::string(text, length);
}

bool IsTerminal(Stream stream) {
  DWORD mode = 0;
  return GetConsoleMode(Handle(stream), &mode) != 0;
}

int TerminalWidth(Stream stream) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(Handle(stream), &info)) return 0;
  return info.srWindow.Right - info.srWindow.Left + 1;
}

namespace {
BOOL WINAPI EndLineAndLeave(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  DWORD written = 0;
  WriteFile(Handle(Stream::kError), "\r\n", 2, &written, nullptr);
  ExitProcess(130);
}
}  // namespace

void EndLineOnInterrupt() { SetConsoleCtrlHandler(EndLineAndLeave, TRUE); }

void Exit(int status) { ExitProcess(static_cast<UINT>(status)); }

}  // namespace backstory::platform
