// Who raised the character, and the place among the brothers and sisters.
#include <string_view>

#include "core/rounding.h"
#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// By the number of siblings of the character's own sex.
// clang-format off
constexpr auto kOrdinals = MakeTable<WordRow, kUnbounded>({
    {1, "second"_w},      {2, "third"_w},      {3, "fourth"_w},      {4, "fifth"_w},
    // "eight", "nineth", "twelveth", "seventeen": the story's own ordinals, kept.
    {5, "sixth"_w},       {6, "seventh"_w},    {7, "eight"_w},       {8, "nineth"_w},
    {9, "tenth"_w},       {10, "eleventh"_w},  {11, "twelveth"_w},   {12, "thirteenth"_w},
    {13, "fourteenth"_w}, {14, "fifteenth"_w}, {15, "sixteenth"_w},  {16, "seventeen"_w},
    {kUnbounded, "innumerable"_w},
});
// clang-format on

// For two or more siblings of the other sex.
// clang-format off
constexpr auto kShortCounts = MakeTable<WordRow, kUnbounded>({
    {2, "two"_w},       {3, "three"_w},     {4, "four"_w},      {5, "five"_w},
    {6, "six"_w},       {7, "seven"_w},     {8, "eight"_w},     {9, "nine"_w},
    {10, "ten"_w},      {11, "eleven"_w},   {12, "twelve"_w},   {13, "thirteen"_w},
    {14, "fourteen"_w}, {15, "fifteen"_w},  {16, "sixteen"_w},  {17, "seventeen"_w},
    {kUnbounded, "innumerable"_w},
});
// clang-format on

// Only for the brothers of a daughter who has no sisters.
// clang-format off
constexpr auto kLongCounts = MakeTable<WordRow, kUnbounded>({
    {2, "two"_w},       {3, "three"_w},     {4, "four"_w},       {5, "five"_w},
    {6, "six"_w},       {7, "seven"_w},     {8, "eight"_w},      {9, "nine"_w},
    {10, "ten"_w},      {11, "eleven"_w},   {12, "twelve"_w},    {13, "thirteen"_w},
    {14, "fourteen"_w}, {15, "fifteen"_w},  {16, "sixteen"_w},   {17, "seventeen"_w},
    // "twenthy": the story's own spelling, kept.
    {18, "eighteen"_w}, {19, "nineteen"_w}, {20, "twenthy"_w},   {21, "twenty-one"_w},
    {kUnbounded, "innumerable"_w},
});
// clang-format on

// Further children a child brings, by Random(1001).
struct MoreRow {
  int upTo;
  int more;
};
// clang-format off
constexpr auto kMoreChildren = MakeTable<MoreRow, 1001>({
    {799, 0}, {950, 1}, {980, 2}, {995, 3}, {999, 4}, {1000, 5},
});
// clang-format on

void WriteCount(Teller& t, TableView<WordRow> words, int count, Fact whose) {
  const WordRow& row = PickRow(words, count);
  const uint64_t begin = t.Position();
  t.WritePhrase(row.phrase);
  // A count the story does not give as a number is kept as it words it.
  if (row.upTo == kUnbounded) t.NoteWords(whose, begin);
}

// The end of the line after the ordinal: the siblings of the other sex, who
// are a son's "daughters" and a daughter's "brothers".
void WriteOthers(Teller& t, int others, std::string_view one, std::string_view many, Fact whose) {
  if (others == 0) {
    t.WriteChar('.');
  } else if (others == 1) {
    t.WritePhrase(one);
  } else {
    t.WritePhrase(" beside ");
    WriteCount(t, kShortCounts, others, whose);
    t.WritePhrase(many);
  }
}

}  // namespace

int DrawChild(Teller& t, int16_t& boys, int16_t& girls) {
  const bool boy = t.Random(1001) <= 512;
  boys = static_cast<int16_t>(boys + boy);
  girls = static_cast<int16_t>(girls + !boy);
  return Draw(t, kMoreChildren).more;
}

void TellSiblings(Teller& t) {
  Character& c = t.record;
  // The bound is read again before every pass, so the family may grow.
  int n = RoundHalfEven(c.fertility);
  for (int counter = 2; counter <= n; ++counter) n += DrawChild(t, c.brotherCount, c.sisterCount);

  const int brothers = c.brotherCount;
  const int sisters = c.sisterCount;
  if (brothers + sisters == 0) {
    t.WritePhrase("only child.");
  } else if (c.sex == 1) {
    if (brothers == 0) {
      t.WritePhrase("only son");
    } else {
      WriteCount(t, kOrdinals, brothers, Fact::kBrothers);
      t.WritePhrase(" son");
    }
    WriteOthers(t, sisters, " beside one daughter.", " daughters.", Fact::kSisters);
  } else if (sisters == 0) {
    if (brothers == 1) {
      t.WritePhrase("only daughter beside one brother.");
    } else {
      // "daugher": the story's own spelling, kept.
      t.WritePhrase("only daugher beside ");
      WriteCount(t, kLongCounts, brothers, Fact::kBrothers);
      t.WritePhrase(" brothers.");
    }
  } else {
    WriteCount(t, kOrdinals, sisters, Fact::kSisters);
    t.WritePhrase(" daughter");
    WriteOthers(t, brothers, " beside one brother.", " brothers.", Fact::kBrothers);
  }
  t.EndLine();
}

void TellBirthOrder(Teller& t) {
  Character& c = t.record;
  TellParents(t);
  t.EndLine();
  t.WritePhrase("You were ");
  // A prostitute always raises the child alone, a housewife never does.
  bool alone = c.motherJob == kProstitute;
  if (!alone && t.Random(7) == 6) alone = c.motherJob < kFirstHousewife;
  if (alone) {
    t.WritePhrase("her ");
    c.fatherPresent = 0;
    c.fertility = 1.0;
  } else {
    t.WritePhrase("their ");
  }
  TellSiblings(t);
  t.Note(Fact::kBrothers, c.brotherCount);
  t.Note(Fact::kSisters, c.sisterCount);
}

}  // namespace backstory
