// The parents: names, how the world sees them, and their professions.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/name.h"
#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// Two adjectives complete the article "a" into "an".
// clang-format off
constexpr auto kStanding = MakeTable<WordRow, 29>({
    {3, "n average"_w},   {5, " poor"_w},      {6, " comfortable"_w}, {7, " wealthy"_w},
    {10, " humble"_w},    {11, " mighty"_w},   {13, " renowned"_w},   {14, " famous"_w},
    {15, " competent"_w}, {16, "n incompetent"_w}, {18, " terrible"_w}, {20, " well-known"_w},
    // "powerfull", "succesfull": the story's own spellings, kept.
    {21, " powerfull"_w}, {22, " rich"_w},     {23, " renegade"_w},   {24, " mad"_w},
    {25, " pathetic"_w},  {26, " despised"_w}, {28, " succesfull"_w},
});
// clang-format on

// A profession scales `standing` by base + perSex × sex (1.0 + 0.0: none).
struct JobRow {
  int upTo;
  Words phrase;
  double base = 1.0;
  double perSex = 0.0;
  bool slayer = false;
  // The word of the world's opinion that comes with the trade and takes the
  // place of one drawn (a housewife is always a loving one).
  Words standing = {};
};

// clang-format off
constexpr auto kFatherJobs = MakeTable<JobRow, 64>({
    {4, " peasant"_w},        {6, " thief"_w},        {7, " nobleman"_w, 1.15, 0.05},
    {8, " assassin"_w},       {10, " hunter"_w},      {12, " weaponsmith"_w},
    {14, " ranger"_w},        {17, " soldier"_w},     {18, " knight"_w, 1.10, 0.05},
    {20, " archer"_w},        {21, " thug"_w},        {22, " adventurer"_w},
    {23, " barbarian"_w},     {24, " explorer"_w},    {27, " merchant"_w, 1.05, 0.05},
    {28, " pirate"_w},        {30, " wizard"_w},      {31, " necromancer"_w},
    {32, " artist"_w},        {34, " mercenary"_w},   {37, " craftsman"_w},
    {38, " general"_w},       {40, " captain"_w},     {43, " fisherman"_w},
    {45, " sailor"_w},        {48, " bartender"_w},   {50, " cook"_w},
    {53, " carpenter"_w},     {55, " warlock"_w},     {58, " blacksmith"_w},
    {60, " warrior"_w},       {61, " berserker"_w},   {62, " slave"_w, 0.5},
    {63, ""_w, 1.0, 0.0, true},
});
// clang-format on

// A merchant mother, unlike a merchant father, leaves `standing` alone.
// clang-format off
constexpr auto kMotherJobs = MakeTable<JobRow, 76>({
    {4, " peasant"_w},      {6, " thief"_w},         {7, " court lady"_w, 1.0, 0.05},
    {8, " assassin"_w},     {10, " hunter"_w},       {12, " weaponsmith"_w},
    {14, " ranger"_w},      {17, " soldier"_w},      {18, " knight"_w, 0.95, 0.05},
    {20, " archer"_w},      {21, " thug"_w},         {22, " adventurer"_w},
    {23, " barbarian"_w},   {24, " explorer"_w},     {27, " merchant"_w},
    {28, " pirate"_w},      {30, " enchantress"_w},  {31, " necromancer"_w},
    {32, " artist"_w},      {34, " mercenary"_w},    {35, " prostitute"_w, 0.75, -0.1},
    {37, " craftswoman"_w}, {38, " seamstress"_w},   {39, " general"_w},
    {41, " captain"_w},     {43, " fisherswoman"_w}, {44, " sailor"_w},
    {47, " waitress"_w},    {49, " cook"_w},         {50, " carpenter"_w},
    {51, " witch"_w},       {53, " blacksmith"_w},   {55, " warrior"_w},
    {56, " berserker"_w},   {57, " slave"_w, 0.5},   {58, ""_w, 1.0, 0.0, true},
    {75, " housewife"_w, 1.0, 0.0, false, " loving"_w},
});
// clang-format on

