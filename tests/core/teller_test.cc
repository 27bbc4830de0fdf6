#include "core/teller.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/output.h"
#include "support/processes.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(Writer, IntegersHaveNoPaddingAndASignOnlyWhenNegative) {
  struct Case {
    int32_t n;
    const char* text;
  };
  Teller t;
  // clang-format off
  for (const Case c : {Case{0, "0"}, {-5, "-5"}, {7, "7"}, {33900, "33900"}, {9, "9"}, {10, "10"}, {99, "99"},
                       {100, "100"}, {999, "999"}, {1000, "1000"}, {9999, "9999"}, {10000, "10000"},
                       {99999, "99999"}, {100000, "100000"}, {-100000, "-100000"},
                       {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}}) {
    EXPECT_EQ(Capture(t, [&] { t.WriteInt(c.n); }), c.text);
    // clang-format on
  }
}

TEST(Writer, LinesEndWithCarriageReturnAndLineFeed) {
  Teller t;
  EXPECT_EQ(Capture(t,
                    [&] {
                      t.WritePhrase("one");
                      t.EndLine();
                      t.WriteChar('.');
                      t.EndLine();
                    }),
            "one\r\n.\r\n");
}

// A table's words of every length are written whole, between what comes
// before and after them, also where they meet the end of the buffer; and
// so are string literals.
TEST(Writer, WordsAndLiteralsOfEveryLengthAreWrittenWhole) {
  static constexpr Words kWords[] = {
      ""_w,
      "a"_w,
      "abcdefghijklmno"_w,
      "abcdefghijklmnop"_w,
      "abcdefghijklmnopq"_w,
      "abcdefghijklmnopqrstuvwxyz01234"_w,
      "abcdefghijklmnopqrstuvwxyz012345"_w,
      "abcdefghijklmnopqrstuvwxyz0123456"_w,
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJK"_w,
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKL"_w,
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZa"_w,
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZab"_w,
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabc"_w,
      "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789AB"_w};
  const auto t = std::make_unique<Teller>();
  for (const std::size_t before :
       {std::size_t{0}, Teller::kBufferSize - 70, Teller::kBufferSize - 33, Teller::kBufferSize - 1}) {
    const std::string filler(before, '.');
    for (const Words words : kWords) {
      const std::string text = Capture(*t, [&] {
        t->WritePhrase(filler);
        t->WritePhrase("<");
        t->WritePhrase(words);
        t->WritePhrase("> and then a literal longer than the two moves that copy a table's words.");
      });
      EXPECT_EQ(text, filler + "<" + std::string(words.view()) +
                          "> and then a literal longer than the two moves that copy a table's words.")
          << words.size() << " bytes after " << before;
    }
  }
}

// Text longer than the buffer is kept in memory in full, in order, and a
// text told after it holds only its own words.
TEST(Writer, LongTextKeepsEveryCharacterInOrder) {
  const auto t = std::make_unique<Teller>();
  std::string expected;
  const std::string text = Capture(*t, [&] {
    for (int i = 0; i < 20000; ++i) {
      const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(300, 'x') : "");
      t->WritePhrase(piece);
      t->WriteChar(',');
      expected += piece + ",";
    }
  });
  EXPECT_GT(text.size(), Teller::kBufferSize);
  EXPECT_EQ(text, expected);
  EXPECT_EQ(t->Position(), expected.size());
  EXPECT_EQ(Capture(*t, [&] { t->WritePhrase("short"); }), "short");
}

// With a sink, the text is handed over whenever the buffer fills.
TEST(Writer, ASinkGetsTheTextInBufferfulsThenTheRest) {
  struct Keep final : TextSink {
    std::string all;
    int takes = 0;
    void Take(std::string_view bytes) override {
      all.append(bytes);
      ++takes;
    }
  } keep;
  const auto t = std::make_unique<Teller>();
  t->SendTo(&keep);
  const std::string piece(1000, 'p');
  for (int i = 0; i < 200; ++i) t->WritePhrase(piece);
  EXPECT_EQ(keep.takes, 3);  // 200,000 bytes: three full buffers of 64 KiB
  t->Flush();
  EXPECT_EQ(keep.takes, 4);
  EXPECT_EQ(keep.all.size(), 200000u);
  EXPECT_EQ(t->Position(), 200000u);
}

