// Every export of a character says what its story's text says, as the
// story reader reads it back: the JSON Lines, the Markdown, the journal
// entry (its paragraphs, its card and its facts), the library's character
// and the page's card, over runs of seeds across the seed space and the
// rare characters.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "backstory/backstory.h"
#include "readback/readback.h"
#include "support/processes.h"

namespace backstory {
namespace {

// Cuts the text after each `end` and drops the `end` itself, so "a\nb\n" gives "a" and "b", and an
// empty text gives no lines. A tail without its `end` is not returned. It fails the test instead,
// since `from` then stops short of the text's size.
std::vector<std::string> Split(const std::string& text, char end) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(end, from)) != std::string::npos; from = at + 1) {
    lines.push_back(text.substr(from, at - from));
  }
  EXPECT_EQ(from, text.size()) << "the output does not end with a line end";
  return lines;
}

// A text that does not parse fails the test but does not stop it, since gtest's ASSERT_ macros
// cannot be used in a function that returns a value. The callers therefore check what Find gives
// before they use it.
Json Parsed(const std::string& text, uint32_t seed) {
  Json value;
  std::string error;
  EXPECT_TRUE(ParseJson(text, value, error)) << "seed " << seed << ": " << error;
  return value;
}

// `failures` belongs to the caller and goes on over its whole run of stories. The first ten
// disagreeing seeds are reported and later ones are passed over in silence, by which time the test
// has failed anyway.
void ExpectAgreement(const std::vector<std::string>& disagreements, uint32_t seed, const char* what, int& failures) {
  if (disagreements.empty()) return;
  if (++failures > 10) return;
  std::string all;
  for (const std::string& d : disagreements) all += "\n  " + d;
  ADD_FAILURE() << "seed " << seed << ", " << what << ":" << all;
}

// The lab's output of `args` for every seed of `stories`: one run, or two
// where the seeds go on from 0.
std::string LabOver(const std::vector<ReadStory>& stories, std::vector<std::string> args) {
  std::string out;
  std::size_t i = 0;
  while (i < stories.size()) {
    // Stretches the run while the seeds follow one another. With a 64-bit size_t the sum does not
    // wrap: after seed 4294967295 it is 4294967296, which no seed equals, so a new run starts at
    // seed 0. For 40000 stories from 4294947296 that makes two runs of 20000.
    std::size_t n = 1;
    while (i + n < stories.size() && stories[i + n].seed == stories[i].seed + n) ++n;
    std::vector<std::string> run = {"--seed", std::to_string(stories[i].seed), "--count", std::to_string(n)};
    run.insert(run.end(), args.begin(), args.end());
    // The outputs are joined in the order of the stories, because the Hold functions pair output
    // and story by position.
    out += Lab(run);
    i += n;
  }
  return out;
}

// Each Hold... takes the lab's output in a format for the stories, in
// their order.
void HoldJsonLines(const std::vector<ReadStory>& stories, const std::string& out) {
  const std::vector<std::string> lines = Split(out, '\n');
  // One line for each story. The loop below indexes `stories` by line number, so a differing count
  // has to end the check here.
  ASSERT_EQ(lines.size(), stories.size());
  int failures = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReadStory& s = stories[i];
    const Json record = Parsed(lines[i], s.seed);
    const Json* seed = record.Find("seed");
    const Json* text = record.Find("text");
    const Json* character = record.Find("character");
    // Leaves the function when a key is missing, before the pointers are followed below.
    ASSERT_TRUE(seed && text && character) << lines[i];
    EXPECT_EQ(seed->number, s.seed);
    EXPECT_EQ(text->text, s.text) << "seed " << s.seed;
    ExpectAgreement(CharacterDisagreements(*character, s.told), s.seed, "the JSON Lines character", failures);
  }
}

