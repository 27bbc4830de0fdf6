// The C interface, as another program uses it: linked with the shared
// library alone, and held to what backstory-lab says of the same seeds.
#include "backstory/backstory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/processes.h"

namespace {

// The path of the lab program, which the build passes in as a macro.
const std::string kLab = BACKSTORY_LAB_BIN;

// Runs the lab and returns its standard output. Statuses 0 and 1 both pass; with another one the
// lab's error text is shown. EXPECT is used because ASSERT needs a function that returns void, so
// the output reaches the caller even after a failure.
std::string Lab(const std::vector<std::string>& args) {
  const backstory::ProcessResult run = backstory::RunProgram(kLab, args);
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.err;
  return run.out;
}

// Makes two calls: the first, without a buffer, only asks for the length, and the second fills a
// buffer made to fit. Both statuses are checked, so each use tests the answer about the size as
// well.
std::string StoryText(uint32_t seed) {
  size_t length = 0;
  EXPECT_EQ(backstory_tell(seed, nullptr, 0, &length), BACKSTORY_BUFFER_TOO_SMALL);
  // The length leaves out the closing NUL, so the buffer is one character longer.
  std::string text(length + 1, '\0');
  EXPECT_EQ(backstory_tell(seed, text.data(), text.size(), &length), BACKSTORY_OK);
  EXPECT_EQ(text[length], '\0');
  // Drops the NUL's place again, so that a comparison with the lab's output sees the story alone.
  text.resize(length);
  return text;
}

// Uses one call with a fixed buffer, where StoryText makes two, and takes the text by the returned
// length rather than up to the NUL.
std::string Character(uint32_t seed) {
  char buffer[8192];
  size_t length = 0;
  EXPECT_EQ(backstory_character(seed, buffer, sizeof buffer, &length), BACKSTORY_OK);
  return std::string(buffer, length);
}

// The "character" object of the lab's JSON line for a seed.
std::string LabCharacter(uint32_t seed) {
  const std::string line = Lab({"--seed", std::to_string(seed), "--format", "jsonl"});
  const std::size_t at = line.find(",\"character\":");
  // The 13 is the length of the marker itself, so the text starts at the object's own brace. This
  // relies on the object being the last thing in the line.
  return line.substr(at + 13, line.size() - at - 13 - 2);  // without the closing } and the line end
}

TEST(Api, TellsTheLabsStoriesAndCharacters) {
  // 0 and 4294967295 are the two ends of the seed space.
  for (const uint32_t seed : {0u, 39u, 132u, 2822u, 4294967295u}) {
    EXPECT_EQ(StoryText(seed), Lab({"--seed", std::to_string(seed)})) << seed;
    EXPECT_EQ(Character(seed), LabCharacter(seed)) << seed;
  }
  // Cuts the program's name off the lab's version line, then compares only as many characters as
  // the library's version has, so a line end or more text after it does not matter.
  EXPECT_EQ(std::string(backstory_version()), Lab({"--version"})
                                                  .substr(std::strlen("backstory-lab "), std::string::npos)
                                                  .substr(0, std::strlen(backstory_version())));
}

TEST(Api, ABufferTooSmallGetsNothingAndTheLengthItNeeds) {
  size_t length = 0;
  ASSERT_EQ(backstory_tell(132, nullptr, 0, &length), BACKSTORY_BUFFER_TOO_SMALL);
  std::string buffer(length, 'x');  // one short: no room for the NUL
  EXPECT_EQ(backstory_tell(132, buffer.data(), buffer.size(), &length), BACKSTORY_BUFFER_TOO_SMALL);
  // The x's must all be there still: a refused call writes neither a part of the text nor a NUL.
  EXPECT_EQ(buffer, std::string(length, 'x'));
  // Even when the call is refused, length is the full length of the story, without the NUL, so a
  // caller can make a buffer from it.
  EXPECT_EQ(length, StoryText(132).size());
}

// The first seed the lab finds from `from` for the same conditions and words.
uint32_t LabFinds(const std::vector<std::string>& where, const std::vector<std::string>& match, uint32_t from) {
  std::vector<std::string> args;
  // Every condition gets its own --where and every phrase its own --match.
  for (const std::string& w : where) args.insert(args.end(), {"--where", w});
  for (const std::string& m : match) args.insert(args.end(), {"--match", m});
  args.insert(args.end(), {"--seed", std::to_string(from), "--count", "1", "--format", "jsonl"});
  const std::string line = Lab(args);
  // The seed's number starts at index 8 of the JSON line, and stoul stops at the first character
  // that is no digit. A shorter line, as when nothing was printed, makes substr throw, so callers
  // ask for stories that exist.
  return static_cast<uint32_t>(std::stoul(line.substr(8)));
}

TEST(Api, FindsWhatTheLabFinds) {
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_where(search, "race=dwarf"), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_where(search, "sex=female"), BACKSTORY_OK);
  // Two things to look for: the word married and, because of its quotes, filthy rich as one
  // phrase. The lab gets them as two separate matches.
  ASSERT_EQ(backstory_search_words(search, "married \"filthy rich\""), BACKSTORY_OK);
  uint32_t found = 0;
  // The start is 67296 seeds before the end of the seed space, so a range of 2^31 seeds goes past
  // 4294967295 and on from 0.
  ASSERT_EQ(backstory_search_run(search, 4294900000u, 1u << 31, &found), BACKSTORY_OK)
      << backstory_search_error(search);
  EXPECT_EQ(found, LabFinds({"race=dwarf", "sex=female"}, {"married", "filthy rich"}, 4294900000u));
  EXPECT_GT(backstory_search_looked(search), 0u);
  // A regular expression instead of the words.
  ASSERT_EQ(backstory_search_words(search, "/lawfull (good|evil)/"), BACKSTORY_OK);
  // The expression has replaced the words, while both conditions still hold; the lab is asked for
  // just that below.
  ASSERT_EQ(backstory_search_run(search, 0, 1u << 31, &found), BACKSTORY_OK);
  EXPECT_EQ(found, LabFinds({"race=dwarf", "sex=female"}, {"lawfull (good|evil)"}, 0));
  backstory_search_free(search);
}

