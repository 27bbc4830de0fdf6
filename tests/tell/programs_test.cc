// The real binaries, as users and scripts meet them.
#include <gtest/gtest.h>

#include <regex>

#include "core/version.h"

#include "lab/check.h"
#include "support/processes.h"
#include "support/story_checker.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

const std::string kBackstory = BACKSTORY_BIN;
const std::string kLab = BACKSTORY_LAB_BIN;

std::string Stories(uint32_t first, uint32_t count) {
  std::string all;
  for (uint32_t i = 0; i < count; ++i) all += TellCopy(first + i).text;
  return all;
}

TEST(Programs, BackstoryTellsOneStoryAndIgnoresItsArguments) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"--seed", "3", "x"}}) {
    const ProcessResult run = RunProgram(kBackstory, args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(StoryProblems(run.out), std::vector<std::string>{}) << run.out;
  }
}

TEST(Programs, TheLabPrintsExactlyTheStoryOfItsSeed) {
  for (const uint32_t seed : {0u, 1u, 4294967295u}) {
    const ProcessResult run = RunProgram(kLab, {"--seed", std::to_string(seed)});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Stories(seed, 1)) << seed;
  }
  const ProcessResult again = RunProgram(kLab, {"--seed=4294967295"});
  EXPECT_EQ(again.out, Stories(4294967295u, 1));
}

TEST(Programs, ACountPrintsTheStoriesOneAfterAnother) {
  const ProcessResult run = RunProgram(kLab, {"--seed", "4294967290", "--count", "6"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, Stories(4294967290u, 6));
}

// Into a file or a pipe, the bytes are the same, CR LF included.
TEST(Programs, FilesAndPipesGetTheExactBytes) {
  const ProcessResult file = RunProgram(kLab, {"--seed", "77", "--count", "300"}, Stdout::kFile);
  const ProcessResult pipe = RunProgram(kLab, {"--seed", "77", "--count", "300"});
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(pipe.status, 0);
  EXPECT_EQ(file.out, Stories(77, 300));
  EXPECT_EQ(pipe.out, file.out);
  const ProcessResult story = RunProgram(kBackstory, {}, Stdout::kFile);
  EXPECT_EQ(story.status, 0);
  EXPECT_TRUE(StoryProblems(story.out).empty());
}

struct FailureCase {
  Stdout out;
  bool saysWhy;  // a line on standard error
};

// A failed write ends the run with 101, never with a signal.
TEST(Programs, EveryWriteFailureEndsWithStatus101) {
  const FailureCase cases[] = {{Stdout::kDevFull, true},
                               {Stdout::kFullFile, true},  // no byte may be written
                               {Stdout::kClosed, true},
                               {Stdout::kBrokenPipe, false}};
  for (const std::string& program : {kBackstory, kLab}) {
    for (const FailureCase& c : cases) {
      const std::vector<std::string> args =
          program == kLab ? std::vector<std::string>{"--seed", "5"} : std::vector<std::string>{};
      const ProcessResult run = RunProgram(program, args, c.out);
      EXPECT_EQ(run.signal, 0) << program;
      EXPECT_EQ(run.status, 101) << program << " " << static_cast<int>(c.out);
      if (c.saysWhy) {
        EXPECT_TRUE(
            std::regex_match(run.err, std::regex("backstory(-lab)?: cannot write to standard output at byte 0: .+\n")))
            << run.err;
      } else {
        EXPECT_EQ(run.err, "");
      }
    }
  }
}

// The failing write's offset: 100,000 bytes went in before the file was full.
TEST(Programs, AFailureMidStreamNamesItsOffset) {
  const ProcessResult run = RunProgram(kLab, {"--seed", "0", "--count", "1000"}, Stdout::kFullFile, 100000);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.err, "backstory-lab: cannot write to standard output at byte 100000: File too large\n");
  EXPECT_EQ(run.out, Stories(0, 100).substr(0, 100000));
}

TEST(Programs, AReaderThatLeavesMidStreamEndsTheLabWith101) {
  const ProcessResult run = RunProgram(kLab, {"--seed", "0", "--count", "100000000"}, Stdout::kReaderLeaves, 200000);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.status, 101);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.substr(0, 200000), Stories(0, 200).substr(0, 200000));
}

