// Who raised the character, and the place among the brothers and sisters.
#include <string_view>

#include "core/character.h"
#include "core/notes.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// By the number of siblings of the character's own sex.
constexpr auto kOrdinals = MakeTable<WordRow, kUnbounded>({
    {1, "second"},      {2, "third"},      {3, "fourth"},      {4, "fifth"},
    {5, "sixth"},       {6, "seventh"},    {7, "eight"},       {8, "nineth"},
    {9, "tenth"},       {10, "eleventh"},  {11, "twelveth"},   {12, "thirteenth"},
    {13, "fourteenth"}, {14, "fifteenth"}, {15, "sixteenth"},  {16, "seventeen"},
    {kUnbounded, "innumerable"},
});

// For two or more siblings of the other sex.
constexpr auto kShortCounts = MakeTable<WordRow, kUnbounded>({
    {2, "two"},       {3, "three"},     {4, "four"},      {5, "five"},
    {6, "six"},       {7, "seven"},     {8, "eight"},     {9, "nine"},
    {10, "ten"},      {11, "eleven"},   {12, "twelve"},   {13, "thirteen"},
    {14, "fourteen"}, {15, "fifteen"},  {16, "sixteen"},  {17, "seventeen"},
    {kUnbounded, "innumerable"},
});

// Only for the brothers of a daughter who has no sisters.
constexpr auto kLongCounts = MakeTable<WordRow, kUnbounded>({
    {2, "two"},       {3, "three"},     {4, "four"},       {5, "five"},
    {6, "six"},       {7, "seven"},     {8, "eight"},      {9, "nine"},
    {10, "ten"},      {11, "eleven"},   {12, "twelve"},    {13, "thirteen"},
    {14, "fourteen"}, {15, "fifteen"},  {16, "sixteen"},   {17, "seventeen"},
    {18, "eighteen"}, {19, "nineteen"}, {20, "twenthy"},   {21, "twenty-one"},
    {kUnbounded, "innumerable"},
});

// Further children a child brings, by Random(1001).
struct MoreRow {
  int upTo;
  int more;
};
constexpr auto kMoreChildren = MakeTable<MoreRow, 1001>({
    {799, 0}, {950, 1}, {980, 2}, {995, 3}, {999, 4}, {1000, 5},
});

void WriteCount(TableView<WordRow> words, int count, Note whose) {
  const Noted noted(whose);
  WritePhrase(PickRow(words, count).phrase);
}

// The end of the line after the ordinal: the siblings of the other sex, who
// are a son's "daughters" and a daughter's "brothers".
void WriteOthers(int others, std::string_view one, std::string_view many, Note whose) {
  if (others == 0) {
    WriteChar('.');
  } else if (others == 1) {
    WritePhrase(one);
  } else {
    WritePhrase(" beside ");
    WriteCount(kShortCounts, others, whose);
    WritePhrase(many);
  }
}

}  // namespace

int DrawChild(int16_t& boys, int16_t& girls) {
  if (Random(1001) <= 512) {
    ++boys;
  } else {
    ++girls;
  }
  return Draw(kMoreChildren).more;
}

void TellSiblings() {
  Character& c = character;
  // The bound is read again before every pass, so the family may grow.
  int n = RoundHalfEven(c.fertility);
  for (int counter = 2; counter <= n; ++counter) n += DrawChild(c.brotherCount, c.sisterCount);

  const int brothers = c.brotherCount;
  const int sisters = c.sisterCount;
  if (brothers + sisters == 0) {
    WritePhrase("only child.");
  } else if (c.sex == 1) {
    if (brothers == 0) {
      WritePhrase("only son");
    } else {
      WriteCount(kOrdinals, brothers, Note::kBrothersWords);
      WritePhrase(" son");
    }
    WriteOthers(sisters, " beside one daughter.", " daughters.", Note::kSistersWords);
  } else if (sisters == 0) {
    if (brothers == 1) {
      WritePhrase("only daughter beside one brother.");
    } else {
      WritePhrase("only daugher beside ");
      WriteCount(kLongCounts, brothers, Note::kBrothersWords);
      WritePhrase(" brothers.");
    }
  } else {
    WriteCount(kOrdinals, sisters, Note::kSistersWords);
    WritePhrase(" daughter");
    WriteOthers(brothers, " beside one brother.", " brothers.", Note::kBrothersWords);
  }
  EndLine();
}

void TellBirthOrder() {
  Character& c = character;
  TellParents();
  EndLine();
  WritePhrase("You were ");
  // A prostitute always raises the child alone, a housewife never does.
  bool alone = c.motherJob == kProstitute;
  if (!alone && Random(7) == 6) alone = c.motherJob < kFirstHousewife;
  if (alone) {
    WritePhrase("her ");
    c.fatherPresent = 0;
    c.fertility = 1.0;
  } else {
    WritePhrase("their ");
  }
  TellSiblings();
  NoteValue(Note::kBrothers, c.brotherCount);
  NoteValue(Note::kSisters, c.sisterCount);
}

}  // namespace backstory