// A refused condition or query leaves the search as it was.
TEST(Api, ARefusedCallKeepsWhatTheSearchHad) {
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_where(search, "race=dwarf"), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_words(search, "\"filthy rich\""), BACKSTORY_OK);
  // Two kinds of refusal: a value that no race has, and a quote that is left open.
  EXPECT_EQ(backstory_search_where(search, "race=dwarff"), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(backstory_search_words(search, "\"filthy rich"), BACKSTORY_BAD_ARGUMENT);
  uint32_t found = 0;
  ASSERT_EQ(backstory_search_run(search, 0, 1u << 31, &found), BACKSTORY_OK) << backstory_search_error(search);
  // Finding what the lab finds for the first condition and the first phrase shows that neither
  // refused call replaced or cleared them.
  EXPECT_EQ(found, LabFinds({"race=dwarf"}, {"filthy rich"}, 0));
  backstory_search_free(search);
}

// The facts and their values, as --list gives them.
TEST(Api, ListsTheFactsAsTheLabDoes) {
  size_t length = 0;
  ASSERT_EQ(backstory_facts(nullptr, 0, &length), BACKSTORY_BUFFER_TOO_SMALL);
  std::string json(length + 1, '\0');
  ASSERT_EQ(backstory_facts(json.data(), json.size(), &length), BACKSTORY_OK);
  json.resize(length);
  std::string races;
  std::istringstream listed(Lab({"--list", "race"}));
  // Turns the lab's list, one race a line, into the inside of a JSON array: the lines elf and
  // dwarf would become "elf","dwarf".
  for (std::string race; std::getline(listed, race);) {
    if (!races.empty()) races.append(",");
    races.append("\"").append(race).append("\"");
  }
  // Looked for as one piece, so the order of the races and of the keys is checked along with the
  // values.
  EXPECT_NE(json.find("{\"key\":\"race\",\"kind\":\"words\",\"values\":[" + races +
                      "],\"label\":\"Race\",\"choice\":\"list\"}"),
            std::string::npos)
      << json;
  // A number's bounds are the ones --list gives.
  for (const char* key : {"gold", "age", "heightInches", "sons"}) {
    std::istringstream line(Lab({"--list", key}));
    std::string least, most;
    // Skips the fixed words of the line by their length and reads the number after them; >> passes
    // over the space that is left in front of the second number.
    line.ignore(std::string_view("a whole number from ").size()) >> least;
    line.ignore(std::string_view(" to").size()) >> most;
    // The pattern stops after the upper bound because the facts differ from there on: gold goes on
    // with its choice, age with a label.
    EXPECT_NE(
        json.find("{\"key\":\"" + std::string(key) + "\",\"kind\":\"number\",\"least\":" + least + ",\"most\":" + most),
        std::string::npos)
        << key << " " << least << " " << most;
  }
  // Fixed numbers this time, not the lab's answer: a bound that changed in the library and the lab
  // alike would still fail here.
  EXPECT_NE(json.find("{\"key\":\"gold\",\"kind\":\"number\",\"least\":25,\"most\":33900,\"choice\":\"range\"}"),
            std::string::npos);
  EXPECT_NE(json.find("\"most\":32767,\"label\":\"Age\",\"choice\":\"range\"}"), std::string::npos);
  EXPECT_NE(json.find("{\"key\":\"married\",\"kind\":\"yes/no\",\"choice\":\"yes/no\"}"), std::string::npos);
  EXPECT_NE(json.find("{\"key\":\"species\",\"kind\":\"words\",\"values\":[\"fox\""), std::string::npos);
  // Also holds the name to the first place in the list.
  EXPECT_TRUE(json.starts_with("[{\"key\":\"name\",\"kind\":\"text\",\"label\":\"Name\"}"));
}