// A full non-blocking pipe is waited for, never given up on.
TEST(Programs, ASlowNonBlockingPipeLosesNothing) {
  const ProcessResult run = RunProgram(kLab, {"--seed", "9", "--count", "2000"}, Stdout::kSlowNonBlocking);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Stories(9, 2000));
}

TEST(Programs, ManyStoriesStreamInConstantMemory) {
  const ProcessResult small = RunProgram(kLab, {"--seed", "0", "--count", "1000"}, Stdout::kDevNull);
  const ProcessResult large = RunProgram(kLab, {"--seed", "0", "--count", "300000"}, Stdout::kDevNull);
  EXPECT_EQ(small.status, 0);
  EXPECT_EQ(large.status, 0);
  // 300 times the stories, not 300 times the memory: about 400 MB of text.
  EXPECT_LT(large.maxRssKb, small.maxRssKb + 2048);
}

struct BadArguments {
  std::vector<std::string> args;
  std::string says;  // part of the one line on standard error
};

TEST(Programs, BadArgumentsGiveOneLineAndStatus2) {
  const BadArguments cases[] = {
      {{}, "--seed N is required"},
      {{"--count", "3"}, "--seed N is required"},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", ""}, "--seed needs a number"},
      {{"--seed", "abc"}, "--seed needs a number"},
      {{"--seed", "-1"}, "--seed needs a number"},
      {{"--seed", "+1"}, "--seed needs a number"},
      {{"--seed", " 1"}, "--seed needs a number"},
      {{"--seed", "12x"}, "--seed needs a number"},
      {{"--seed", "4294967296"}, "--seed needs a number"},
      {{"--seed", "99999999999999999999999999"}, "--seed needs a number"},
      {{"--seed", "1", "--count", "0"}, "--count needs a number"},
      {{"--seed", "1", "--count", "4294967297"}, "--count needs a number"},
      {{"--seed", "4294967295", "--count", "2"}, "runs past seed 4294967295: from seed 4294967295 it is at most 1"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"--seed", "1", "--colour"}, "unknown option '--colour' (backstory-lab --help lists the options)"},
      {{"--seed", "1", "extra"}, "unexpected argument 'extra' (backstory-lab --help"},
      // What was typed is shown on the one line, as text: never a line end
      // or a terminal's command, never more than 60 characters.
      {{"--seed", "1", "extra\nline"}, "unexpected argument 'extra\\x0aline'"},
      {{"--\x1b[31mred"}, "unknown option '--\\x1b[31mred'"},
      {{"--" + std::string(100000, 'x')}, "unknown option '--" + std::string(58, 'x') + "...'"},
      {{"--seed", "1", "--check=yes"}, "--check takes no value"},
      {{"--seed", "1", "--threads", "2"}, "--threads only goes with --check"},
      {{"--seed", "1", "--check", "--threads", "0"}, "--threads needs a number"},
  };
  for (const BadArguments& c : cases) {
    const ProcessResult run = RunProgram(kLab, c.args);
    std::string shown;
    for (const std::string& a : c.args) shown += "[" + a + "] ";
    EXPECT_EQ(run.status, 2) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << shown << run.err;
    EXPECT_TRUE(run.err.starts_with("backstory-lab: ") && run.err.find('\n') == run.err.size() - 1) << run.err;
  }
}

TEST(Programs, HelpAndVersion) {
  const ProcessResult help = RunProgram(kLab, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--seed N"), std::string::npos);
  EXPECT_NE(help.out.find("--check"), std::string::npos);
  const ProcessResult version = RunProgram(kLab, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "backstory-lab " + std::string(kVersion) + "\n");
}

TEST(Programs, TheCheckSweepReportsItsSummary) {
  const ProcessResult run = RunProgram(kLab, {"--check", "--seed", "0", "--count", "20000", "--threads", "2"});
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(std::regex_match(run.out, std::regex("checked 20000 stories from seed 0 on 2 threads in [0-9.]+ s: "
                                                   "0 failures, [0-9]+ stories per second\n")))
      << run.out;
  EXPECT_EQ(run.err, "");  // no progress line unless standard error is a terminal
  // One of each is said as one.
  const ProcessResult one = RunProgram(kLab, {"--check", "--seed", "7", "--threads", "1"});
  EXPECT_TRUE(std::regex_match(one.out, std::regex("checked 1 story from seed 7 on 1 thread in [0-9.]+ s: "
                                                   "0 failures, [0-9]+ stories per second\n")))
      << one.out;
}

}  // namespace
}  // namespace backstory

