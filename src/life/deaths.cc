// Deaths in the family, brushes with death, and the monsters that eat people.
#include <string_view>

#include "core/table.h"
#include "core/teller.h"
#include "life/life.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// clang-format off
constexpr auto kMonsters = MakeTable<WordRow, 31>({
    {3, " dragon"_w},     {5, " giant"_w},    {8, " lion"_w},   {9, " wolf"_w},
    {13, " cockatrice"_w}, {15, " basilisk"_w}, {18, " wyvern"_w}, {21, " demon"_w},
    {24, " ogre"_w},      {25, "n imp"_w},    {27, " giant spider"_w}, {28, " manticore"_w},
    {29, " hippogriff"_w}, {30, " wyrm"_w},
});
// clang-format on

// How one person or several died, by Random(31).
struct DeathRow {
  int upTo;
  Words one;
  Words many;
  bool monster;  // followed by PickMonster
};

// Each phrase follows a subject already written, hence the leading space, and leaves the full stop
// to TellDeath. Rolls 5 to 8 are the fire and 15 to 18 the drowning.
constexpr auto kDeaths = MakeTable<DeathRow, 31>({
    {4, " was murdered"_w, " were murdered"_w, false},
    {8, " died in a fire"_w, " died in a fire"_w, false},
    {14, " was killed by a horrible disease"_w, " were killed by a horrible disease"_w, false},
    {18, " drowned"_w, " drowned"_w, false},
    {21, " died in an accident"_w, " died in an accident"_w, false},
    {25, " was lost and never found again"_w, " were lost and never found again"_w, false},
    {26, " was eaten by a"_w, " were eaten by a"_w, true},
    {27, " was kidnapped by a mysterious cult"_w, " were kidnapped by a mysterious cult"_w, false},
    {29, " was killed in a war"_w, " were killed in a war"_w, false},
    {30, " fell from a cliff"_w, " fell from a cliff"_w, false},
});
// Makes a test that finds a row by its exact singular phrase, leading space included. The ranges
// below are thus taken from the table and follow it when its limits change, but a reworded phrase
// must be changed in both places.
constexpr auto kDiesOf = [](std::string_view one) { return [one](const DeathRow& row) { return row.one == one; }; };
// The deaths that a fire or a water spirit never dies.
constexpr int kFireDeathFirst = FirstKeyWhere(kDeaths, kDiesOf(" died in a fire"));
constexpr int kFireDeathLast = LastKeyWhere(kDeaths, kDiesOf(" died in a fire"));
constexpr int kDrownedFirst = FirstKeyWhere(kDeaths, kDiesOf(" drowned"));
// A range of first and last roll describes a death only while its rows lie next to each other.
constexpr int kDrownedLast = LastKeyWhere(kDeaths, kDiesOf(" drowned"));

// How the child nearly died, by Random(31); the fire spirit never nearly
// dies in a fire, the water spirit never nearly drowns.
struct NearRow {
  int upTo;
  Words phrase;
  bool monster = false;
};

// The phrases are named so that the three tables below share one wording. They follow "you ", so
// they have no leading space.
constexpr Words kMurdered = "were nearly murdered"_w;
constexpr Words kFire = "nearly died in a fire"_w;
constexpr Words kDisease = "were almost killed by a horrible disease"_w;
constexpr Words kDrowned = "almost drowned"_w;
constexpr Words kAccident = "almost died in an accident"_w;
constexpr Words kLost = "were almost lost and never found again"_w;
constexpr Words kEaten = "were almost eaten by a"_w;
constexpr Words kCult = "were almost kidnapped by a mysterious cult"_w;
constexpr Words kWar = "were almost killed in a war"_w;
constexpr Words kCliff = "almost fell from a cliff"_w;

