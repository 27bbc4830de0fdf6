// The lab's search, formats and stats, against what the stories say.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "facts/rows.h"
#include "lab/match.h"
#include "lab/search.h"
#include "support/processes.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

// Tests that go through this path see only the output, the messages and the exit status. Those of
// Matcher and FindMatches call them in this process instead.
const std::string kLab = BACKSTORY_LAB_BIN;

// Splits at LF and drops one CR before it, so that text with either line end compares equal. Empty
// lines are kept, since they separate paragraphs and tables: "a\r\n\r\nb" gives "a", "" and "b". A
// final LF adds no line after it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The seeds of the "seed N" lines of a search's output.
std::vector<uint32_t> FoundSeeds(const std::string& out) {
  std::vector<uint32_t> seeds;
  for (const std::string& line : Lines(out)) {
    // The number starts after the five characters of "seed ", so "seed 132" gives 132. The order
    // of the output is kept, and the tests compare it too.
    if (line.starts_with("seed ")) seeds.push_back(static_cast<uint32_t>(std::stoul(line.substr(5))));
  }
  return seeds;
}

// The seeds from `first` on whose story (after the banner) matches every
// wanted pattern and no excluded one, by a plain loop and another engine.
std::vector<uint32_t> PlainSearch(uint32_t first, std::size_t wanted, const std::vector<std::string>& match,
                                  const std::vector<std::string>& exclude) {
  // Compiled once, before the loop, with case ignored as the lab ignores it: a wanted "You are
  // MARRIED" has to find "You are married".
  std::vector<std::regex> want, avoid;
  for (const std::string& p : match) want.emplace_back(p, std::regex::icase);
  for (const std::string& p : exclude) avoid.emplace_back(p, std::regex::icase);
  std::vector<uint32_t> seeds;
  // Nothing but the number of finds ends this loop, so a caller must ask for patterns that enough
  // stories match. After 4294967295 the unsigned seed goes on from 0.
  for (uint32_t seed = first; seeds.size() < wanted; ++seed) {
    // The banner is cut off so that a pattern cannot match its words, which are the same in every
    // story.
    const std::string story(TellCopy(seed).text.substr(BannerText().size()));
    bool ok = true;
    for (const std::regex& r : want) ok = ok && std::regex_search(story, r);
    for (const std::regex& r : avoid) ok = ok && !std::regex_search(story, r);
    if (ok) seeds.push_back(seed);
  }
  return seeds;
}

TEST(Search, FindsWhatAPlainLoopFindsInTheSameOrderOnAnyNumberOfThreads) {
  const std::vector<std::string> match = {"a female (dark )?elf", "You are MARRIED"};
  const std::vector<std::string> exclude = {"chaotic", "innumerable"};
  // The reference is made once. Each number of threads must then give the same twelve seeds in the
  // same order, because the comparison of vectors goes by position.
  const std::vector<uint32_t> expected = PlainSearch(1000, 12, match, exclude);
  for (const char* threads : {"1", "2", "3", "7"}) {
    const ProcessResult run = RunProgram(kLab, {"--match", match[0], "--match", match[1], "--not", exclude[0], "--not",
                                                exclude[1], "--seed", "1000", "--count", "12", "--threads", threads});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FoundSeeds(run.out), expected) << threads << " threads";
  }
}

// Each found story is the program's story of its seed, after its seed line.
TEST(Search, PrintsEachStoryAfterItsSeedAndGoesOnFromZeroAfterTheLastSeed) {
  // Only six seeds, 4294967290 to 4294967295, are left before the wrap. Eight stories are wanted,
  // so at least two must come from after it.
  const ProcessResult run = RunProgram(kLab, {"--match", "human", "--seed", "4294967290", "--count", "8"});
  EXPECT_EQ(run.status, 0);
  const std::vector<uint32_t> seeds = FoundSeeds(run.out);
  ASSERT_EQ(seeds.size(), 8u);
  std::string expected;
  // Built from the seeds that the lab itself reported, this checks only the form of the output.
  // Whether they are the right seeds is checked against the plain loop below.
  for (const uint32_t seed : seeds) expected += "seed " + std::to_string(seed) + "\r\n" + TellCopy(seed).text;
  EXPECT_EQ(run.out, expected);
  std::vector<uint32_t> plain = PlainSearch(4294967290u, 8, {"human"}, {});
  EXPECT_EQ(seeds, plain);  // the plain loop wraps around as a 32-bit count
  EXPECT_GT(seeds.front(), 4294967289u);
  EXPECT_LT(seeds.back(), 1000u);
}