// Walks the output with `at`, which stands at the start of a story's heading on each round. The
// heading is built from the name and the seed the text gave, so a story that is missing, extra or
// out of order shows there.
void HoldMarkdown(const std::vector<ReadStory>& stories, const std::string& out) {
  std::size_t at = 0;
  int failures = 0;
  for (const ReadStory& s : stories) {
    const std::string heading = "## " + s.told.name + " (seed " + std::to_string(s.seed) + ")\n\n";
    // A wrong heading ends the whole check, since the place of the later stories could no longer
    // be trusted.
    ASSERT_EQ(out.compare(at, heading.size(), heading), 0) << "seed " << s.seed << ": " << out.substr(at, 80);
    at += heading.size();
    // `next` is the line end before the following heading. The body keeps that line end, and `at`
    // moves one past it, onto the "##". With `next` at 500 the body's last character is at 500 and
    // the next round starts at 501.
    const std::size_t next = out.find("\n## ", at);
    const std::string body = out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at);
    Paragraphs paragraphs;
    ToldCharacter told;
    std::string error;
    // The Markdown is split at "\n" where the program's own text has "\r\n", so what is compared
    // is the character read from it and not the text. Unreadable stories are reported every time,
    // while only differing ones count towards the ten.
    if (!ParagraphsOfText(body, "\n", paragraphs, error) || !ReadCharacter(paragraphs, LabVocabulary(), told, error)) {
      ADD_FAILURE() << "seed " << s.seed << ": the Markdown cannot be read: " << error << "\n" << body;
    } else if (!(told == s.told) && ++failures <= 10) {
      ADD_FAILURE() << "seed " << s.seed << ": the Markdown tells another character than the text";
    }
    at = next == std::string::npos ? out.size() : next + 1;
  }
  // Fails when something follows the last expected story, because `at` then stands at that heading
  // and not at the end.
  EXPECT_EQ(at, out.size());
}

// Goes over the text once, from left to right, and does not look again at what it has put out:
// "&amp;lt;" becomes "&lt;" and not "<". An "&" that starts none of the five entities is kept as
// it is.
std::string Unescaped(std::string_view html) {
  std::string out;
  for (std::size_t i = 0; i < html.size(); ++i) {
    const std::pair<std::string_view, char> entities[] = {
        {"&#39;", '\''}, {"&quot;", '"'}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    bool replaced = false;
    for (const auto& [entity, c] : entities) {
      if (html.substr(i).starts_with(entity)) {
        out.push_back(c);
        // One less than the entity's length, as the loop's own ++i takes the last character.
        i += entity.size() - 1;
        replaced = true;
        break;
      }
    }
    if (!replaced) out.push_back(html[i]);
  }
  return out;
}

// The journal page: the story's paragraphs, the card, the seed.
void ReadJournalPage(std::string_view html, Paragraphs& paragraphs,
                     std::vector<std::pair<std::string, std::string>>& card, std::string& closing) {
  constexpr std::string_view kGlance = "<h2>At a glance</h2><ul>";
  const std::size_t glance = html.find(kGlance);
  // Without the card's heading `glance` is npos and this takes the whole page. The paragraphs are
  // still read, but `card` and `closing` stay empty, which the caller's comparisons then report.
  std::string_view story = html.substr(0, glance);
  while (story.starts_with("<p>")) {
    const std::size_t end = story.find("</p>");
    if (end == std::string_view::npos) break;
    // 3 and 4 are the lengths of "<p>" and "</p>". Entities are undone only after the tags are cut
    // away, so an escaped "<" in the story is not taken for a tag.
    paragraphs.push_back(Unescaped(story.substr(3, end - 3)));
    story.remove_prefix(end + 4);
  }
  if (glance == std::string_view::npos) return;
  std::string_view list = html.substr(glance + kGlance.size());
  while (list.starts_with("<li><strong>")) {
    const std::size_t label = list.find(":</strong> ");
    const std::size_t end = list.find("</li>");
    if (label == std::string_view::npos || end == std::string_view::npos) break;
    // 12 is the length of "<li><strong>" and 11 that of ":</strong> ". In
    // "<li><strong>Age:</strong> 30 years</li>" `label` is 15 and `end` is 34, which gives "Age"
    // from 12 and the 8 characters "30 years" from 26.
    card.emplace_back(Unescaped(list.substr(12, label - 12)), Unescaped(list.substr(label + 11, end - label - 11)));
    list.remove_prefix(end + 5);
  }
  // Whatever is left after the last well-formed item. A broken item stops the loop and stays in
  // here, so the caller's comparison of the closing line fails on it.
  closing = list;
}

// Holds three tellings in one entry against the same text: the page's paragraphs through the story
// reader, the page's card, and the facts under the "backstory" flag. All three share one count of
// failures.
void HoldJournal(const std::vector<ReadStory>& stories, const std::string& out) {
  const std::vector<std::string> lines = Split(out, '\n');
  ASSERT_EQ(lines.size(), stories.size());
  // Comes from the library linked into this test, while the entries come from the lab, so the two
  // must report the same version for the closing line to agree.
  const std::string version = backstory_version();
  int failures = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const ReadStory& s = stories[i];
    const Json entry = Parsed(lines[i], s.seed);
    const Json* name = entry.Find("name");
    const Json* pages = entry.Find("pages");
    const Json* flags = entry.Find("flags");
    ASSERT_TRUE(name && pages && flags && pages->items.size() == 1) << lines[i];
    EXPECT_EQ(name->text, s.told.name);
    const Json* text = pages->items[0].Find("text");
    const Json* content = text ? text->Find("content") : nullptr;
    ASSERT_TRUE(content) << lines[i];
    Paragraphs paragraphs;
    std::vector<std::pair<std::string, std::string>> card;
    std::string closing;
    ReadJournalPage(content->text, paragraphs, card, closing);
    ToldCharacter told;
    std::string error;
    // The page's <p> elements are already the paragraphs, so the reader gets them directly,
    // without ParagraphsOfText.
    if (!ReadCharacter(paragraphs, LabVocabulary(), told, error)) {
      ADD_FAILURE() << "seed " << s.seed << ": the journal's page cannot be read: " << error;
    } else if (!(told == s.told) && ++failures <= 10) {
      ADD_FAILURE() << "seed " << s.seed << ": the journal's page tells another character than the text";
    }
    ExpectAgreement(CardDisagreements(card, s.told), s.seed, "the journal's card", failures);
    EXPECT_EQ(closing, "</ul><p>Seed " + std::to_string(s.seed) + " of backstory " + version + ".</p>");
    const Json* ours = flags->Find("backstory");
    ASSERT_TRUE(ours && ours->Find("character") && ours->Find("seed")) << lines[i];
    EXPECT_EQ(ours->Find("seed")->number, s.seed);
    ExpectAgreement(CharacterDisagreements(*ours->Find("character"), s.told), s.seed, "the journal's facts", failures);
  }
}

