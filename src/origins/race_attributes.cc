// The race's starting age, tendencies and fertility.
#include <cstdint>

#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// The race keeps whatever the field holds: the reset's value, or for a
// hybrid's second component the first component's.
constexpr int16_t kKeep = INT16_MIN;
constexpr double kKeepFertility = -1.0;

struct AttributeRow {
  int upTo;
  int16_t age;
  int16_t chaos;
  int16_t evil;
  double fertility;
};

constexpr auto kAttributes = MakeTable<AttributeRow, 102>({
    {16, kKeep, kKeep, kKeep, 6.0},      // human
    {20, 270, kKeep, -1, 3.0},           // elf
    {25, 54, -1, -1, 4.0},               // dwarf
    {28, 12, 1, 1, 8.0},                 // orc
    {30, 30, 1, 1, 2.0},                 // troll
    {31, 6, 1, kKeep, 4.5},              // imp
    {35, 15, kKeep, kKeep, 7.0},         // furry
    {37, 15, 1, kKeep, 7.0},             // gnoll
    {40, 264, kKeep, kKeep, 4.0},        // wood elf
    {42, 45, kKeep, kKeep, 2.0},         // stone troll
    {45, 282, 2, 2, 3.0},                // dark elf
    {48, 15, 1, 2, 5.0},                 // dark orc
    {50, 297, 2, 3, 3.0},                // drow
    {54, 24, kKeep, kKeep, 8.0},         // lizardman
    {55, 6, kKeep, kKeep, 5.0},          // darlok
    {56, 450, -2, -1, 2.0},              // high elf
    {59, 9, 1, 1, 14.0},                 // ratling
    {60, 27, kKeep, kKeep, 4.0},         // minotaur
    {62, kKeep, kKeep, kKeep, 4.0},      // drakeling
    {63, 660, 1, kKeep, 5.0},            // dragon
    {65, 60, 1, 1, 3.0},                 // dark dwarf
    {69, 66, -1, -2, 3.0},               // hobbit
    {70, 6, 2, 2, 10.0},                 // drider
    {73, 54, -1, kKeep, 4.0},            // gnome
    {75, 120, kKeep, kKeep, 2.0},        // faerie
    {78, 21, 1, kKeep, 4.0},             // ogre
    {82, 9, 1, kKeep, 9.0},              // goblin
    {83, 1200, 10, 5, 1.0},              // demon
    {85, 45, 1, kKeep, 2.0},             // giant
    {87, 9, 1, kKeep, 8.0},              // kobold
    {88, 3, kKeep, kKeep, 20.0},         // lemming
    {90, 12, 1, 1, 7.0},                 // hobgoblin
    {91, 1500, 2, kKeep, kKeepFertility},  // dragon ogre
    {92, 30, 2, 1, kKeepFertility},      // river troll
    {93, 120, 4, 1, kKeepFertility},     // fire spirit
    {94, 120, 1, 2, kKeepFertility},     // water spirit
    {95, 120, -2, -1, kKeepFertility},   // earth spirit
    {96, 120, 1, kKeep, kKeepFertility},  // air spirit
    {97, 650, -2, kKeep, kKeepFertility},  // titan
    {98, 72, 1, 1, kKeepFertility},      // cyclops
    {100, 6, 2, kKeep, 16.0},            // snotling
    {101, 24, 1, kKeep, 5.0},            // centaur
});

// One row for each race of the catalogue, the hybrid aside.
static_assert(kAttributes.rows.size() + 1 == kRaces.rows.size());
static_assert(FollowsRows(kAttributes, kRaces) && kAttributes.width == kHybrid);

const AttributeRow& Attributes(Teller& t) { return PickRow(kAttributes, t.record.race); }

}  // namespace

void SetRaceAge(Teller& t) {
  if (Attributes(t).age != kKeep) t.record.age = Attributes(t).age;
  t.record.adultAge = t.record.age;
}

void SetRaceChaos(Teller& t) {
  if (Attributes(t).chaos != kKeep) t.record.chaosTendency = Attributes(t).chaos;
}

void SetRaceEvil(Teller& t) {
  if (Attributes(t).evil != kKeep) t.record.evilTendency = Attributes(t).evil;
}

void SetRaceFertility(Teller& t) {
  if (Attributes(t).fertility != kKeepFertility) t.record.fertility = Attributes(t).fertility;
}

}  // namespace backstory