TEST(Search, ARangeWithoutAMatchFindsNothing) {
  std::string error;
  // The same pattern wanted and excluded compiles, but no text can satisfy both. So all 20000
  // seeds are scanned without a match, and the callback must not be called even once with an empty
  // span.
  const auto matcher = Matcher::Compile({"You are married"}, {"You are married"}, error);
  ASSERT_NE(matcher, nullptr) << error;
  ScanOptions scan;
  scan.threads = 2;
  int calls = 0;
  EXPECT_EQ(FindMatches(matcher.get(), {0, 20000}, scan, 5, [&](std::span<const uint32_t>) { ++calls; }).found, 0u);
  EXPECT_EQ(calls, 0);
}

// A bounded search looks at its seeds and no more, and says how many it had.
TEST(Search, ABoundedSearchStopsAfterItsSeeds) {
  const ProcessResult none = RunProgram(kLab, {"--match", "born to be a unicorn", "--seed", "0", "--within", "3000"});
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "backstory-lab: no story in the 3000 seeds looked at matches\n");
  const std::vector<uint32_t> expected = PlainSearch(4294967000u, 3, {"filthy rich"}, {});
  // The difference is taken in 32-bit unsigned arithmetic, so it is the distance from the start
  // even across the wrap: for a last match at seed 10 it would be 296 + 10 = 306. The limit keeps
  // the bounded search that follows short.
  ASSERT_LT(expected.back() - 4294967000u, 5000u);
  // A distance of 306 spans 307 seeds, hence the + 1: the range ends exactly on the third match.
  // As 50 stories are wanted, the bound ends the search and not the count.
  const ProcessResult some = RunProgram(kLab, {"--match", "filthy rich", "--seed", "4294967000", "--count", "50",
                                               "--within", std::to_string(expected.back() - 4294967000u + 1)});
  EXPECT_EQ(some.status, 1);
  EXPECT_EQ(FoundSeeds(some.out), expected);
  EXPECT_NE(some.err.find("only 3 stories in the "), std::string::npos) << some.err;
  // Now the range ends on the first match, which must still be found. One story also needs the
  // singular in the message: "1 story" and "matches".
  const std::string first = std::to_string(expected.front() - 4294967000u + 1);
  const ProcessResult one =
      RunProgram(kLab, {"--match", "filthy rich", "--seed", "4294967000", "--count", "2", "--within", first});
  EXPECT_EQ(FoundSeeds(one.out), std::vector<uint32_t>{expected.front()});
  EXPECT_EQ(one.err, "backstory-lab: only 1 story in the " + first + " seeds looked at matches\n");
}