// `call` is backstory_tell or backstory_character, which share this signature. The buffer holds
// 8192 bytes, so a story or a character has to fit in that.
std::string LibraryText(int (*call)(uint32_t, char*, size_t, size_t*), uint32_t seed) {
  std::string text(8192, '\0');
  size_t length = 0;
  EXPECT_EQ(call(seed, text.data(), text.size(), &length), BACKSTORY_OK) << "seed " << seed;
  // The min keeps the text from being padded with zero bytes if the reported length is greater
  // than the buffer.
  text.resize(std::min(length, text.size()));
  return text;
}

// Takes no output, unlike the other Hold functions: it calls the library in this process, twice
// for each seed, once for the story and once for the character.
void HoldLibrary(const std::vector<ReadStory>& stories) {
  int failures = 0;
  for (const ReadStory& s : stories) {
    Paragraphs paragraphs;
    ToldCharacter told;
    std::string error;
    if (!ParagraphsOfText(LibraryText(backstory_tell, s.seed), "\r\n", paragraphs, error) ||
        !ReadCharacter(paragraphs, LabVocabulary(), told, error)) {
      ADD_FAILURE() << "seed " << s.seed << ": the library's story cannot be read: " << error;
      // `told` may be only partly filled here, so comparing it would add misleading failures.
      continue;
    }
    if (!(told == s.told) && ++failures <= 10)
      ADD_FAILURE() << "seed " << s.seed << ": the library tells another story";
    // The character is held against `told`, read from the library's own story, and not against the
    // lab's. If the two stories differ, this still shows whether the library agrees with itself.
    ExpectAgreement(CharacterDisagreements(Parsed(LibraryText(backstory_character, s.seed), s.seed), told), s.seed,
                    "the library's character", failures);
  }
}

