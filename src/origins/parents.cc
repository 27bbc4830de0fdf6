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
constexpr auto kStanding = MakeTable<WordRow, 29>({
    {3, "n average"},   {5, " poor"},      {6, " comfortable"}, {7, " wealthy"},
    {10, " humble"},    {11, " mighty"},   {13, " renowned"},   {14, " famous"},
    {15, " competent"}, {16, "n incompetent"}, {18, " terrible"}, {20, " well-known"},
    // "powerfull", "succesfull": the story's own spellings, kept.
    {21, " powerfull"}, {22, " rich"},     {23, " renegade"},   {24, " mad"},
    {25, " pathetic"},  {26, " despised"}, {28, " succesfull"},
});

// A profession scales `standing` by base + perSex × sex (1.0 + 0.0: none).
struct JobRow {
  int upTo;
  std::string_view phrase;
  double base = 1.0;
  double perSex = 0.0;
  bool slayer = false;
  // The word of the world's opinion that comes with the trade and takes the
  // place of one drawn (a housewife is always a loving one).
  std::string_view standing = "";
};

constexpr auto kFatherJobs = MakeTable<JobRow, 64>({
    {4, " peasant"},        {6, " thief"},        {7, " nobleman", 1.15, 0.05},
    {8, " assassin"},       {10, " hunter"},      {12, " weaponsmith"},
    {14, " ranger"},        {17, " soldier"},     {18, " knight", 1.10, 0.05},
    {20, " archer"},        {21, " thug"},        {22, " adventurer"},
    {23, " barbarian"},     {24, " explorer"},    {27, " merchant", 1.05, 0.05},
    {28, " pirate"},        {30, " wizard"},      {31, " necromancer"},
    {32, " artist"},        {34, " mercenary"},   {37, " craftsman"},
    {38, " general"},       {40, " captain"},     {43, " fisherman"},
    {45, " sailor"},        {48, " bartender"},   {50, " cook"},
    {53, " carpenter"},     {55, " warlock"},     {58, " blacksmith"},
    {60, " warrior"},       {61, " berserker"},   {62, " slave", 0.5},
    {63, "", 1.0, 0.0, true},
});

// A merchant mother, unlike a merchant father, leaves `standing` alone.
constexpr auto kMotherJobs = MakeTable<JobRow, 76>({
    {4, " peasant"},      {6, " thief"},         {7, " court lady", 1.0, 0.05},
    {8, " assassin"},     {10, " hunter"},       {12, " weaponsmith"},
    {14, " ranger"},      {17, " soldier"},      {18, " knight", 0.95, 0.05},
    {20, " archer"},      {21, " thug"},         {22, " adventurer"},
    {23, " barbarian"},   {24, " explorer"},     {27, " merchant"},
    {28, " pirate"},      {30, " enchantress"},  {31, " necromancer"},
    {32, " artist"},      {34, " mercenary"},    {35, " prostitute", 0.75, -0.1},
    {37, " craftswoman"}, {38, " seamstress"},   {39, " general"},
    {41, " captain"},     {43, " fisherswoman"}, {44, " sailor"},
    {47, " waitress"},    {49, " cook"},         {50, " carpenter"},
    {51, " witch"},       {53, " blacksmith"},   {55, " warrior"},
    {56, " berserker"},   {57, " slave", 0.5},   {58, "", 1.0, 0.0, true},
    {75, " housewife", 1.0, 0.0, false, " loving"},
});

constexpr auto kIsMother = [](std::string_view phrase) {
  return [phrase](const JobRow& row) { return row.phrase == phrase; };
};
static_assert(FirstKeyWhere(kMotherJobs, kIsMother(" prostitute")) == kProstitute);
static_assert(FirstKeyWhere(kMotherJobs, kIsMother(" housewife")) == kFirstHousewife);
// The trades below the housewife's are the ones that take a drawn word.
static_assert(FirstKeyWhere(kMotherJobs, [](const JobRow& row) { return !row.standing.empty(); }) ==
              kFirstHousewife);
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
void WriteStanding(Teller& t, Fact standing, std::string_view ownWord) {
  std::string_view words;
  {
    const NotedWords noted(t, standing);
    if (ownWord.empty()) {
      words = DescribeStanding(t);
    } else {
      words = ownWord;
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

std::string_view DescribeStanding(Teller& t) {
  const std::string_view words = Draw(t, kStanding).phrase;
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
std::vector<std::string_view> MotherTradeWords() { return JobWords(kMotherJobs); }

void ParentsWord(Teller& t) {
  static constexpr std::string_view kWords[2][2] = {{"family", "mother"}, {"father", "parents"}};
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
  WriteStanding(t, Fact::kFatherStanding, "");
  c.fatherJob = static_cast<int16_t>(t.Random(kFatherJobs.width));
  WriteJob(t, PickRow(kFatherJobs, c.fatherJob), Fact::kFatherTrade);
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
  WriteStanding(t, Fact::kMotherStanding, c.motherJob < kFirstHousewife ? "" : mother.standing);
  WriteJob(t, mother, Fact::kMotherTrade);
  t.WriteChar('.');
}

}  // namespace backstory