constexpr auto kIsMother = [](std::string_view phrase) {
  return [phrase](const JobRow& row) { return row.phrase == phrase; };
};
static_assert(FirstKeyWhere(kMotherJobs, kIsMother(" prostitute")) == kProstitute);
static_assert(FirstKeyWhere(kMotherJobs, kIsMother(" housewife")) == kFirstHousewife);
// The trades below the housewife's are the ones that take a drawn word.
static_assert(FirstKeyWhere(kMotherJobs, [](const JobRow& row) { return !row.standing.empty(); }) == kFirstHousewife);
static_assert(FirstKeyWhere(kFatherJobs, [](const JobRow& row) { return !row.standing.empty(); }) == -1);

// The trade as a person chooses by: its word, or "slayer" whatever the race.
constexpr std::string_view TradeWord(const JobRow& job) { return job.slayer ? "slayer" : BareWords(job.phrase); }

// The trade's words, then its effect on standing.
void WriteJob(Teller& t, const JobRow& job, Fact trade) {
  {
    const NotedWords words(t, trade);
    t.WritePhrase(job.phrase);
    if (job.slayer) WriteSlayer(t);
  }
  t.Note(trade, TradeWord(job));
  t.record.standing = t.record.standing * (job.base + job.perSex * t.record.sex);
}

// How the world sees a parent: drawn, or the trade's own word.
void WriteStanding(Teller& t, Fact standing, Words ownWord) {
  Words words = ownWord;
  {
    const NotedWords noted(t, standing);
    if (ownWord.empty()) {
      words = DescribeStanding(t);
    } else {
      t.WritePhrase(ownWord);
    }
  }
  t.Note(standing, BareWords(words));
}

std::vector<std::string_view> JobWords(TableView<JobRow> jobs) {
  std::vector<std::string_view> words;
  for (const JobRow& row : jobs.rows) {
    if (std::find(words.begin(), words.end(), TradeWord(row)) == words.end()) words.push_back(TradeWord(row));
  }
  return words;
}

}  // namespace

Words DescribeStanding(Teller& t) {
  const Words words = Draw(t, kStanding).phrase;
  t.WritePhrase(words);
  return words;
}

std::vector<std::string_view> FatherStandingWords() {
  return WordsOf(kStanding, [](const WordRow& row) { return row.phrase; });
}

std::vector<std::string_view> MotherStandingWords() {
  std::vector<std::string_view> words = FatherStandingWords();
  for (const JobRow& row : kMotherJobs.rows) {
    if (!row.standing.empty()) words.push_back(BareWords(row.standing));
  }
  return words;
}

std::vector<std::string_view> FatherTradeWords() { return JobWords(kFatherJobs); }

std::vector<StandingsOfTrade> MotherStandingsByTrade() {
  std::vector<StandingsOfTrade> trades;
  for (const JobRow& row : kMotherJobs.rows) {
    trades.push_back({TradeWord(row), row.standing.empty() ? FatherStandingWords()
                                                           : std::vector<std::string_view>{BareWords(row.standing)}});
  }
  return trades;
}
std::vector<std::string_view> MotherTradeWords() { return JobWords(kMotherJobs); }

void ParentsWord(Teller& t) {
  static constexpr Words kWords[2][2] = {{"family"_w, "mother"_w}, {"father"_w, "parents"_w}};
  t.WritePhrase(kWords[t.record.fatherPresent][t.record.motherPresent]);
}

void TellParents(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("Your father was ");
  {
    const NotedWords name(t, Fact::kFatherName);
    GenerateName(t);
  }
  t.Note(Fact::kFatherName, std::string_view());
  t.WritePhrase(", a");
  WriteStanding(t, Fact::kFatherStanding, Words());
  WriteJob(t, PickRow(kFatherJobs, t.Random(kFatherJobs.width)), Fact::kFatherTrade);
  c.motherJob = static_cast<int16_t>(t.Random(kMotherJobs.width));
  t.WritePhrase(", and your mother was ");
  {
    const NotedWords name(t, Fact::kMotherName);
    GenerateName(t);
  }
  t.Note(Fact::kMotherName, std::string_view());
  t.WritePhrase(", a");
  // A housewife is a loving housewife, with no other word for her: no draw.
  const JobRow& mother = PickRow(kMotherJobs, c.motherJob);
  WriteStanding(t, Fact::kMotherStanding, c.motherJob < kFirstHousewife ? Words() : mother.standing);
  WriteJob(t, mother, Fact::kMotherTrade);
  t.WriteChar('.');
}

}  // namespace backstory