// The page's card as the WebAssembly core gives it, through Node and the
// npm package that `make js` builds; skipped while there is none.
void HoldPagesCard(const std::vector<ReadStory>& stories) {
  const std::string npm = std::string(BACKSTORY_SOURCE_DIR) + "/build-web/npm";
  if (!std::filesystem::exists(npm + "/core.mjs") || std::string(BACKSTORY_NODE).empty()) {
    // GTEST_SKIP returns from this function only, so a test that calls it should do nothing
    // afterwards.
    GTEST_SKIP() << "no npm package in " << npm << " (make js), or no Node";
  }
  std::vector<std::string> args = {std::string(BACKSTORY_SOURCE_DIR) + "/tests/readback/cards.mjs", npm};
  // One Node process takes the seeds of the whole call as arguments. At 2000 seeds of up to ten
  // digits that is about 22000 characters of command line, so a much larger count could meet the
  // system's limit.
  for (const ReadStory& s : stories) args.push_back(std::to_string(s.seed));
  const ProcessResult run = RunProgram(BACKSTORY_NODE, args);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Split(run.out, '\n');
  ASSERT_EQ(lines.size(), stories.size());
  int failures = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Json card = Parsed(lines[i], stories[i].seed);
    std::vector<std::pair<std::string, std::string>> pairs;
    // Each output line is a JSON array of [label, text] pairs, one for each line of the card, in
    // the card's order.
    for (const Json& line : card.items) {
      ASSERT_EQ(line.items.size(), 2u) << lines[i];
      pairs.emplace_back(line.items[0].text, line.items[1].text);
    }
    ExpectAgreement(CardDisagreements(pairs, stories[i].told), stories[i].seed, "the page's card", failures);
  }
}

// Runs across the seed space: its start, a run across 2^31, one across
// the last seed and on from 0, and others between.
const SeedRun kRuns[] = {{0, 40000},          {536870000, 40000},  {1073741000, 40000}, {1610612000, 40000},
                         {2147463648, 40000}, {2684354000, 40000}, {3221225000, 40000}, {4294947296, 40000}};

// Runs each test once for each entry of kRuns. The tests read their stories anew, so none depends
// on another having run.
class AcrossTheSeeds : public testing::TestWithParam<SeedRun> {
 protected:
  // The first `count` stories of the run.
  static std::vector<ReadStory> First(uint32_t count) {
    // A shortened run need not reach what its full run crosses. 10000 seeds from 4294947296 end at
    // 4294957295, before the last seed, so the passage to seed 0 is covered by the tests that read
    // the full 40000.
    std::vector<ReadStory> stories = ReadRun({GetParam().first, count});
    return stories;
  }
};

TEST_P(AcrossTheSeeds, TheJsonLinesTellWhatTheTextTells) {
  const std::vector<ReadStory> stories = ReadRun(GetParam());
  HoldJsonLines(stories, LabOver(stories, {"--format", "jsonl"}));
}
TEST_P(AcrossTheSeeds, TheLibrarysCharacterTellsWhatTheTextTells) { HoldLibrary(ReadRun(GetParam())); }
TEST_P(AcrossTheSeeds, TheMarkdownTellsWhatTheTextTells) {
  const std::vector<ReadStory> stories = First(10000);
  HoldMarkdown(stories, LabOver(stories, {"--format", "markdown"}));
}
TEST_P(AcrossTheSeeds, TheJournalTellsWhatTheTextTells) {
  const std::vector<ReadStory> stories = First(5000);
  HoldJournal(stories, LabOver(stories, {"--format", "journal"}));
}
TEST_P(AcrossTheSeeds, ThePagesCardTellsWhatTheTextTells) { HoldPagesCard(First(2000)); }

INSTANTIATE_TEST_SUITE_P(ReadBack, AcrossTheSeeds, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<SeedRun>& run) {
                           // gtest needs names that are unique and made of plain characters. The
                           // first seed gives both as long as no two runs start at the same one.
                           return "From" + std::to_string(run.param.first);
                         });

// The rare characters, found by the lab, and a few seeds whose words are
// rarer still: a daughter alone among eighteen, nineteen, twenty ("twenthy"),
// twenty-one and innumerable brothers, a hybrid of two furries, hybrids.
const char* const kRareKinds[] = {
    "race=dragon",         "race=furry",        "race=hybrid",     "race=lemming", "race=fire spirit",
    "race=water spirit",   "race=earth spirit", "race=air spirit", "trade=slayer", "father.trade=slayer",
    "mother.trade=slayer", "brothers>=17",      "sisters>=16",     "sons>=13",     "daughters>=13"};
const uint32_t kRareSeeds[] = {36187014, 155840139, 534161741, 37164133, 361970828, 25380, 132, 39};