// clang-format off
constexpr auto kNearDeaths = MakeTable<NearRow, 31>({
    {4, kMurdered}, {8, kFire}, {14, kDisease}, {18, kDrowned}, {21, kAccident},
    {25, kLost}, {26, kEaten, true}, {27, kCult}, {29, kWar}, {30, kCliff},
});
// The four rolls of the fire are not drawn again but given to the neighbours: disease now has 5 to
// 9 and drowning 10 to 18, nine rolls instead of four. The width stays 31, so a spirit uses up one
// roll here like the others.
constexpr auto kFireSpiritNearDeaths = MakeTable<NearRow, 31>({
    {4, kMurdered}, {9, kDisease}, {18, kDrowned}, {21, kAccident},
    {25, kLost}, {26, kEaten, true}, {27, kCult}, {29, kWar}, {30, kCliff},
});
// Without drowning, disease grows from six rolls to eight (9 to 16) and the accident from three to
// five (17 to 21).
constexpr auto kWaterSpiritNearDeaths = MakeTable<NearRow, 31>({
    {4, kMurdered}, {8, kFire}, {16, kDisease}, {21, kAccident},
    {25, kLost}, {26, kEaten, true}, {27, kCult}, {29, kWar}, {30, kCliff},
});
// clang-format on

void WriteNearDeath(Teller& t, TableView<NearRow> rows) {
  const NearRow& row = Draw(t, rows);
  t.WritePhrase(row.phrase);
  if (row.monster) PickMonster(t);
}

// Without siblings a spirit is spared its own element; with siblings every
// race but the lemming draws from the common table.
void TellNearDeath(Teller& t, bool hasSiblings) {
  // The caller has already written "you ". The lemming is tested first and makes no draw, as its
  // end is the same with or without siblings.
  const int race = t.record.race;
  if (race == kLemming) {
    t.WritePhrase(kCliff);
  } else if (!hasSiblings && race == kFireSpirit) {
    WriteNearDeath(t, kFireSpiritNearDeaths);
  } else if (!hasSiblings && race == kWaterSpirit) {
    WriteNearDeath(t, kWaterSpiritNearDeaths);
  } else {
    WriteNearDeath(t, kNearDeaths);
  }
  t.WriteChar('.');
  t.EndLine();
}

// Writes how the people just named died, then the full stop and the line end. `many` chooses only
// the grammar; the chances are the same for one or several.
void TellDeath(Teller& t, bool many) {
  const int race = t.record.race;
  if (race == kLemming) {
    t.WritePhrase(" fell from a cliff");
  } else {
    int roll = t.Random(kDeaths.width);
    // A spirit's own element is rolled again until another death comes up: a fire spirit that
    // rolls 6 draws anew, and one that rolls 16 drowns. The other deaths keep their proportions,
    // but the number of draws varies, unlike in the near deaths, which have tables of their own.
    while ((race == kFireSpirit && roll >= kFireDeathFirst && roll <= kFireDeathLast) ||
           (race == kWaterSpirit && roll >= kDrownedFirst && roll <= kDrownedLast)) {
      roll = t.Random(kDeaths.width);
    }
    const DeathRow& row = PickRow(kDeaths, roll);
    t.WritePhrase(many ? row.many : row.one);
    if (row.monster) PickMonster(t);
  }
  t.WriteChar('.');
  t.EndLine();
}

// Some of `count` brothers or sisters die: k of them, drawn from 0 to count.
// Returns k; writes who died, and nothing when k is 0.
int LoseSome(Teller& t, int16_t& count, std::string_view all, std::string_view kind, bool andFirst) {
  // Indexed by the number lost; the empty first entry only keeps index and number equal, since a
  // loss of 0 writes no word.
  static constexpr Words kCounts[] = {""_w,     "one"_w, "two"_w,   "three"_w, "four"_w,
                                      "five"_w, "six"_w, "seven"_w, "eight"_w, "nine"_w};
  // Both ends are possible, nobody or everybody. The callers come here with a count of at least 2;
  // at 0 the test for `all` below would hold and name the dead where there are none.
  const int k = t.Random(count + 1);
  if (andFirst && k != 0) t.WritePhrase(" and ");
  // Tested before the size, so with 12 brothers a loss of 12 reads "all of your brothers", 10 or
  // 11 "innumerable", and 3 "three of your brothers".
  if (k == count) {
    t.WritePhrase(all);
  } else if (k >= 10) {
    t.WritePhrase("innumerable");
  } else if (k > 0) {
    t.WritePhrase(kCounts[k]);
    t.WritePhrase(" of your ");
    t.WritePhrase(kind);
  }
  // The count is a reference to the character's own, so the survivors are recorded here and the
  // caller must not subtract again.
  count = static_cast<int16_t>(count - k);
  return k;
}

}  // namespace

