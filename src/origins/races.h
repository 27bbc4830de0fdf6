// The race catalogue: every race code and furry species, and the codes that
// rules elsewhere in the story single out, read off their rows.
#pragma once

#include <string_view>

#include "core/table.h"
#include "core/teller.h"

namespace backstory {

enum class Kind { kPlain, kFurry, kDragon, kHybrid };

struct RaceRow {
  int upTo;
  std::string_view text;
  Kind kind;
};

// By the race code; the width of a range is the race's weight.
inline constexpr auto kRaces = MakeTable<RaceRow, 103>({
    {16, "human", Kind::kPlain},        {20, "elf", Kind::kPlain},
    {25, "dwarf", Kind::kPlain},        {28, "orc", Kind::kPlain},
    {30, "troll", Kind::kPlain},        {31, "imp", Kind::kPlain},
    {35, "", Kind::kFurry},             {37, "gnoll", Kind::kPlain},
    {40, "wood elf", Kind::kPlain},     {42, "stone troll", Kind::kPlain},
    {45, "dark elf", Kind::kPlain},     {48, "dark orc", Kind::kPlain},
    {50, "drow", Kind::kPlain},         {54, "lizardman", Kind::kPlain},
    {55, "darlok", Kind::kPlain},       {56, "high elf", Kind::kPlain},
    {59, "ratling", Kind::kPlain},      {60, "minotaur", Kind::kPlain},
    {62, "drakeling", Kind::kPlain},    {63, "", Kind::kDragon},
    {65, "dark dwarf", Kind::kPlain},   {69, "hobbit", Kind::kPlain},
    {70, "drider", Kind::kPlain},       {73, "gnome", Kind::kPlain},
    {75, "faerie", Kind::kPlain},       {78, "ogre", Kind::kPlain},
    {82, "goblin", Kind::kPlain},       {83, "demon", Kind::kPlain},
    {85, "giant", Kind::kPlain},        {87, "kobold", Kind::kPlain},
    {88, "lemming", Kind::kPlain},      {90, "hobgoblin", Kind::kPlain},
    {91, "dragon ogre", Kind::kPlain},  {92, "river troll", Kind::kPlain},
    {93, "fire spirit", Kind::kPlain},  {94, "water spirit", Kind::kPlain},
    {95, "earth spirit", Kind::kPlain}, {96, "air spirit", Kind::kPlain},
    {97, "titan", Kind::kPlain},        {98, "cyclops", Kind::kPlain},
    {100, "snotling", Kind::kPlain},    {101, "centaur", Kind::kPlain},
    {102, "", Kind::kHybrid},
});

// Furry species, Random(134).
inline constexpr auto kSpecies = MakeTable<WordRow, 134>({
    {16, "fox"},     {30, "cat"},      {38, "dog"},       {42, "skunk"},
    {48, "raccoon"}, {55, "lion"},     {64, "wolf"},      {68, "weasel"},
    {71, "ferret"},  {75, "mink"},     {80, "bear"},      {82, "horse"},
    {83, "mule"},    {85, "falcon"},   {87, "boar"},      {90, "rabbit"},
    {92, "badger"},  {95, "hare"},     {98, "panther"},   {100, "cheetah"},
    {102, "bat"},    {106, "marter"},  {110, "eagle"},    {114, "spotted skunk"},
    {117, "hyena"},  {120, "tiger"},   {124, "mouse"},    {128, "rat"},
    {130, "otter"},  {131, "unicorn"}, {132, "linsang"},  {133, "anubis"},
});

// Dragon colours, Random(51).
inline constexpr auto kDragonColours = MakeTable<WordRow, 51>({
    {5, "red"},     {12, "green"},  {18, "black"},  {24, "white"},   {25, "gold"},
    {27, "silver"}, {30, "blue"},   {32, "grey"},   {35, "yellow"},  {38, "purple"},
    {40, "orange"}, {41, "ebony"},  {44, "marble"}, {45, "pearl"},   {47, "emerald"},
    {49, "sapphire"}, {50, "ruby"},
});

// The race as a person chooses by: the catalogue's name, or what a furry,
// a dragon or a hybrid is.
constexpr std::string_view CategoryWord(const RaceRow& row) {
  switch (row.kind) {
    case Kind::kPlain: return row.text;
    case Kind::kFurry: return "furry";
    case Kind::kDragon: return "dragon";
    case Kind::kHybrid: return "hybrid";
  }
  return row.text;
}

namespace detail {
constexpr auto kIsRace = [](std::string_view text) {
  return [text](const RaceRow& row) { return row.text == text; };
};
constexpr auto kIsKind = [](Kind kind) { return [kind](const RaceRow& row) { return row.kind == kind; }; };
constexpr auto kIsSpecies = [](std::string_view phrase) {
  return [phrase](const WordRow& row) { return row.phrase == phrase; };
};
}  // namespace detail

inline constexpr int kImp = FirstKeyWhere(kRaces, detail::kIsRace("imp"));
inline constexpr int kFurryFirst = FirstKeyWhere(kRaces, detail::kIsKind(Kind::kFurry));
inline constexpr int kFurryLast = LastKeyWhere(kRaces, detail::kIsKind(Kind::kFurry));
inline constexpr int kDragon = FirstKeyWhere(kRaces, detail::kIsKind(Kind::kDragon));
inline constexpr int kHobbitFirst = FirstKeyWhere(kRaces, detail::kIsRace("hobbit"));
inline constexpr int kHobbitLast = LastKeyWhere(kRaces, detail::kIsRace("hobbit"));
inline constexpr int kDemon = FirstKeyWhere(kRaces, detail::kIsRace("demon"));
inline constexpr int kLemming = FirstKeyWhere(kRaces, detail::kIsRace("lemming"));
inline constexpr int kFireSpirit = FirstKeyWhere(kRaces, detail::kIsRace("fire spirit"));
inline constexpr int kWaterSpirit = FirstKeyWhere(kRaces, detail::kIsRace("water spirit"));
inline constexpr int kAirSpirit = FirstKeyWhere(kRaces, detail::kIsRace("air spirit"));
inline constexpr int kHybrid = FirstKeyWhere(kRaces, detail::kIsKind(Kind::kHybrid));
static_assert(kHybrid == kRaces.width - 1, "the hybrid is the last code");
// Each of these races is a single code: the rules compare `race` with it.
static_assert(kImp == LastKeyWhere(kRaces, detail::kIsRace("imp")));
static_assert(kDragon == LastKeyWhere(kRaces, detail::kIsKind(Kind::kDragon)));
static_assert(kDemon == LastKeyWhere(kRaces, detail::kIsRace("demon")));
static_assert(kLemming == LastKeyWhere(kRaces, detail::kIsRace("lemming")));
static_assert(kFireSpirit == LastKeyWhere(kRaces, detail::kIsRace("fire spirit")));
static_assert(kWaterSpirit == LastKeyWhere(kRaces, detail::kIsRace("water spirit")));
static_assert(kAirSpirit == LastKeyWhere(kRaces, detail::kIsRace("air spirit")));

// Birds wear feathers, not fur.
inline constexpr int kFalconFirst = FirstKeyWhere(kSpecies, detail::kIsSpecies("falcon"));
inline constexpr int kFalconLast = LastKeyWhere(kSpecies, detail::kIsSpecies("falcon"));
inline constexpr int kEagleFirst = FirstKeyWhere(kSpecies, detail::kIsSpecies("eagle"));
inline constexpr int kEagleLast = LastKeyWhere(kSpecies, detail::kIsSpecies("eagle"));

}  // namespace backstory