// A choice that no character can meet is answered before a story is told.
TEST(Search, AChoiceNoCharacterCanMeetIsAnsweredAtOnce) {
  // Three ways to be impossible: a value out of reach, two values for one fact, and a condition
  // with its opposite. The last also has a pattern that stories do match, which must not start a
  // scan.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--where", "gold>40000"},
                                               {"--where", "race=dwarf", "--where", "race=elf", "--seed", "0"},
                                               {"--where", "married", "--where", "married=no", "--match", "dwarf"}}) {
    const ProcessResult run = RunProgram(kLab, args);
    EXPECT_EQ(run.status, 1) << args[1];
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("backstory-lab: no character can be ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  }
}

TEST(Search, ABadPatternIsNamedWithWhatIsWrong) {
  const ProcessResult run = RunProgram(kLab, {"--match", "elf", "--match", "(dwarf", "--seed", "0"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Positions in a pattern count from 1, so the parenthesis that opens it is character 1. The
  // message names the second pattern, not the good one before it.
  EXPECT_EQ(run.err,
            "backstory-lab: invalid pattern --match '(dwarf': the group opened at character 1 is never closed\n");
  const ProcessResult excluded = RunProgram(kLab, {"--match", "elf", "--not", "a{2,1}"});
  EXPECT_EQ(excluded.status, 2);
  EXPECT_TRUE(excluded.err.starts_with("backstory-lab: invalid pattern --not 'a{2,1}': ")) << excluded.err;
  // A long pattern is shown shortened, on one line.
  const ProcessResult huge = RunProgram(kLab, {"--match", "[" + std::string(100000, 'x') + "\\q]"});
  EXPECT_EQ(huge.status, 2);
  // The message shows the first 60 characters, "[" and 59 of the x, and then dots. The position
  // still refers to the whole pattern: one bracket and 100000 x come before the backslash, which
  // makes it character 100002.
  EXPECT_TRUE(huge.err.starts_with("backstory-lab: invalid pattern --match '[" + std::string(59, 'x') +
                                   "...': \\q at character 100002 is not an escape"))
      << huge.err.substr(0, 300);
  EXPECT_LT(huge.err.size(), 250u);
  EXPECT_EQ(std::count(huge.err.begin(), huge.err.end(), '\n'), 1);
  std::vector<std::string> many;
  // One more than the 64 allowed. The patterns are all valid and equal, so only their number can
  // be refused.
  for (int i = 0; i < 65; ++i) many.insert(many.end(), {"--match", "elf"});
  const ProcessResult tooMany = RunProgram(kLab, many);
  EXPECT_EQ(tooMany.status, 2);
  EXPECT_NE(tooMany.err.find("at most 64 patterns of each kind"), std::string::npos) << tooMany.err;
}

TEST(Search, APatternNoStoryCanMatchIsAnsweredBeforeAnyScan) {
  // In x(~|\t) the x is possible but neither alternative is, so the whole pattern is not. Bytes
  // that are not valid UTF-8 are shown as escapes, while the two bytes of a valid character are
  // shown as they are.
  const struct {
    std::vector<std::string> args;
    std::string shown;  // the pattern, as the message shows it
  } cases[] = {
      {{"--match", "~"}, "~"},
      {{"--match", "elf", "--match", "\xc3\xa9"}, "\xc3\xa9"},
      {{"--match", "x(~|\\t)", "--not", "elf", "--seed", "5"}, "x(~|\\t)"},
      {{"--match", "\xff\xfe"}, "\\xff\\xfe"},
      // The stats of stories that cannot be are not counted either.
      {{"--stats", "--seed", "0", "--count", "1000000", "--match", "~"}, "~"},
  };
  for (const auto& c : cases) {
    const ProcessResult run = RunProgram(kLab, c.args);
    EXPECT_EQ(run.status, 1) << c.shown;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "backstory-lab: no story can match --match '" + c.shown +
                           "': stories are made of letters, digits, spaces and ',-./ only\n");
  }
  // A class with one character of the stories, and an exclusion that no
  // story can match, still search.
  const ProcessResult some = RunProgram(kLab, {"--match", "[~a]", "--not", "~", "--seed", "0", "--count", "2"});
  EXPECT_EQ(some.status, 0) << some.err;
  // The a alone keeps the class possible, and excluding ~ removes no story, so the first two seeds
  // are the answer.
  EXPECT_EQ(FoundSeeds(some.out), (std::vector<uint32_t>{0, 1}));
}

// ^ and $ are the start and end of a line, whose CR LF ends it.
TEST(Search, AnchorsStandForTheStartAndEndOfALine) {
  // A wealth sentence ends in "gold pieces." followed by CR LF, so $ has to hold before the CR.
  // Were it to hold only before the LF, seed 0 would not be found.
  const ProcessResult gold = RunProgram(kLab, {"--match", "gold pieces\\.$", "--seed", "0", "--count", "1"});
  EXPECT_EQ(gold.status, 0) << gold.err;
  EXPECT_EQ(FoundSeeds(gold.out), std::vector<uint32_t>{0});
  const ProcessResult single = RunProgram(
      kLab, {"--match", "^You are not married\\.$", "--match", "^you were their", "--seed", "100", "--count", "20"});
  EXPECT_EQ(single.status, 0) << single.err;
  std::vector<uint32_t> expected;
  // The same search without a regex: the LF before the words stands for ^, and the CR LF after
  // them for $. The patterns ignore case, so "^you were their" is looked for here as "You were
  // their".
  for (uint32_t seed = 100; expected.size() < 20; ++seed) {
    const std::string story = TellCopy(seed).text;
    if (story.find("\nYou are not married.\r\n") != story.npos && story.find("\nYou were their") != story.npos)
      expected.push_back(seed);
  }
  EXPECT_EQ(FoundSeeds(single.out), expected);
}

// An engine that fails on one story: the matches before its chunk are
// handed over, and none after.
class FailsOnOneStory final : public Matcher {
 public:
  // The story must be given without its banner, as the search hands it to Matches. With the
  // banner, the comparison there would never be true and nothing would fail.
  explicit FailsOnOneStory(std::string story) : story_(std::move(story)) {}
  std::unique_ptr<Scratch> NewScratch() const override { return std::make_unique<Scratch>(); }
  Verdict Matches(std::string_view text, Scratch& scratch) const override {
    if (text == story_) {
      // A failure takes two steps: the reason goes into the scratch of the calling thread, and the
      // verdict says that there is one. FindMatches returns that reason in its result.
      scratch.failure = "planted";
      return Verdict::kFailed;
    }
    return text.find("human") != text.npos ? Verdict::kYes : Verdict::kNo;
  }

 private:
  std::string story_;
};

TEST(Search, AFailureStopsTheSearchAndNothingAfterItIsHandedOver) {
  const FailsOnOneStory matcher(TellCopy(6000).text.substr(BannerText().size()));
  ScanOptions scan;
  scan.threads = 3;
  std::vector<uint32_t> handed;
  // As many matches are wanted as there are seeds, so the search cannot end early by having found
  // enough. Only the planted failure can stop it.
  const SearchResult result = FindMatches(&matcher, {0, 30000}, scan, 30000, [&](std::span<const uint32_t> seeds) {
    handed.insert(handed.end(), seeds.begin(), seeds.end());
  });
  EXPECT_EQ(result.failure, "planted");
  // Chunks of 4096 seeds: the one of seed 6000 starts at 4096.
  std::vector<uint32_t> before;
  // The matches of seeds 4096 to 5999 are missing too, although they come before the failing seed:
  // a chunk is handed over whole or not at all. The three threads may have finished later chunks
  // by then, and those must not appear either.
  for (uint32_t seed = 0; seed < 4096; ++seed) {
    if (TellCopy(seed).text.find("human") != std::string_view::npos) before.push_back(seed);
  }
  EXPECT_EQ(handed, before);
  // The count covers what was handed over, not what other threads had found.
  EXPECT_EQ(result.found, before.size());
}

// A scratch that cannot be made stops the search before any story is told,
// whatever the engine would say of them.
class CannotStart final : public Matcher {
 public:
  std::unique_ptr<Scratch> NewScratch() const override {
    auto scratch = std::make_unique<Scratch>();
    // The scratch itself is returned, not null, and its failure text tells the search that it
    // cannot be used.
    scratch->failure = "no scratch";
    return scratch;
  }
  Verdict Matches(std::string_view, Scratch&) const override {
    ++calls;
    return Verdict::kNo;
  }
  // Mutable because Matches is const, and atomic because several threads may call it at once.
  mutable std::atomic<int> calls{0};
};

TEST(Search, AScratchThatCannotBeMadeStopsItBeforeAnyStory) {
  const CannotStart matcher;
  ScanOptions scan;
  scan.threads = 2;
  const SearchResult result = FindMatches(&matcher, {0, 10000}, scan, 1, [](std::span<const uint32_t>) {});
  EXPECT_EQ(result.failure, "no scratch");
  // Matches would answer kNo, so a search that went on would look like one that found nothing. The
  // count of calls tells the two apart.
  EXPECT_EQ(matcher.calls.load(), 0);
}

// 64 of each kind: every wanted one counts, and the first excluded one too.
TEST(Search, SixtyFourPatternsOfEachKind) {
  // Repeated patterns are allowed and count one by one: 63 times "e" and then "gold" make 64.
  std::vector<std::string> wanted(64, "e"), excluded(64, "zq");
  wanted.back() = "gold";
  const std::string story(TellCopy(0).text.substr(BannerText().size()));
  std::string error;
  auto matcher = Matcher::Compile(wanted, excluded, error);
  ASSERT_NE(matcher, nullptr) << error;
  // The temporary scratch lives until the end of the full expression, so it outlasts the call that
  // uses it.
  EXPECT_EQ(matcher->Matches(story, *matcher->NewScratch()), Matcher::Verdict::kYes);
  // "gold" is now both wanted and excluded. The story still holds all that is wanted, so the kNo
  // below shows that an exclusion outweighs it.
  excluded.front() = "gold";
  matcher = Matcher::Compile(wanted, excluded, error);
  ASSERT_NE(matcher, nullptr) << error;
  EXPECT_EQ(matcher->Matches(story, *matcher->NewScratch()), Matcher::Verdict::kNo);
}

// An engine that fails is never taken to mean "no match".
TEST(Search, AFailingEngineStopsTheSearchWithStatus3) {
  if (Matcher::Engine() != "Hyperscan") GTEST_SKIP() << "our own automata do not fail";
  for (const char* fault : {"scan", "scratch"}) {
    // The programs started below inherit the variable, and the matcher made in this process needs
    // it as well. So it stays set until FindMatches has returned.
    setenv("BACKSTORY_LAB_FAULT", fault, 1);
    // Patterns that some stories match: a fault that stays away does not
    // keep the test searching the whole seed space.
    const ProcessResult run = RunProgram(kLab, {"--match", "elf", "--not", "zq", "--seed", "0", "--count", "3"});
    const ProcessResult stats = RunProgram(kLab, {"--stats", "--match", "elf", "--seed", "0", "--count", "100"});
    std::string error;
    const auto matcher = Matcher::Compile({"elf", "dwarf"}, {}, error);
    ScanOptions scan;
    scan.threads = 3;
    int calls = 0;
    const SearchResult result =
        FindMatches(matcher.get(), {0, 100000}, scan, 5, [&](std::span<const uint32_t>) { ++calls; });
    // Removed before the results are checked, so that no later test in this process runs with the
    // fault.
    unsetenv("BACKSTORY_LAB_FAULT");
    EXPECT_EQ(run.status, 3) << fault;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("backstory-lab: the search failed: ")) << run.err;
    EXPECT_NE(run.err.find("HS_INVALID"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(stats.status, 3) << fault;
    EXPECT_TRUE(stats.err.starts_with("backstory-lab: the search failed: ")) << stats.err;
    // Not even the stats counted up to the failure are printed, as they would look like a full
    // answer.
    EXPECT_EQ(stats.out, "");
    EXPECT_NE(result.failure, "") << fault;
    EXPECT_EQ(result.found, 0u);
    EXPECT_EQ(calls, 0);
  }
}

TEST(Formats, MarkdownIsAHeadingWithTheNameAndSeedThenTheParagraphs) {
  const ProcessResult run = RunProgram(kLab, {"--seed", "132", "--format", "markdown"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> story = Lines(TellCopy(132).text);
  std::string expected = "## Sedepenule Mitekosahosa (seed 132)\n\n";
  // The heading takes the place of the story's first four lines. Lines has removed each CR and
  // kept the empty lines, so the paragraphs stay apart with LF alone.
  for (std::size_t i = 4; i < story.size(); ++i) expected += story[i] + "\n";
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.out.find('\r'), std::string::npos);
}

// The stats of a range: every table adds up to the count, and the counts are
// those of the stories' own words.
TEST(Stats, AddUpToTheCountAndAgreeWithTheText) {
  const ProcessResult run = RunProgram(kLab, {"--stats", "--seed", "500", "--count", "3000", "--threads", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::map<std::string, std::map<std::string, long>> tables;
  std::string table;
  // The name is matched lazily so that the padding before the count stays out of it: "elf    40
  // 100.000% ###" gives "elf" and 40.
  const std::regex row("(.+?) +([0-9]+) +[0-9.]+% #*");
  for (const std::string& line : Lines(run.out)) {
    std::smatch m;
    // An empty line closes a table, and the next line that is not empty is the title of a new one,
    // cut at the first double space. Lines that do not look like a row are passed over. The
    // opening "3000 stories" is read as a title too, which adds no rows.
    if (line.empty()) {
      table.clear();
    } else if (table.empty()) {
      table = line.substr(0, line.find("  "));
    } else if (std::regex_match(line, m, row)) {
      tables[table][m[1]] = std::stol(m[2]);
    }
  }
  EXPECT_EQ(Lines(run.out).front(), "3000 stories");
  for (const char* name : {"sex", "race", "world", "father's trade", "mother's trade", "trade", "alignment", "weapon",
                           "married", "wealth"}) {
    long sum = 0;
    for (const auto& [value, count] : tables[name]) sum += count;
    // Each story must be counted exactly once in each table. A table missing from the output is
    // created empty here and fails with a sum of 0.
    EXPECT_EQ(sum, 3000) << name;
  }
  std::map<std::string, long> sex, married, alignment;
  long noWeapon = 0;
  for (uint32_t seed = 500; seed < 3500; ++seed) {
    const std::string story(TellCopy(seed).text);
    std::smatch m;
    // If a story lacked these words, the match would be empty and the story counted under "". The
    // comparison with the table below would then fail instead of passing it over.
    std::regex_search(story, m, std::regex("born to be [A-Za-z]+ [A-Za-z]+, a (male|female) "));
    ++sex[m[1]];
    ++married[story.find("You are married") != std::string::npos ? "yes" : "no"];
    std::regex_search(story, m, std::regex("You are of (.+) alignment"));
    ++alignment[m[1]];
    // The comparison adds 1 when the sentence is missing, which is what the row "none" counts.
    noWeapon += story.find("\r\nEarlier in your life, you found out you preferred") == std::string::npos;
  }
  EXPECT_EQ(tables["sex"], sex);
  EXPECT_EQ(tables["married"], married);
  EXPECT_EQ(tables["alignment"], alignment);
  EXPECT_EQ(tables["weapon"]["none"], noWeapon);
  EXPECT_NE(run.out.find("\nspread "), std::string::npos);
}

// With a search, --count is the number of stories to find, --stats or not:
// the stats are those of the first K found, and fewer found is said.
TEST(Stats, OfASearchCountTheFirstStoriesFound) {
  const std::vector<std::string> elves = {"--where", "race=elf", "--seed", "0"};
  // Takes the arguments by value, because the common ones are put in front of them in the same
  // vector.
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), elves.begin(), elves.end());
    return RunProgram(kLab, more);
  };
  const ProcessResult found = with({"--count", "40"});
  const ProcessResult stats = with({"--stats", "--count", "40"});
  ASSERT_EQ(stats.status, 0) << stats.err;
  EXPECT_TRUE(stats.out.starts_with("40 stories\n")) << stats.out;
  EXPECT_TRUE(std::regex_search(stats.out, std::regex("\nelf +40 +100.000% #+\n"))) << stats.out;
  std::map<std::string, int> alignments;
  const std::regex alignment("You are of (.+) alignment");
  // The reference is the printed stories of the same search without --stats. The regex is a named
  // variable because the iterator keeps a pointer to it.
  for (auto m = std::sregex_iterator(found.out.begin(), found.out.end(), alignment); m != std::sregex_iterator(); ++m) {
    ++alignments[(*m)[1]];
  }
  for (const auto& [name, count] : alignments) {
    EXPECT_TRUE(std::regex_search(stats.out, std::regex("\n" + name + " +" + std::to_string(count) + " ")))
        << name << " " << count << "\n"
        << stats.out;
  }
  // Without --count a search finds one story, and so do its stats.
  EXPECT_TRUE(with({"--stats"}).out.starts_with("1 story\n"));
  int inFirst500 = 0;
  for (uint32_t seed = 0; seed < 500; ++seed) {
    const std::string text = TellCopy(seed).text;
    // The comma and the article around it keep other races out: "a male dark elf," does not
    // contain "a male elf,". The sum grows by 1 at most for a story.
    inFirst500 += text.find(", a male elf,") != std::string::npos || text.find(", a female elf,") != std::string::npos;
  }
  // 500 seeds cannot give 1000 stories, so the search always falls short. The stats of those found
  // are still printed, and the status of 1 and the message tell that they are fewer than asked
  // for.
  const ProcessResult fewer = with({"--stats", "--count", "1000", "--within", "500"});
  EXPECT_EQ(fewer.status, 1);
  EXPECT_TRUE(fewer.out.starts_with(std::to_string(inFirst500) + " stories\n")) << fewer.out;
  EXPECT_EQ(fewer.err,
            "backstory-lab: only " + std::to_string(inFirst500) + " stories in the 500 seeds looked at match\n");
}

struct BadArguments {
  std::vector<std::string> args;
  // A part of the message that must appear on standard error, not the whole of it.
  const char* says;
};

TEST(LabArguments, CombinationsThatMakeNoSenseGiveStatus2) {
  // A suggestion is the longest known value that the given words end with: "female dark dwarf"
  // ends with both "dwarf" and "dark dwarf", and the second is named. An empty value, as in
  // "--list=", is a name that is not known, while an option at the end without its value is an
  // error of its own.
  const BadArguments cases[] = {
      {{"--check", "--seed", "0", "--format", "jsonl"}, "--check goes with no"},
      {{"--check", "--seed", "0", "--match", "elf"}, "--check goes with no"},
      {{"--check", "--seed", "0", "--stats"}, "--check goes with no"},
      {{"--stats", "--seed", "0", "--count", "0"}, "--count needs a number"},
      {{"--stats", "--count", "10"}, "--seed N is required"},
      {{"--stats", "--match", "elf"}, "--seed N is required"},
      {{"--seed", "0", "--within", "10"}, "--within only goes with a search"},
      {{"--where", "race=dwarff"}, "no race 'dwarff'; did you mean 'dwarf'?"},
      // The story's words for it, which end with the value.
      {{"--where", "trade=dwarf-slayer"}, "no trade 'dwarf-slayer'; did you mean 'slayer'?"},
      {{"--where", "mother.trade=Loving Housewife"}, "no mother.trade 'Loving Housewife'; did you mean 'housewife'?"},
      {{"--where", "race=dark elf/furry raccoon hybrid"}, "did you mean 'hybrid'?"},
      {{"--where", "race=female dark dwarf"}, "did you mean 'dark dwarf'?"},  // the longest
      {{"--where", "race=wood  elf"}, "no race 'wood  elf'; did you mean 'wood elf'?"},
      {{"--where", "world=of  peace and   quiet"}, "did you mean 'of peace and quiet'?"},
      {{"--where", "race=warelf", "--seed", "0"}, "no race 'warelf' (--list race shows them)"},
      {{"--where", "rase=dwarf", "--seed", "0"}, "no fact 'rase'; did you mean 'race'?"},
      {{"--where", "race>dwarf"}, "race is words: only = and != compare it"},
      {{"--where", "age"}, "age needs a value"},
      {{"--stats", "--seed", "0", "--where", "gold>=lots"}, "gold is a number: 'lots' is not one"},
      {{"--where", "age>=99999999999999999999"}, "age is a number: '99999999999999999999' is too far from 0"},
      {{"--check", "--seed", "0", "--where", "married"}, "--check goes with no"},
      {{"--list", "--seed", "0"}, "--list goes alone"},
      {{"--list", "--not", "elf"}, "--list goes alone"},
      {{"--list", "race", "--within", "5"}, "--list goes alone"},
      {{"--list", "colour"}, "no fact 'colour' (--list names them)"},
      {{"--list", ""}, "no fact '' (--list names them)"},
      {{"--list="}, "no fact '' (--list names them)"},
      {{"--list", "rase"}, "no fact 'rase'; did you mean 'race'?"},
      {{"--list", "race=dwarf"}, "--list takes a fact's name alone, not a condition"},
      {{"--list", "age>5"}, "--list takes a fact's name alone, not a condition"},
      {{"--stats", "--seed", "0", "--within", "10"}, "--within only goes with a search"},
      {{"--match", "elf", "--within", "0"}, "--within needs a number"},
      {{"--stats", "--seed", "0", "--format", "markdown"}, "--stats has its own output"},
      {{"--not", "elf", "--seed", "0"}, "--not only goes with a search (--match or --where)"},
      {{"--seed", "0", "--format", "xml"}, "--format needs text, markdown, jsonl or journal"},
      {{"--seed", "0", "--format", "text", "--format", "text"}, "--format is given twice"},
      {{"--seed", "0", "--threads", "2"}, "--threads only goes with"},
      {{"--match"}, "--match needs a value"},
  };
  for (const BadArguments& c : cases) {
    const ProcessResult run = RunProgram(kLab, c.args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.out, "") << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

// Every option is in the help, with its meaning and an example, and the
// column of names is as wide as the longest.
// --list reads a fact's name as a condition does: case and spaces around it
// ignored.
TEST(LabArguments, ListNamesAFactAsAConditionDoes) {
  // Alone, it names every fact, with its kind.
  const ProcessResult facts = RunProgram(kLab, {"--list"});
  EXPECT_EQ(facts.status, 0) << facts.err;
  // One line for each fact and nothing else, no heading either, so the two numbers must agree.
  EXPECT_EQ(Lines(facts.out).size(), Facts().size()) << facts.out;
  EXPECT_TRUE(std::regex_search(facts.out, std::regex("\nrace +words\n"))) << facts.out;
  const ProcessResult race = RunProgram(kLab, {"--list", "race"});
  EXPECT_EQ(race.status, 0);
  EXPECT_NE(race.out.find("\ndwarf\n"), std::string::npos) << race.out;
  for (const std::string named : {"RACE", " Race "}) {
    const ProcessResult run = RunProgram(kLab, {"--list", named});
    EXPECT_EQ(run.status, 0) << named << run.err;
    EXPECT_EQ(run.out, race.out) << named;
  }
}

TEST(LabArguments, HelpShowsEveryOptionWithAnExample) {
  const ProcessResult run = RunProgram(kLab, {"--help"});
  EXPECT_EQ(run.status, 0);
  const std::vector<std::string> lines = Lines(run.out);
  int options = 0;
  for (auto at = lines.begin(); at != lines.end(); ++at) {
    if (!at->starts_with("  --")) continue;
    ++options;
    // The name runs from the dashes to the next space: "  --match PATTERN" gives "--match".
    const std::string name = at->substr(2, at->find(' ', 2) - 2);
    // An option on the last line would have no example after it. The fatal check ends the test
    // before the line past the end is read.
    ASSERT_NE(at + 1, lines.end()) << name;
    const std::string& example = *(at + 1);
    EXPECT_NE(example.find("e.g. backstory-lab "), std::string::npos) << example;
    // The example must use the option it stands under, not just any.
    EXPECT_NE(example.find(name), std::string::npos) << example;
  }
  // If the layout changed and no line began with two spaces and dashes, the loop would check
  // nothing and pass. This makes that a failure.
  EXPECT_GT(options, 0);
  // It fits a terminal of 100 columns.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 100u) << line;
  // The column of names is as wide as the longest, "--where CONDITION".
  EXPECT_NE(run.out.find("\n  --match PATTERN    stories matching"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("; 3 the search failed; "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("At most 64 --match and 64 --not."), std::string::npos) << run.out;
}

}  // namespace
}  // namespace backstory
