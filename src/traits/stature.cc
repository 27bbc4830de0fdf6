// Height and weight, and how others of the race judge the character's looks.
#include <cmath>

#include "core/rounding.h"
#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"
#include "traits/traits.h"

namespace backstory {
namespace {

constexpr auto kLooksPhrases = MakeTable<SexWordRow, kUnbounded>({
    {0, "monstrous"_w, "monstrous"_w},
    {3, "horrible"_w, "horrible"_w},
    {9, "hideous"_w, "hideous"_w},
    {20, "ugly"_w, "ugly"_w},
    {44, "unattractive"_w, "unattractive"_w},
    {162, "of average appearance"_w, "of average appearance"_w},
    {173, "attractive"_w, "attractive"_w},
    // "beautifull" (and "beautiful" below): the story's own spellings, kept.
    {181, "handsome"_w, "beautifull"_w},
    {186, "very handsome"_w, "very beautiful"_w},
    {189, "extremely handsome"_w, "extremely beautiful"_w},
    {kUnbounded, "of godlike appearance"_w, "of godlike appearance"_w},
});

}  // namespace

void TellStature(Teller& t) {
  const Character& c = t.record;
  t.WritePhrase("You are ");
  WriteFeetAndInches(t, c.heightInches);
  t.WriteChar(' ');
  t.WritePhrase(c.race == kDragon ? "long" : "high");
  t.WritePhrase(", and weigh ");
  t.WriteInt(c.weightLbs);
  t.WritePhrase(" lbs.");
  t.EndLine();
}

void LooksPhrase(Teller& t, int32_t looks) {
  const SexWordRow& row = PickRow(kLooksPhrases, looks);
  t.WritePhrase(BySex(t, row.male, row.female));
}

void TellLooks(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("You are considered ");
  // Too light or too heavy for the height costs looks by the ratio of the
  // two weights; the right weight leaves looks as the colours made it.
  const int16_t ideal = IdealWeight(c.heightInches);
  if (ideal > c.weightLbs && c.weightLbs > 0) {
    c.looks = RoundHalfEven(c.looks / (static_cast<double>(ideal) / c.weightLbs));
  }
  if (ideal < c.weightLbs) {
    c.looks = RoundHalfEven(c.looks / (static_cast<double>(c.weightLbs) / ideal));
  }
  // Youth flatters and old age does not; between 1.5 and 2 times the age of
  // adulthood the age leaves looks alone.
  if (c.age > 2 * c.adultAge) {
    c.looks = RoundHalfEven(c.looks / std::sqrt(c.age / (2.0 * c.adultAge)));
  } else if (c.age < 1.5 * c.adultAge) {
    c.looks = RoundHalfEven(c.looks * std::sqrt(1.5 * c.adultAge / c.age));
  }
  LooksPhrase(t, RoundHalfEven(c.looks));
  t.WritePhrase(" by others of your race.");
  t.EndLine();
  c.standing = c.standing * (c.looks * 100 / 78);
}

}  // namespace backstory