TEST(Api, ChecksAtOnceWhetherASearchCanFindAnything) {
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  // A search with no conditions and no words matches every story, so the check lets it through.
  EXPECT_EQ(backstory_search_check(search), BACKSTORY_OK);
  // The accented letter is what rules this query out: elf alone passes the check further down.
  ASSERT_EQ(backstory_search_words(search, "elf \u00e9"), BACKSTORY_OK);
  EXPECT_EQ(backstory_search_check(search), BACKSTORY_NOT_FOUND);
  EXPECT_NE(std::string(backstory_search_error(search)).find("no story can say that"), std::string::npos);
  ASSERT_EQ(backstory_search_words(search, "elf"), BACKSTORY_OK);
  EXPECT_EQ(backstory_search_check(search), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_where(search, "married"), BACKSTORY_OK);
  // Conditions add up instead of replacing each other. Each of these two can hold alone, but no
  // character is both married and not.
  ASSERT_EQ(backstory_search_where(search, "married=no"), BACKSTORY_OK);
  EXPECT_EQ(backstory_search_check(search), BACKSTORY_NOT_FOUND);
  EXPECT_EQ(backstory_search_check(nullptr), BACKSTORY_BAD_ARGUMENT);
  backstory_search_free(search);
}

TEST(Api, SaysWhenNothingMatchesOrCan) {
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  // Any value would do, as long as it can be known again: a run that finds nothing must leave it
  // alone, which is checked after the first run.
  uint32_t found = 7;
  ASSERT_EQ(backstory_search_words(search, "\"born to be a unicorn\""), BACKSTORY_OK);
  // This phrase could be looked for, so the seeds are really told, and the message gives their
  // number.
  EXPECT_EQ(backstory_search_run(search, 0, 5000, &found), BACKSTORY_NOT_FOUND);
  EXPECT_EQ(std::string(backstory_search_error(search)), "no story of the 5000 seeds looked at matches");
  EXPECT_EQ(found, 7u);
  ASSERT_EQ(backstory_search_words(search, "~"), BACKSTORY_OK);
  EXPECT_EQ(backstory_search_run(search, 0, 1ull << 32, &found), BACKSTORY_NOT_FOUND);
  // A query that cannot match is answered before the scan: no seed is looked at, though the range
  // is the whole seed space.
  EXPECT_EQ(backstory_search_looked(search), 0u);
  // NULL takes the words away, so that the condition alone decides the next answer.
  ASSERT_EQ(backstory_search_words(search, nullptr), BACKSTORY_OK);
  // The facts list gives 33900 as the most gold, so no character can meet this.
  ASSERT_EQ(backstory_search_where(search, "gold>40000"), BACKSTORY_OK);
  EXPECT_EQ(backstory_search_run(search, 0, 1ull << 32, &found), BACKSTORY_NOT_FOUND);
  EXPECT_NE(std::string(backstory_search_error(search)).find("no character can be gold>40000"), std::string::npos);
  backstory_search_free(search);
}