// The stories a search prints, each after its line "seed N", read back.
std::vector<ReadStory> ReadFound(const std::string& out) {
  std::vector<ReadStory> stories;
  std::size_t at = 0;
  while (out.compare(at, 5, "seed ") == 0) {
    const std::size_t line = out.find("\r\n", at);
    const std::size_t next = out.find("\r\nseed ", line);
    // The story starts after the "seed N" line and keeps its own last line end. With `line` at 12
    // and `next` at 900 it covers 14 to 901, and the next round starts at 902, on "seed ".
    const std::string story = out.substr(line + 2, next == std::string::npos ? std::string::npos : next + 2 - line - 2);
    ReadStory s;
    s.seed = static_cast<uint32_t>(std::stoul(out.substr(at + 5, line - at - 5)));
    // Starts after the first blank line, as in ReadRun, so that it can be compared with the text
    // in the JSON Lines.
    s.text = story.substr(story.find("\r\n\r\n") + 4);
    Paragraphs paragraphs;
    std::string error;
    if (!ParagraphsOfText(story, "\r\n", paragraphs, error) ||
        !ReadCharacter(paragraphs, LabVocabulary(), s.told, error)) {
      ADD_FAILURE() << "seed " << s.seed << ": the reader cannot read the story: " << error << "\n" << story;
    }
    // Kept even when the reader failed, unlike in ReadRun, so the count of stories still matches
    // the search.
    stories.push_back(std::move(s));
    at = next == std::string::npos ? out.size() : next + 2;
  }
  // An empty output passes here with no stories.
  EXPECT_EQ(at, out.size()) << "a search's output of other lines";
  return stories;
}

class Rare : public testing::TestWithParam<const char*> {};

TEST_P(Rare, EveryExportTellsWhatTheTextTells) {
  const std::vector<std::string> search = {"--where", GetParam(), "--seed", "0", "--count", "40"};
  // Repeats the same search in another format. The checks rely on its finding the same stories in
  // the same order as the search whose text was read.
  const auto in = [&](const char* format) {
    std::vector<std::string> args = search;
    args.insert(args.end(), {"--format", format});
    return Lab(args);
  };
  const std::vector<ReadStory> stories = ReadFound(Lab(search));
  ASSERT_EQ(stories.size(), 40u);
  HoldJsonLines(stories, in("jsonl"));
  HoldMarkdown(stories, in("markdown"));
  HoldJournal(stories, in("journal"));
  HoldLibrary(stories);
}

TEST_P(Rare, ThePagesCardTellsWhatTheTextTells) {
  HoldPagesCard(ReadFound(Lab({"--where", GetParam(), "--seed", "0", "--count", "40"})));
}

INSTANTIATE_TEST_SUITE_P(ReadBack, Rare, testing::ValuesIn(kRareKinds),
                         [](const testing::TestParamInfo<const char*>& kind) {
                           std::string name;
                           for (const char c : std::string_view(kind.param)) {
                             // Keeps letters and digits alone: "father.trade=slayer" becomes
                             // "fathertradeslayer" and "brothers>=17" becomes "brothers17". A new
                             // kind must still differ from the others after this. The cast is
                             // there because isalnum is undefined for negative values.
                             if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
                           }
                           return name;
                         });

std::vector<ReadStory> RarestStories() {
  std::vector<ReadStory> stories;
  for (const uint32_t seed : kRareSeeds) {
    // Each seed is a run of one. An unreadable story gives an empty run, which the count below
    // then shows.
    for (ReadStory& s : ReadRun({seed, 1})) stories.push_back(std::move(s));
  }
  EXPECT_EQ(stories.size(), std::size(kRareSeeds));
  return stories;
}

TEST(ReadBack, TheRarestWordsAreReadInEveryExport) {
  const std::vector<ReadStory> stories = RarestStories();
  // No seed in the list is followed by its successor, so LabOver starts the lab once for each
  // seed.
  HoldJsonLines(stories, LabOver(stories, {"--format", "jsonl"}));
  HoldMarkdown(stories, LabOver(stories, {"--format", "markdown"}));
  HoldJournal(stories, LabOver(stories, {"--format", "journal"}));
  HoldLibrary(stories);
}

TEST(ReadBack, TheRarestWordsAreReadInThePagesCard) { HoldPagesCard(RarestStories()); }

}  // namespace
}  // namespace backstory
