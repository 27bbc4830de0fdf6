// The parents: names, how the world sees them, and their professions.
#include <string_view>

#include "core/character.h"
#include "core/notes.h"
#include "core/name.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// Two adjectives complete the article "a" into "an".
constexpr auto kStanding = MakeTable<WordRow, 29>({
    {3, "n average"},   {5, " poor"},      {6, " comfortable"}, {7, " wealthy"},
    {10, " humble"},    {11, " mighty"},   {13, " renowned"},   {14, " famous"},
    {15, " competent"}, {16, "n incompetent"}, {18, " terrible"}, {20, " well-known"},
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
    {75, " loving housewife"},
});

constexpr auto kIsMother = [](std::string_view phrase) {
  return [phrase](const JobRow& row) { return row.phrase == phrase; };
};
static_assert(FirstKeyWhere(kMotherJobs, kIsMother(" prostitute")) == kProstitute);
static_assert(FirstKeyWhere(kMotherJobs, kIsMother(" loving housewife")) == kFirstHousewife);

void WriteJob(const JobRow& job) {
  WritePhrase(job.phrase);
  if (job.slayer) WriteSlayer();
  character.standing = character.standing * (job.base + job.perSex * character.sex);
}

}  // namespace

void DescribeStanding() { WritePhrase(Draw(kStanding).phrase); }

void ParentsWord() {
  static constexpr std::string_view kWords[2][2] = {{"family", "mother"}, {"father", "parents"}};
  WritePhrase(kWords[character.fatherPresent][character.motherPresent]);
}

void TellParents() {
  Character& c = character;
  WritePhrase("Your father was ");
  {
    const Noted name(Note::kFatherName);
    GenerateName();
  }
  WritePhrase(", a");
  DescribeStanding();
  c.fatherJob = static_cast<int16_t>(Random(kFatherJobs.width));
  {
    const Noted trade(Note::kFatherTrade);
    WriteJob(PickRow(kFatherJobs, c.fatherJob));
  }
  c.motherJob = static_cast<int16_t>(Random(kMotherJobs.width));
  WritePhrase(", and your mother was ");
  {
    const Noted name(Note::kMotherName);
    GenerateName();
  }
  WritePhrase(", a");
  // A housewife is a loving housewife, with no other word for her.
  if (c.motherJob < kFirstHousewife) DescribeStanding();
  {
    const Noted trade(Note::kMotherTrade);
    WriteJob(PickRow(kMotherJobs, c.motherJob));
  }
  WriteChar('.');
}

}  // namespace backstory