// Every call with a bad argument answers with a status and, for a search, a
// message; none crashes (this test runs under the sanitizers too).
TEST(Api, BadArgumentsGetAStatusNeverACrash) {
  size_t length = 0;
  char buffer[16];
  // Without a place for the length the call is refused, even though it has a buffer.
  EXPECT_EQ(backstory_tell(1, buffer, sizeof buffer, nullptr), BACKSTORY_BAD_ARGUMENT);
  // A NULL buffer asks for the length when its size is given as 0; with a size of 10 it is a bad
  // argument.
  EXPECT_EQ(backstory_tell(1, nullptr, 10, &length), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(backstory_character(1, nullptr, 10, &length), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(backstory_character(1, buffer, sizeof buffer, nullptr), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(backstory_facts(nullptr, 10, &length), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(backstory_facts(buffer, sizeof buffer, nullptr), BACKSTORY_BAD_ARGUMENT);
  // Here the arguments are in order and only the 16 bytes are too few, so the answer is about the
  // size.
  EXPECT_EQ(backstory_facts(buffer, sizeof buffer, &length), BACKSTORY_BUFFER_TOO_SMALL);
  EXPECT_EQ(backstory_search_new(nullptr), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(backstory_search_where(nullptr, "married"), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(backstory_search_words(nullptr, "elf"), BACKSTORY_BAD_ARGUMENT);
  uint32_t found = 0;
  EXPECT_EQ(backstory_search_run(nullptr, 0, 1, &found), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(std::string(backstory_search_error(nullptr)), "the search is NULL");
  // These three return nothing to compare: the test is that they come back.
  backstory_search_stop(nullptr);
  backstory_search_go(nullptr);
  backstory_search_free(nullptr);
  EXPECT_EQ(backstory_search_looked(nullptr), 0u);
}

// Every refusal in its exact words: one clause each, as the lab says its
// own, pointing to backstory_facts() where the lab points to --list.
TEST(Api, SaysEveryRefusalInItsOwnWords) {
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  uint32_t found = 0;
  // One character over the 1000 that the message allows.
  const std::string kLong(1001, 'x');
  struct Case {
    int status;
    std::string says;
  };
  // Each call is made, and its message kept, in turn.
  const auto said = [&](int status) { return Case{status, backstory_search_error(search)}; };
  // Each call is an argument of said, so it has run before its message is read, and the message is
  // copied into a string before the next call can replace it. Items in braces are evaluated from
  // left to right, which keeps the calls in the order written.
  const std::vector<std::pair<Case, Case>> cases = {
      {said(backstory_search_where(search, nullptr)), {BACKSTORY_BAD_ARGUMENT, "the condition is NULL"}},
      {said(backstory_search_where(search, "race=dwarff")),
       {BACKSTORY_BAD_ARGUMENT, "no race 'dwarff'; did you mean 'dwarf'? (backstory_facts() gives its values)"}},
      {said(backstory_search_where(search, "rase=dwarf")),
       {BACKSTORY_BAD_ARGUMENT, "no fact 'rase'; did you mean 'race'? (backstory_facts() names them)"}},
      {said(backstory_search_where(search, "=dwarf")),
       {BACKSTORY_BAD_ARGUMENT,
        "a condition starts with a fact's name, such as race=dwarf (backstory_facts() names them)"}},
      {said(backstory_search_where(search, "age")),
       {BACKSTORY_BAD_ARGUMENT, "age needs a value, such as age>=10 (backstory_facts() gives its values)"}},
      {said(backstory_search_where(search, "age>old")), {BACKSTORY_BAD_ARGUMENT, "age is a number: 'old' is not one"}},
      {said(backstory_search_words(search, "\"unclosed")),
       {BACKSTORY_BAD_ARGUMENT, "the quote at character 1 is never closed: end the phrase with another \""}},
      {said(backstory_search_words(search, "/a(/")),
       {BACKSTORY_BAD_ARGUMENT,
        "that regular expression does not work: the group opened at character 2 is never closed"}},
      {said(backstory_search_words(search, "/elf/y")),
       {BACKSTORY_BAD_ARGUMENT,
        "the flag y does not work here: only i may follow the closing / (case is always ignored)"}},
      {said(backstory_search_words(search, kLong.c_str())),
       {BACKSTORY_BAD_ARGUMENT, "that is too long to look for: 1000 characters at the most"}},
      {said(backstory_search_run(search, 0, 1, nullptr)), {BACKSTORY_BAD_ARGUMENT, "found is NULL"}},
      {said(backstory_search_run(search, 0, (1ull << 32) + 1, &found)),
       {BACKSTORY_BAD_ARGUMENT, "within is 4294967296 seeds at the most, not 4294967297"}},
  };
  for (const auto& [got, want] : cases) {
    EXPECT_EQ(got.status, want.status) << want.says;
    EXPECT_EQ(got.says, want.says);
  }
  backstory_search_free(search);
}

// Every status has its own text, and a code that is none says so.
TEST(Api, EveryStatusHasItsOwnText) {
  // 6 and -1 are no status: an unknown code gets a text as well, not a null pointer.
  const std::pair<int, const char*> texts[] = {
      {BACKSTORY_OK, "done"},
      {BACKSTORY_BUFFER_TOO_SMALL, "the buffer is too small for the text"},
      {BACKSTORY_BAD_ARGUMENT, "an argument is wrong"},
      {BACKSTORY_NOT_FOUND, "no story of the seeds looked at matches"},
      {BACKSTORY_STOPPED, "the search was stopped"},
      {BACKSTORY_NO_MEMORY, "memory ran out"},
      {6, "no such status"},
      {-1, "no such status"},
  };
  for (const auto& [status, text] : texts) EXPECT_EQ(std::string(backstory_status_text(status)), text) << status;
}

// Each argument at its bounds: the last seed, every seed, one past them,
// going on from 0 after the last, and empty words (no words at all).
TEST(Api, TakesEveryArgumentUpToItsBounds) {
  size_t length = 0;
  EXPECT_EQ(backstory_tell(4294967295u, nullptr, 0, &length), BACKSTORY_BUFFER_TOO_SMALL);
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  uint32_t found = 7;
  struct Case {
    uint32_t from;
    uint64_t within;
    int status;
    // What found holds after the run: the seed, or the 7 from before when the run finds nothing or
    // is refused.
    uint32_t found;
    // The seeds counted by this run alone: 1 where the first one matches, 0 for an empty range or
    // a refused call.
    uint64_t looked;
  };
  const Case cases[] = {
      {4294967295u, 2, BACKSTORY_OK, 4294967295u, 1},  // every story matches: the first looked at
      {0, 0, BACKSTORY_NOT_FOUND, 7, 0},
      {0, 1ull << 32, BACKSTORY_OK, 0, 1},
      {0, (1ull << 32) + 1, BACKSTORY_BAD_ARGUMENT, 7, 0},
      {0, UINT64_MAX, BACKSTORY_BAD_ARGUMENT, 7, 0},
  };
  for (const Case& c : cases) {
    // Put back for every case, so that a 7 afterwards shows that this very run wrote nothing.
    found = 7;
    EXPECT_EQ(backstory_search_run(search, c.from, c.within, &found), c.status) << c.from << " " << c.within;
    EXPECT_EQ(found, c.found) << c.from << " " << c.within;
    // The refused run comes after one that looked at 1 seed and must still show 0: the count is
    // not left over from the run before.
    EXPECT_EQ(backstory_search_looked(search), c.looked) << c.from << " " << c.within;
  }
  // From the last seed on, the search goes on from 0.
  ASSERT_EQ(backstory_search_words(search, "\"a female dwarf\""), BACKSTORY_OK);
  const uint32_t first = LabFinds({}, {"a female dwarf"}, 0);
  // One seed for 4294967295 and first + 1 seeds for 0 to first: 2 + first is the shortest range
  // that reaches the find. With first at 100 that is 102 seeds.
  ASSERT_EQ(backstory_search_run(search, 4294967295u, 2ull + first, &found), BACKSTORY_OK);
  EXPECT_EQ(found, first);
  // Empty words, as NULL, are no words: every story matches again.
  for (const char* none : {"", static_cast<const char*>(nullptr)}) {
    // Set again in each round, so that the second value also has words to take away.
    ASSERT_EQ(backstory_search_words(search, "\"a female dwarf\""), BACKSTORY_OK);
    EXPECT_EQ(backstory_search_words(search, none), BACKSTORY_OK);
    EXPECT_STREQ(backstory_search_error(search), "");
    // The range is seed 5 alone, so the run succeeds only if that story matches without regard to
    // the words.
    ASSERT_EQ(backstory_search_run(search, 5, 1, &found), BACKSTORY_OK);
    EXPECT_EQ(found, 5u);
  }
  backstory_search_free(search);
}

TEST(Api, ASearchCanBeStoppedFromAnotherThread) {
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  // A phrase that is not found keeps the run going until the stop, where an early find would end
  // it first.
  ASSERT_EQ(backstory_search_words(search, "\"born to be a unicorn\""), BACKSTORY_OK);
  uint32_t found = 0;
  std::thread stopper([&] {
    // Gives the run time to get under way. Should the stop come before it all the same, the status
    // is still the expected one, since a stop holds for later runs too.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    backstory_search_stop(search);
  });
  EXPECT_EQ(backstory_search_run(search, 0, 1ull << 32, &found), BACKSTORY_STOPPED);
  stopper.join();
  // Fewer seeds than the range has: the run was cut short and did not simply reach its end.
  EXPECT_LT(backstory_search_looked(search), 1ull << 32);
  // Said as every other run that ends without a seed is.
  EXPECT_EQ(std::string(backstory_search_error(search)),
            "the search was stopped after " + std::to_string(backstory_search_looked(search)) + " seeds");
  // The stop is not used up by the run it ended: without a call to go, even ten seeds are not
  // searched.
  EXPECT_EQ(backstory_search_run(search, 0, 10, &found), BACKSTORY_STOPPED);
  // The stop holds for the next run, on one thread or on several, and it
  // tells no story: a search that would find one at once is not answered.
  ASSERT_EQ(backstory_search_words(search, ""), BACKSTORY_OK);
  for (const unsigned threads : {1u, 4u}) {
    ASSERT_EQ(backstory_search_threads(search, threads), BACKSTORY_OK);
    EXPECT_EQ(backstory_search_run(search, 0, 1ull << 32, &found), BACKSTORY_STOPPED) << threads;
    EXPECT_EQ(backstory_search_looked(search), 0u) << threads;
  }
  // Lifts the stop. The words are empty by now, so the first seed of the range, 0, is the find.
  backstory_search_go(search);
  EXPECT_EQ(backstory_search_run(search, 0, 10, &found), BACKSTORY_OK);
  EXPECT_EQ(found, 0u);
  // With the stop lifted, a run that comes to its end without a find says so again, instead of
  // claiming to be stopped.
  ASSERT_EQ(backstory_search_words(search, "\"born to be a unicorn\""), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_threads(search, 1), BACKSTORY_OK);
  EXPECT_EQ(backstory_search_run(search, 0, 10, &found), BACKSTORY_NOT_FOUND);
  backstory_search_free(search);
}

// A search on several threads finds the first story, as the lab does and
// as one thread does: from anywhere, past the last seed, with conditions
// decided at birth or at the end, with words, or with none.
TEST(Api, ASearchOnSeveralThreadsFindsWhatTheLabFinds) {
  struct Case {
    std::vector<std::string> where;
    std::vector<std::string> match;
    uint32_t from;
  };
  const Case cases[] = {
      {{"race=dwarf", "sex=female", "trade=nun"}, {}, 0},
      // Some fifty chunks of seeds after the first, on every thread.
      {{"race=dragon", "married", "gold>=33800", "sex=female"}, {}, 0},
      {{"race=dragon", "married"}, {"filthy rich"}, 1000000},
      {{"gold>=33900"}, {"lawfull good"}, 4294960000u},
      {{}, {"a male gnome"}, 123456},
      {{}, {}, 77},
  };
  for (const Case& c : cases) {
    backstory_search* search = nullptr;
    ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
    for (const std::string& w : c.where) ASSERT_EQ(backstory_search_where(search, w.c_str()), BACKSTORY_OK);
    std::string words;
    // In quotes, a phrase is looked for as a whole, the way the lab's --match takes it. Where a
    // case has no phrases the text stays empty, which means no words.
    for (const std::string& m : c.match) words += "\"" + m + "\" ";
    ASSERT_EQ(backstory_search_words(search, words.c_str()), BACKSTORY_OK);
    const uint32_t lab = LabFinds(c.where, c.match, c.from);
    // 0 asks for one thread a core. Each count is held to the same answer of the lab, so a find
    // that depended on which thread was quickest would fail.
    for (const unsigned threads : {1u, 3u, 8u, 0u}) {
      ASSERT_EQ(backstory_search_threads(search, threads), BACKSTORY_OK);
      uint32_t found = 0;
      ASSERT_EQ(backstory_search_run(search, c.from, 1ull << 32, &found), BACKSTORY_OK)
          << threads << ": " << backstory_search_error(search);
      EXPECT_EQ(found, lab) << threads << " threads from " << c.from;
      // The difference wraps modulo 2^32 and gives the find's index in the range: from 4294960000,
      // a find at seed 100 has index 7396. The seeds up to it and the find itself are all counted,
      // so the count is above the index.
      EXPECT_GT(backstory_search_looked(search), static_cast<uint32_t>(found - c.from));
    }
    // None in a range that ends before the first: said as on one thread.
    ASSERT_EQ(backstory_search_threads(search, 4), BACKSTORY_OK);
    uint32_t found = 0;
    // A range of this many seeds ends just before the find. In the last case seed 77 itself
    // matches, so this is 0 and the range is empty.
    const uint64_t before = static_cast<uint32_t>(lab - c.from);
    EXPECT_EQ(backstory_search_run(search, c.from, before, &found), BACKSTORY_NOT_FOUND);
    EXPECT_EQ(std::string(backstory_search_error(search)),
              "no story of the " + std::to_string(before) + " seeds looked at matches");
    backstory_search_free(search);
  }
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  // One over the limit is refused; the limit itself is taken below. Neither call starts a run.
  EXPECT_EQ(backstory_search_threads(search, 1025), BACKSTORY_BAD_ARGUMENT);
  EXPECT_EQ(std::string(backstory_search_error(search)), "threads is from 0 (one a core) to 1024, not 1025");
  EXPECT_EQ(backstory_search_threads(search, 1024), BACKSTORY_OK);
  EXPECT_EQ(backstory_search_threads(nullptr, 2), BACKSTORY_BAD_ARGUMENT);
  backstory_search_free(search);
}

// While a run goes on, another thread reads how far it is, and stops it.
TEST(Api, ARunOnSeveralThreadsShowsHowFarItIsAndStops) {
  backstory_search* search = nullptr;
  ASSERT_EQ(backstory_search_new(&search), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_words(search, "\"born to be a unicorn\""), BACKSTORY_OK);
  ASSERT_EQ(backstory_search_threads(search, 3), BACKSTORY_OK);
  uint32_t found = 0;
  // Starts at a value that is no status, so that the loop below can tell a run still going from
  // one that has returned. It is atomic because the two threads share it.
  std::atomic<int> status{-1};
  std::thread run([&] { status = backstory_search_run(search, 0, 1ull << 32, &found); });
  // The seeds looked at grow while the run goes on.
  uint64_t seen = 0;
  // Also ends when the run returns early, or a failure there would leave this loop waiting for
  // good.
  while (seen < 100000 && status.load() == -1) {
    const uint64_t now = backstory_search_looked(search);
    // Read while the workers add to it, the count may lag behind but must not fall.
    EXPECT_GE(now, seen);
    seen = now;
    std::this_thread::yield();
  }
  backstory_search_stop(search);
  // Only after the join are the count and the message final, and free to be read without the run
  // changing them.
  run.join();
  EXPECT_EQ(status.load(), BACKSTORY_STOPPED);
  // May be more than was last seen: chunks under way at the stop are still finished and counted.
  EXPECT_GE(backstory_search_looked(search), seen);
  EXPECT_LT(backstory_search_looked(search), 1ull << 32);
  EXPECT_EQ(std::string(backstory_search_error(search)),
            "the search was stopped after " + std::to_string(backstory_search_looked(search)) + " seeds");
  backstory_search_free(search);
}

// Eight threads at once, each telling and searching on its own: each gets
// the lab's bytes.
TEST(Api, EightThreadsAtOnceGetTheLabsBytes) {
  std::vector<std::string> expected;
  // Made before any thread starts, one lab run after another: 20 stories each from seed 0, 1000,
  // 2000 and so on up to 7000.
  for (uint32_t i = 0; i < 8; ++i) expected.push_back(Lab({"--seed", std::to_string(1000 * i), "--count", "20"}));
  const uint32_t firstElf = LabFinds({"race=elf"}, {}, 5000);
  // One place for each thread, made before the threads start: each writes to its own element alone
  // and the vectors never grow, so no lock is needed.
  std::vector<std::string> got(8);
  std::vector<uint32_t> elves(8);
  std::vector<std::thread> threads;
  for (uint32_t i = 0; i < 8; ++i) {
    // i is captured by value because the loop goes on changing it; the rest may be references,
    // since the threads are joined before those variables go.
    threads.emplace_back([&, i] {
      for (uint32_t seed = 1000 * i; seed < 1000 * i + 20; ++seed) got[i] += StoryText(seed);
      backstory_search* search = nullptr;
      // Leaves this thread's place in elves at 0, which the comparison after the join then
      // reports. The calls below go unchecked for the same reason.
      if (backstory_search_new(&search) != BACKSTORY_OK) return;
      backstory_search_where(search, "race=elf");
      // Every thread searches the same range with a search of its own, so all eight must come to
      // the same elf.
      backstory_search_run(search, 5000, 100000, &elves[i]);
      backstory_search_free(search);
    });
  }
  for (std::thread& t : threads) t.join();
  // Compared on the main thread once all have ended, so a failure names the thread it belongs to.
  for (uint32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(got[i], expected[i]) << "thread " << i;
    EXPECT_EQ(elves[i], firstElf) << "thread " << i;
  }
}

}  // namespace
