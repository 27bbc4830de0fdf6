#include "core/writer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <thread>

#include "support/processes.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(Writer, IntegersHaveNoPaddingAndASignOnlyWhenNegative) {
  struct Case { int32_t n; const char* text; };
  for (const Case c : {Case{0, "0"}, {-5, "-5"}, {7, "7"}, {33900, "33900"},
                       {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}}) {
    EXPECT_EQ(Capture([&] { WriteInt(c.n); }), c.text);
  }
}

TEST(Writer, RealsAreFixedPointPaddedToTheWidthButNeverCut) {
  EXPECT_EQ(Capture([] { WriteReal(3.26, 2, 2); }), "3.26");
  EXPECT_EQ(Capture([] { WriteReal(3.26, 6, 2); }), "  3.26");
  EXPECT_EQ(Capture([] { WriteReal(-1.5, 0, 1); }), "-1.5");
  EXPECT_EQ(Capture([] { WriteReal(2.0, 0, 0); }), "2");
}

TEST(Writer, LinesEndWithCarriageReturnAndLineFeed) {
  EXPECT_EQ(Capture([] {
              WritePhrase("one");
              EndLine();
              WriteChar('.');
              EndLine();
            }),
            "one\r\n.\r\n");
}

// Text longer than the writer's buffer is handed over in pieces, in order.
TEST(Writer, LongOutputKeepsEveryCharacterInOrder) {
  std::string expected;
  const std::string text = Capture([&] {
    for (int i = 0; i < 20000; ++i) {
      const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(300, 'x') : "");
      WritePhrase(piece);
      WriteChar(',');
      expected += piece + ",";
    }
  });
  EXPECT_EQ(text, expected);
}

// A capture after a long one holds only its own text.
TEST(Writer, ACaptureStartsAfreshAfterOneThatOverflowed) {
  const std::string_view longText = CaptureOutput([] {
    for (int i = 0; i < 5000; ++i) WritePhrase("0123456789");
  });
  EXPECT_EQ(longText, [] { std::string all; for (int i = 0; i < 5000; ++i) all += "0123456789"; return all; }());
  EXPECT_EQ(CaptureOutput([] { WritePhrase("short"); }), "short");
  DiscardOutput();
}


TEST(Writer, TheRuntimeErrorLineHasTheOffsetInEightUpperCaseHexDigits) {
  EXPECT_EQ(RuntimeErrorLine(0), "Runtime error 101 at 0x00000000\r\n");
  EXPECT_EQ(RuntimeErrorLine(1234), "Runtime error 101 at 0x000004D2\r\n");
  EXPECT_EQ(RuntimeErrorLine(0xABCDEF12u), "Runtime error 101 at 0xABCDEF12\r\n");
}

// A failed write names its offset: what standard output took before it.
TEST(WriterDeathTest, AFailedWriteNamesItsOffset) {
  char path[] = "/tmp/backstory-writer-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  EXPECT_EXIT(
      {
        dup2(file, STDOUT_FILENO);
        WritePhrase(std::string(1234, 'x'));
        FlushOutput();
        dup2(open("/dev/null", O_RDONLY), STDOUT_FILENO);
        WriteToStandardOutput("refused");
      },
      testing::ExitedWithCode(101), "cannot write to standard output at byte 1234: Bad file descriptor");
  EXPECT_EQ(ReadFile(path), std::string(1234, 'x'));
  close(file);
  unlink(path);
}

void Ignore(int) {}

// A signal that interrupts a write into a full pipe does not end the run: the
// write goes on, and every byte arrives once.
TEST(WriterDeathTest, AWriteInterruptedByASignalGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        int ends[2];
        if (pipe(ends) != 0) _exit(2);
        // Fill the pipe, so that the next write blocks at once.
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        std::size_t filled = 0;
        while (write(ends[1], "f", 1) == 1) ++filled;
        fcntl(ends[1], F_SETFL, 0);
        struct sigaction action {};
        action.sa_handler = Ignore;  // no SA_RESTART: the blocked write fails with EINTR
        sigaction(SIGUSR1, &action, nullptr);
        const pthread_t writer = pthread_self();
        std::size_t received = 0;
        std::thread reader([&] {
          usleep(100000);
          pthread_kill(writer, SIGUSR1);
          usleep(100000);
          char buffer[65536];
          for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) received += static_cast<std::size_t>(n);
        });
        const std::string text(300000, 'w');
        dup2(ends[1], STDOUT_FILENO);
        close(ends[1]);
        WriteToStandardOutput(text);
        close(STDOUT_FILENO);
        reader.join();
        _exit(received == filled + text.size() ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace backstory
