// Whether the character is married, the children, and a child on the way.

#include "core/character.h"
#include "core/notes.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "household/household.h"
#include "origins/origins.h"

namespace backstory {
namespace {

constexpr auto kNumbers = MakeTable<WordRow, kUnbounded>({
    {1, "one"},  {2, "two"},    {3, "three"},   {4, "four"},    {5, "five"},
    {6, "six"},  {7, "seven"},  {8, "eight"},   {9, "nine"},    {10, "ten"},
    {11, "eleven"}, {12, "twelve"}, {kUnbounded, "innumerable"},
});

void WriteChildren(int count, std::string_view kind, Note whose) {
  {
    const Noted noted(whose);
    WritePhrase(PickRow(kNumbers, count).phrase);
  }
  WritePhrase(kind);
  if (count > 1) WriteChar('s');
}

}  // namespace

void TellMarriage() {
  Character& c = character;
  // Below a threshold between the age of adulthood and twice that, nobody
  // marries; above it, standing is the chance in percent.
  const int threshold = c.adultAge + Random(c.adultAge);
  if (c.age < threshold) c.standing = 0.0;
  const int q = Random(99) + 1;
  if (!(c.standing > q)) {
    NoteValue(Note::kMarried, 0);
    WritePhrase("You are not married");
    WriteChar('.');
    EndLine();
    return;
  }
  NoteValue(Note::kMarried, 1);
  WritePhrase("You are married, ");
  SetRaceFertility();
  // The bound is read again before every pass, so the family may grow.
  int n = RoundHalfEven((static_cast<double>(c.age - c.adultAge) / c.adultAge) * c.fertility);
  int children = 0;
  if (n > 0) {
    for (int counter = 1; counter <= n; ++counter) n += DrawChild(c.sonCount, c.daughterCount);
    WritePhrase("and are blessed with ");
    if (c.sonCount > 0) WriteChildren(c.sonCount, " son", Note::kSonsWords);
    if (c.daughterCount > 0) {
      if (c.sonCount > 0) WritePhrase(" and ");
      WriteChildren(c.daughterCount, " daughter", Note::kDaughtersWords);
    }
    children = n;
  } else {
    WritePhrase("but do not have any children yet");
  }
  // Only a woman can be expecting; certain when fertility exceeds the
  // children by less than 1.5.
  if (c.sex == 2 && c.fertility > children) {
    const int k = RoundHalfEven(c.fertility - children);
    if (Random(k) == 0) {
      WritePhrase(children == 0 ? ". However, you" : ". You");
      WritePhrase(" are expecting a");
      if (children > 0) WritePhrase("nother");
      WritePhrase(" child soon");
    }
  }
  WriteChar('.');
  EndLine();
}

}  // namespace backstory