namespace backstory {
namespace {

// A terminal's bytes as a person reads them: a CR goes back to the start of
// the line, and what follows overwrites what stood there.
std::vector<std::string> Screen(const std::string& shown) {
  std::vector<std::string> lines(1);
  std::size_t column = 0;
  for (const char c : shown) {
    if (c == '\n') {
      lines.emplace_back();
      column = 0;
    } else if (c == '\r') {
      column = 0;
    } else {
      std::string& line = lines.back();
      if (column < line.size()) {
        line[column] = c;
      } else {
        line.push_back(c);
      }
      ++column;
    }
  }
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

// On a terminal the sweep shows how far it is, on one line that fits the
// terminal, drawn before any seed is looked at; in a pipe it stays quiet.
TEST(Terminal, TheSweepShowsItsProgress) {
  const ProcessResult run =
      RunOnTerminal(kLab, {"--check", "--seed", "0", "--count", "900000", "--threads", "2"}, 40, false);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.err.starts_with("\r0.00% of 900000 seeds\r")) << run.err;
  EXPECT_NE(run.out.find("checked 900000 stories"), std::string::npos) << run.out;
  for (std::size_t at = run.err.find('\r'); at != std::string::npos; at = run.err.find('\r', at + 1)) {
    const std::size_t next = run.err.find_first_of("\r\n", at + 1);
    EXPECT_LT((next == std::string::npos ? run.err.size() : next) - at - 1, 40u) << "a redraw wider than the terminal";
  }
}

// Once seeds have been looked at, the line gives the rate, the time left and
// the matches so far. The stories found fill the pipe that the test holds
// unread, so the search is still under way when the line is redrawn.
TEST(Terminal, TheProgressLineGivesTheRateAndTheMatchesSoFar) {
  const ProcessResult run = RunOnTerminal(
      kLab, {"--where", "race=human", "--seed", "0", "--count", "2000", "--threads", "2"}, 200, false, "", "stories/s");
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(std::regex_search(
      run.err, std::regex("\r[0-9]+\\.[0-9]{2}% of 4294967296 seeds, [0-9]+ stories/s, [0-9]+ (s|min [0-9]+ s|h [0-9]+ "
                          "min|days? [0-9]+ h) left, [1-9][0-9]* matched")))
      << run.err;
  int found = 0;
  for (std::size_t at = 0; (at = run.out.find("\r\nseed ", at)) != std::string::npos; ++at) ++found;
  EXPECT_EQ(found + run.out.starts_with("seed "), 2000);
}

// A match found while the progress line stands starts a line of its own.
TEST(Terminal, AMatchIsPrintedOnALineOfItsOwnBesideTheProgress) {
  const ProcessResult run =
      RunOnTerminal(kLab,
                    {"--match", "a female dwarf, in a world of total anarchy", "--match", "filthy rich", "--match",
                     "lawfull good", "--seed", "0", "--count", "3", "--threads", "2"},
                    80, true);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find(" of 4294967296 seeds"), std::string::npos) << "no progress line was drawn: " << run.err;
  int seeds = 0;
  for (const std::string& line : Screen(run.err)) {
    if (line.find("seed ") == std::string::npos || line.find(" seeds") != std::string::npos) continue;
    EXPECT_TRUE(std::regex_match(line, std::regex("seed [0-9]+"))) << "[" << line << "]";
    ++seeds;
  }
  EXPECT_EQ(seeds, 3);
}

// Ctrl-C ends the progress line before the lab ends, with status 130.
TEST(Terminal, AnInterruptEndsTheProgressLine) {
  const ProcessResult run =
      RunOnTerminal(kLab, {"--match", "born to be a unicorn", "--seed", "0"}, 80, false, " stories/s");
  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.signal, 0);
  // Drawn at once, and with the rate and the time left once they are known.
  EXPECT_TRUE(run.err.starts_with("\r0.00% of 4294967296 seeds, 0 matched")) << run.err;
  EXPECT_TRUE(std::regex_search(run.err, std::regex("of 4294967296 seeds, [0-9]+ stories/s, [0-9].* left, 0 matched")))
      << run.err;
  EXPECT_TRUE(run.err.ends_with("\n")) << run.err;
}

}  // namespace
}  // namespace backstory
