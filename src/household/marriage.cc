// Whether the character is married, the children, and a child on the way.

#include "core/rounding.h"
#include "core/table.h"
#include "core/teller.h"
#include "household/household.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// clang-format off
constexpr auto kNumbers = MakeTable<WordRow, kUnbounded>({
    {1, "one"_w},  {2, "two"_w},    {3, "three"_w},   {4, "four"_w},    {5, "five"_w},
    {6, "six"_w},  {7, "seven"_w},  {8, "eight"_w},   {9, "nine"_w},    {10, "ten"_w},
    {11, "eleven"_w}, {12, "twelve"_w}, {kUnbounded, "innumerable"_w},
});
// clang-format on

void WriteChildren(Teller& t, int count, std::string_view kind, Fact whose) {
  const WordRow& row = PickRow(kNumbers, count);
  const uint64_t begin = t.Position();
  t.WritePhrase(row.phrase);
  // A count the story does not give as a number is kept as it words it.
  if (row.upTo == kUnbounded) t.NoteWords(whose, begin);
  t.WritePhrase(kind);
  if (count > 1) t.WriteChar('s');
}

void NoteHousehold(Teller& t, bool married, int16_t sons, int16_t daughters) {
  t.Note(Fact::kMarried, int64_t{married});
  t.Note(Fact::kSons, sons);
  t.Note(Fact::kDaughters, daughters);
}

}  // namespace

void TellMarriage(Teller& t) {
  Character& c = t.record;
  // Below a threshold between the age of adulthood and twice that, nobody
  // marries; above it, standing is the chance in percent.
  const int threshold = c.adultAge + t.Random(c.adultAge);
  if (c.age < threshold) c.standing = 0.0;
  const int q = t.Random(99) + 1;
  if (!(c.standing > q)) {
    t.WritePhrase("You are not married");
    t.WriteChar('.');
    t.EndLine();
    NoteHousehold(t, false, 0, 0);
    return;
  }
  t.WritePhrase("You are married, ");
  SetRaceFertility(t);
  // The bound is read again before every pass, so the family may grow.
  int n = RoundHalfEven((static_cast<double>(c.age - c.adultAge) / c.adultAge) * c.fertility);
  int children = 0;
  int16_t sons = 0, daughters = 0;
  if (n > 0) {
    for (int counter = 1; counter <= n; ++counter) n += DrawChild(t, sons, daughters);
    t.WritePhrase("and are blessed with ");
    if (sons > 0) WriteChildren(t, sons, " son", Fact::kSons);
    if (daughters > 0) {
      if (sons > 0) t.WritePhrase(" and ");
      WriteChildren(t, daughters, " daughter", Fact::kDaughters);
    }
    children = n;
  } else {
    t.WritePhrase("but do not have any children yet");
  }
  // Only a woman can be expecting; certain when fertility exceeds the
  // children by less than 1.5.
  if (c.sex == 2 && c.fertility > children) {
    const int k = RoundHalfEven(c.fertility - children);
    if (t.Random(k) == 0) {
      t.WritePhrase(children == 0 ? ". However, you" : ". You");
      t.WritePhrase(" are expecting a");
      if (children > 0) t.WritePhrase("nother");
      t.WritePhrase(" child soon");
    }
  }
  t.WriteChar('.');
  t.EndLine();
  NoteHousehold(t, true, sons, daughters);
}

}  // namespace backstory
