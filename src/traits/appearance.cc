// The coloration sentence: eyes, hair and the body's covering, by race.
#include <span>
#include <string_view>

#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// Each call multiplies looks by the drawn row's factor, so a fur of two shades changes looks
// twice.
void WriteShade(Teller& t, TableView<ShadeRow> shades) {
  const ShadeRow& row = Draw(t, shades);
  t.WritePhrase(row.colour);
  t.record.looks = t.record.looks * row.looksFactor;
}

// Five slots by Random(20): 0-1, 2-5, 6-13, 14-16 and 17-19.
struct SlotRow {
  // The highest draw the row takes, itself included: a 5 gives slot 1, a 6 gives slot 2.
  int upTo;
  int slot;
};
constexpr auto kSlots = MakeTable<SlotRow, 20>({{1, 0}, {5, 1}, {13, 2}, {16, 3}, {19, 4}});

// clang-format off
constexpr auto kElfShades = MakeTable<ShadeRow, 20>({
    {1, "golden"_w, 1.05}, {5, "light-gray"_w}, {14, "white"_w}, {18, "light-brown"_w}, {19, "brown"_w, 0.95},
});
constexpr auto kFlameShades = MakeTable<ShadeRow, 20>({
    {1, "yellow"_w, 1.1}, {5, "bright orange"_w}, {14, "red"_w}, {17, "bright red"_w}, {19, "light-blue"_w, 1.25},
});
// Out of 12, where the other shades here are out of 20: 0-1 black, 2-4 red-brown, 5-8 brown, 9-10
// white, 11 gray.
constexpr auto kCentaurFur = MakeTable<ShadeRow, 12>({
    {1, "black"_w}, {4, "red-brown"_w}, {8, "brown"_w}, {10, "white"_w}, {11, "gray"_w},
});
// clang-format on

void DescribeFiveSlots(Teller& t, const FiveSlots& slots) {
  t.WritePhrase(slots.before);
  const int slot = Draw(t, kSlots).slot;
  // One slot indexes both colours and factors, so the two must stay in step, with an entry for
  // each slot from 0 to 4.
  t.WritePhrase(slots.colours[slot]);
  t.record.looks = t.record.looks * slots.factors[slot];
  t.WritePhrase(slots.after);
  // The ending can cost further draws: one for the demon's skin or scales, and the dice of
  // SkinColour for the dragon ogre.
  switch (slots.ending) {
    case After::kText: break;
    case After::kDemon: t.WritePhrase(t.Random(2) == 0 ? " skin" : " scales"); break;
    case After::kDragonOgre: SkinColour(t); break;
  }
}

}  // namespace

void DescribeFur(Teller& t) {
  const SpeciesRow& species = PickRow(kSpecies, t.record.species);
  t.WritePhrase(species.fur);
  // An empty table means no such shade: nothing is drawn for it, so the number of draws depends on
  // the species.
  if (!species.first.rows.empty()) WriteShade(t, species.first);
  if (!species.second.rows.empty()) {
    t.WriteChar('/');
    WriteShade(t, species.second);
  }
  t.WritePhrase(species.feathers ? " feathers" : " fur");
}

void DescribeHair(Teller& t) {
  // Goes by appearanceRace, not race. For a hybrid, TellAppearance draws a new appearanceRace only
  // after this call, so the hair still follows the value from before.
  const RaceRow& row = PickRow(kRaces, t.record.appearanceRace);
  if (row.hair.empty()) {
    HairColour(t);
  } else {
    t.WritePhrase(row.hair);
  }
}

void DescribeBody(Teller& t) {
  // For a hybrid, appearanceRace, species and dragonColour are by now the ones TellAppearance has
  // just drawn.
  const RaceRow& row = PickRow(kRaces, t.record.appearanceRace);
  switch (row.body) {
    case Body::kCommonSkin: SkinColour(t); break;
    case Body::kElfSkin:
      t.WritePhrase("a ");
      WriteShade(t, kElfShades);
      t.WritePhrase(" skin");
      break;
    case Body::kGreenSkin: GreenskinColour(t); break;
    case Body::kFiveSlots: DescribeFiveSlots(t, *row.slots); break;
    case Body::kFur: DescribeFur(t); break;
    case Body::kFixed: t.WritePhrase(row.fixedBody); break;
    case Body::kScales:
      t.WritePhrase(DragonColourWord(t.record.dragonColour));
      t.WritePhrase(" scales");
      break;
    case Body::kFlames:
      WriteShade(t, kFlameShades);
      t.WritePhrase(" flames");
      break;
    case Body::kCentaur:
      SkinColour(t);
      t.WritePhrase(" and ");
      WriteShade(t, kCentaurFur);
      t.WritePhrase(" fur");
      break;
  }
}

// Writes eyes, hair and body in the order of the sentence, drawing as it goes. The colours scale
// looks on the way, so TellLooks has to come last: it turns the product into a phrase.
void TellAppearance(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("You have ");
  // One character in 176 has odd eyes, and both colours count.
  if (t.Random(176) == 0) {
    EyeColour(t);
    t.WriteChar('/');
    EyeColour(t);
  } else {
    EyeColour(t);
  }
  t.WritePhrase(" eyes, ");
  // A hybrid takes a random race from here on, and a random body; neither is
  // ever given back.
  if (c.isHybrid == 1) c.race = static_cast<int16_t>(t.Random(kHybridLookRaces));
  DescribeHair(t);
  t.WritePhrase(" hair, and ");
  // Drawn between hair and body on purpose of order: earlier, these values would change the hair;
  // later, they would miss the body.
  if (c.isHybrid == 1) {
    c.appearanceRace = static_cast<int16_t>(t.Random(kHybridLookRaces));
    c.species = static_cast<int16_t>(t.Random(kHybridFurSpecies));
    c.dragonColour = static_cast<int16_t>(t.Random(kDragonColours.width));
  }
  DescribeBody(t);
  t.WriteChar('.');
  t.EndLine();
  TellStature(t);
  TellLooks(t);
}

}  // namespace backstory