// A listener that keeps each fact it hears, and whether the story had noted
// it then; the facts in `ending` end the story.
class Listener final : public NoteListener {
 public:
  Listener(uint32_t facts, uint32_t ending) : facts_(facts), ending_(ending) {}
  uint32_t FactsHeard() const override { return facts_; }
  bool Heard(const Teller& t, Fact f) const override {
    heard.emplace_back(f, t.notes().Has(f));
    return (ending_ & FactBit(f)) == 0;
  }
  mutable std::vector<std::pair<Fact, bool>> heard;

 private:
  uint32_t facts_, ending_;
};

// The listener hears a fact it listens for when it is noted, a draft when
// it is settled, and at the end each one the story did not tell, as not
// noted; one it does not listen for, never. A fact it refuses ends the
// story until the next one starts.
TEST(Teller, TheListenerHearsEachFactItListensForOnce) {
  const Listener listener(FactBit(Fact::kAge) | FactBit(Fact::kTrade) | FactBit(Fact::kWeapon), FactBit(Fact::kWeapon));
  const auto t = std::make_unique<Teller>();
  t->Listen(&listener);
  EXPECT_EQ(t->listened(), listener.FactsHeard());
  t->Note(Fact::kGold, 5);
  t->Note(Fact::kAge, 30);
  t->Draft(Fact::kTrade, "thief");
  EXPECT_EQ(listener.heard, (std::vector<std::pair<Fact, bool>>{{Fact::kAge, true}}));
  t->Settle(Fact::kTrade);
  t->Settle(Fact::kGold);
  EXPECT_FALSE(t->Stopped());
  t->SettleUntold();
  EXPECT_TRUE(t->Stopped());
  EXPECT_EQ(listener.heard,
            (std::vector<std::pair<Fact, bool>>{{Fact::kAge, true}, {Fact::kTrade, true}, {Fact::kWeapon, false}}));
  t->Clear();
  EXPECT_FALSE(t->Stopped());
  listener.heard.clear();
  t->SettleUntold();
  EXPECT_EQ(listener.heard,
            (std::vector<std::pair<Fact, bool>>{{Fact::kTrade, false}, {Fact::kAge, false}, {Fact::kWeapon, false}}));
  t->Listen(nullptr);
  EXPECT_EQ(t->listened(), 0u);
}

TEST(Writer, TheRuntimeErrorLineHasTheOffsetInEightUpperCaseHexDigits) {
  EXPECT_EQ(RuntimeErrorLine(0), "Runtime error 101 at 0x00000000\r\n");
  EXPECT_EQ(RuntimeErrorLine(1234), "Runtime error 101 at 0x000004D2\r\n");
  EXPECT_EQ(RuntimeErrorLine(0xABCDEF12u), "Runtime error 101 at 0xABCDEF12\r\n");
  // Past 4 GiB the line keeps the low 32 bits: the program's format has 8 digits.
  EXPECT_EQ(RuntimeErrorLine(0x1000004D2u), "Runtime error 101 at 0x000004D2\r\n");
}

// A failed write names its offset: what standard output took before it.
TEST(WriterDeathTest, AFailedWriteNamesItsOffset) {
  char path[] = "/tmp/backstory-writer-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  EXPECT_EXIT(
      {
        StandardOutput out("backstory");
        dup2(file, STDOUT_FILENO);
        out.Take(std::string(1234, 'x'));
        dup2(open("/dev/null", O_RDONLY), STDOUT_FILENO);
        out.Take("refused");
      },
      testing::ExitedWithCode(101), "backstory: cannot write to standard output at byte 1234: Bad file descriptor");
  EXPECT_EQ(ReadFile(path), std::string(1234, 'x'));
  close(file);
  unlink(path);
}

// Past 4 GiB the line on standard error gives the whole offset.
TEST(WriterDeathTest, AFailureAfterFourGibibytesNamesItsTrueOffset) {
  EXPECT_EXIT(
      {
        StandardOutput out("backstory-lab");
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        const std::string mebibyte(1 << 20, 'x');
        for (int i = 0; i < 4097; ++i) out.Take(mebibyte);
        dup2(open("/dev/null", O_RDONLY), STDOUT_FILENO);
        out.Take("refused");
      },
      testing::ExitedWithCode(101), "cannot write to standard output at byte 4296015872: Bad file descriptor");
}

void Ignore(int) {}

// A signal that interrupts a write into a full pipe does not end the run: the
// write goes on, and every byte arrives once.
TEST(WriterDeathTest, AWriteInterruptedByASignalGoesOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        StandardOutput out("backstory");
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
        out.Take(text);
        close(STDOUT_FILENO);
        reader.join();
        _exit(received == filled + text.size() ? 0 : 3);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace backstory