// The text before must end in "a" without a space: the phrase brings the rest, as in "a" + "
// dragon" or "a" + "n imp".
void PickMonster(Teller& t) { t.WritePhrase(Draw(t, kMonsters).phrase); }

void TellDeathOne(Teller& t) { TellDeath(t, false); }
void TellDeathMany(Teller& t) { TellDeath(t, true); }

void TellParentLoss(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("When you were ");
  WriteEventAge(t);
  t.WritePhrase(", your family was in grief, as your ");
  // Rolls 0 to 4 take the father, 5 to 9 the mother and 10 both, so losing both has one chance in
  // eleven.
  const int who = t.Random(11);
  if (who <= 4) {
    t.WritePhrase("father");
    // The record must follow the text: TellCareerChoice reads these flags to choose between
    // "parents'" and the form for a single parent.
    c.fatherPresent = 0;
    TellDeathOne(t);
  } else if (who <= 9) {
    t.WritePhrase("mother");
    c.motherPresent = 0;
    TellDeathOne(t);
  } else {
    t.WritePhrase("parents");
    c.motherPresent = 0;
    c.fatherPresent = 0;
    TellDeathMany(t);
  }
}

void TellSiblingLoss(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("When you were ");
  WriteEventAge(t);
  // With nobody to lose, the event turns into a brush with death of the character's own, where a
  // spirit is spared its element.
  if (c.brotherCount == 0 && c.sisterCount == 0) {
    t.WritePhrase(", you ");
    TellNearDeath(t, false);
    return;
  }
  t.WritePhrase(", ");
  // Counted in a byte, as they always were: a 256th loss wraps to none.
  uint8_t brothersLost = 0, sistersLost = 0;
  // An only brother dies on one of two rolls. He is handled apart because LoseSome's wording, "all
  // of your brothers", needs several.
  if (c.brotherCount == 1) {
    if (t.Random(2) == 1) {
      t.WritePhrase("your only brother");
      c.brotherCount = 0;
      brothersLost = 1;
    }
  } else if (c.brotherCount >= 2) {
    brothersLost = static_cast<uint8_t>(LoseSome(t, c.brotherCount, "all of your brothers", "brothers", false));
  }
  // An only sister always dies in this event.
  if (c.sisterCount == 1) {
    // The joining word is written only if a brother was named before; LoseSome does the same
    // through its last argument, and only when a sister is lost too.
    if (brothersLost != 0) t.WritePhrase(" and ");
    t.WritePhrase("your only sister");
    c.sisterCount = 0;
    sistersLost = 1;
  } else if (c.sisterCount >= 2) {
    sistersLost = static_cast<uint8_t>(LoseSome(t, c.sisterCount, "all of your sisters", "sisters", brothersLost != 0));
  }
  const int lost = brothersLost + sistersLost;
  // Reached when the draws spared everyone. The siblings are still there, so the common table is
  // used and even a fire spirit may nearly die in a fire.
  if (lost == 0) {
    t.WritePhrase("you ");
    TellNearDeath(t, true);
  } else if (c.race == kLemming) {
    t.WritePhrase(" fell from a cliff.");
    t.EndLine();
  } else if (lost == 1) {
    // The verb follows the sum of both losses: one brother and one sister make 2 and take the
    // plural, though each was named in the singular.
    TellDeathOne(t);
  } else {
    TellDeathMany(t);
  }
}

}  // namespace backstory
