// The race catalogue: one row per race with everything the story knows of
// it, the furry species with their fur, the dragon colours, and the codes
// that rules elsewhere in the story single out, read off their rows.
#pragma once

#include <climits>
#include <cstdint>
#include <string_view>

#include "core/table.h"

namespace backstory {

// ---- Coverings of the body that a race's row names

// A colour drawn from a race's or an animal's own table, and how it scales
// looks.
struct ShadeRow {
  int upTo;
  Words colour;
  double looksFactor = 1.0;
};

// What follows a five-slot colour: its own text only, or a drawn word
// (the demon's skin or scales), or the dragon ogre's skin colour.
enum class After { kText, kDemon, kDragonOgre };

// Five colours for the slots that Random(20) picks (0-1, 2-5, 6-13, 14-16,
// 17-19), between a text before and one after, each with its looks factor.
struct FiveSlots {
  Words before;
  Words colours[5];
  Words after;
  After ending = After::kText;
  double factors[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
};

// clang-format off
inline constexpr FiveSlots kTrollSkin{"a "_w, {"white"_w, "light-gray"_w, "gray"_w, "dark-gray"_w, "black"_w}, " skin"_w,
                                      After::kText, {0.975, 1.0, 1.0, 1.0, 1.0}};
inline constexpr FiveSlots kImpSkin{"a "_w, {"brown"_w, "red"_w, "black"_w, "green"_w, "yellow"_w}, " skin"_w};
inline constexpr FiveSlots kGnollFur{""_w, {"white"_w, "yellow"_w, "brown"_w, "gray"_w, "dark-gray"_w}, " fur"_w};
inline constexpr FiveSlots kWoodElfSkin{"a "_w, {"brown"_w, "faint gray"_w, "white"_w, "light-brown"_w, "hazel"_w}, " skin"_w};
// The stone troll's white, unlike the troll's, leaves looks alone.
inline constexpr FiveSlots kStoneTrollSkin{"a "_w, {"white"_w, "light-gray"_w, "gray"_w, "dark-gray"_w, "black"_w}, " skin"_w};
inline constexpr FiveSlots kDarkElfSkin{"a "_w, {"light-brown"_w, "black"_w, "white"_w, "black"_w, "brown"_w}, " skin"_w};
inline constexpr FiveSlots kDarkOrcSkin{"a "_w, {"light-gray"_w, "black"_w, "dark-green"_w, "black"_w, "dark-gray"_w}, " skin"_w};
inline constexpr FiveSlots kLizardmanScales{""_w, {"white"_w, "red"_w, "green"_w, "blue"_w, "orange"_w}, " scales"_w};
inline constexpr FiveSlots kHighElfSkin{"a "_w, {"light-brown"_w, "golden"_w, "white"_w, "bronze"_w, "red-bronze"_w}, " skin"_w};
inline constexpr FiveSlots kRatlingFur{""_w, {"white"_w, "gray"_w, "brown"_w, "dark-brown"_w, "black"_w}, " fur"_w};
inline constexpr FiveSlots kMinotaurFur{""_w, {"dark-gray"_w, "black"_w, "dark-brown"_w, "brown"_w, "gray"_w}, " fur"_w};
inline constexpr FiveSlots kDrakelingScales{""_w, {"dark-gray"_w, "gray"_w, "green"_w, "dark-green"_w, "black"_w}, " scales"_w};
inline constexpr FiveSlots kDemonSkin{"a "_w, {"purple"_w, "blue"_w, "red"_w, "green"_w, "white"_w}, ""_w, After::kDemon};
inline constexpr FiveSlots kDragonOgreScales{""_w, {"black"_w, "green"_w, "red"_w, "white"_w, "blue"_w}, " scales and "_w,
                                             After::kDragonOgre};
inline constexpr FiveSlots kRiverTrollSkin{"a "_w, {"dark-gray"_w, "gray"_w, "green"_w, "dark-green"_w, "blue"_w}, " skin"_w};
inline constexpr FiveSlots kEarthSpiritSkin{"a "_w, {"yellow"_w, "gray"_w, "brown"_w, "dark-brown"_w, "black"_w}, " skin"_w};
// clang-format on

// How the appearance describes a race's body.
enum class Body {
  kCommonSkin,  // the common skin palette
  kElfSkin,     // the elves' shades
  kGreenSkin,   // the green skin palette
  kFiveSlots,   // the race's own five slots
  kFur,         // by the furry species
  kFixed,       // the row's own words, no draw
  kScales,      // the dragon's colour and " scales"
  kFlames,      // the flames' shades
  kCentaur,     // a skin colour and the horse's fur
};

// ---- The races

enum class Kind { kPlain, kFurry, kDragon, kHybrid };

// A race keeps whatever the field holds: the reset's value, or for a
// hybrid's second component the first component's.
inline constexpr int16_t kKeep = INT16_MIN;
inline constexpr double kKeepFertility = -1.0;

// Entry format, one row per race, by the race code (Random(103); the width
// of a range is the race's weight):
//   upTo       the last code of the race
//   text       its words in a sentence ("" where they are drawn: the furry
//              species, the dragon's colour, the hybrid's two races)
//   kind       what the words of the race are
//   age        starting age, also the age of adulthood (kKeep: keeps 18)
//   chaos      law-chaos tendency, negative lawful (kKeep: keeps 0)
//   evil       good-evil tendency, negative good (kKeep: keeps 0)
//   fertility  expected children of a family (kKeepFertility: keeps it)
//   height     base height in inches (0: drawn, see the imp and the demon)
//   hair       the hair's words ("": the hair palette draws them)
//   body       how the body is covered, with `fixedBody` words for
//              Body::kFixed and the `slots` of Body::kFiveSlots
// The hybrid, the last code, has only its kind: its two components are
// drawn from the other rows.
struct RaceRow {
  int upTo;
  Words text;
  Kind kind;
  int16_t age;
  int16_t chaos;
  int16_t evil;
  double fertility;
  int height;
  Words hair;
  Body body;
  Words fixedBody = {};
  const FiveSlots* slots = nullptr;
};

// clang-format off
inline constexpr auto kRaces = MakeTable<RaceRow, 103>({
  // upTo text            kind          age    chaos  evil   fert.  height hair     body
    {16, "human"_w,         Kind::kPlain, kKeep, kKeep, kKeep, 6.0,   66,  ""_w,      Body::kCommonSkin},
    {20, "elf"_w,           Kind::kPlain, 270,   kKeep, -1,    3.0,   70,  ""_w,      Body::kElfSkin},
    {25, "dwarf"_w,         Kind::kPlain, 54,    -1,    -1,    4.0,   55,  ""_w,      Body::kCommonSkin},
    {28, "orc"_w,           Kind::kPlain, 12,    1,     1,     8.0,   68,  "no"_w,    Body::kGreenSkin},
    {30, "troll"_w,         Kind::kPlain, 30,    1,     1,     2.0,   100, ""_w,      Body::kFiveSlots, ""_w, &kTrollSkin},
    {31, "imp"_w,           Kind::kPlain, 6,     1,     kKeep, 4.5,   0,   ""_w,      Body::kFiveSlots, ""_w, &kImpSkin},
    {35, ""_w,              Kind::kFurry, 15,    kKeep, kKeep, 7.0,   67,  ""_w,      Body::kFur},
    {37, "gnoll"_w,         Kind::kPlain, 15,    1,     kKeep, 7.0,   84,  ""_w,      Body::kFiveSlots, ""_w, &kGnollFur},
    {40, "wood elf"_w,      Kind::kPlain, 264,   kKeep, kKeep, 4.0,   69,  ""_w,      Body::kFiveSlots, ""_w, &kWoodElfSkin},
    {42, "stone troll"_w,   Kind::kPlain, 45,    kKeep, kKeep, 2.0,   105, ""_w,      Body::kFiveSlots, ""_w, &kStoneTrollSkin},
    {45, "dark elf"_w,      Kind::kPlain, 282,   2,     2,     3.0,   70,  ""_w,      Body::kFiveSlots, ""_w, &kDarkElfSkin},
    {48, "dark orc"_w,      Kind::kPlain, 15,    1,     2,     5.0,   75,  "no"_w,    Body::kFiveSlots, ""_w, &kDarkOrcSkin},
    {50, "drow"_w,          Kind::kPlain, 297,   2,     3,     3.0,   70,  "white"_w, Body::kFixed, "black skin"_w},
    {54, "lizardman"_w,     Kind::kPlain, 24,    kKeep, kKeep, 8.0,   78,  "no"_w,    Body::kFiveSlots, ""_w, &kLizardmanScales},
    {55, "darlok"_w,        Kind::kPlain, 6,     kKeep, kKeep, 5.0,   50,  "no"_w,    Body::kFixed, "black skin"_w},
    {56, "high elf"_w,      Kind::kPlain, 450,   -2,    -1,    2.0,   72,  ""_w,      Body::kFiveSlots, ""_w, &kHighElfSkin},
    {59, "ratling"_w,       Kind::kPlain, 9,     1,     1,     14.0,  45,  ""_w,      Body::kFiveSlots, ""_w, &kRatlingFur},
    {60, "minotaur"_w,      Kind::kPlain, 27,    kKeep, kKeep, 4.0,   150, ""_w,      Body::kFiveSlots, ""_w, &kMinotaurFur},
    {62, "drakeling"_w,     Kind::kPlain, kKeep, kKeep, kKeep, 4.0,   76,  "no"_w,    Body::kFiveSlots, ""_w, &kDrakelingScales},
    {63, ""_w,              Kind::kDragon, 660,  1,     kKeep, 5.0,   450, "no"_w,    Body::kScales},
    {65, "dark dwarf"_w,    Kind::kPlain, 60,    1,     1,     3.0,   57,  ""_w,      Body::kCommonSkin},
    {69, "hobbit"_w,        Kind::kPlain, 66,    -1,    -2,    3.0,   48,  ""_w,      Body::kCommonSkin},
    {70, "drider"_w,        Kind::kPlain, 6,     2,     2,     10.0,  58,  "white"_w, Body::kFixed, "a black skin"_w},
    {73, "gnome"_w,         Kind::kPlain, 54,    -1,    kKeep, 4.0,   52,  ""_w,      Body::kCommonSkin},
    {75, "faerie"_w,        Kind::kPlain, 120,   kKeep, kKeep, 2.0,   4,   ""_w,      Body::kFixed, "a white skin"_w},
    {78, "ogre"_w,          Kind::kPlain, 21,    1,     kKeep, 4.0,   90,  ""_w,      Body::kCommonSkin},
    {82, "goblin"_w,        Kind::kPlain, 9,     1,     kKeep, 9.0,   45,  "no"_w,    Body::kGreenSkin},
    {83, "demon"_w,         Kind::kPlain, 1200,  10,    5,     1.0,   0,   ""_w,      Body::kFiveSlots, ""_w, &kDemonSkin},
    {85, "giant"_w,         Kind::kPlain, 45,    1,     kKeep, 2.0,   230, ""_w,      Body::kCommonSkin},
    {87, "kobold"_w,        Kind::kPlain, 9,     1,     kKeep, 8.0,   50,  "no"_w,    Body::kGreenSkin},
    {88, "lemming"_w,       Kind::kPlain, 3,     kKeep, kKeep, 20.0,  40,  "green"_w, Body::kFixed, "white fur"_w},
    {90, "hobgoblin"_w,     Kind::kPlain, 12,    1,     1,     7.0,   52,  "no"_w,    Body::kGreenSkin},
    {91, "dragon ogre"_w,   Kind::kPlain, 1500,  2,     kKeep, kKeepFertility, 100, ""_w, Body::kFiveSlots, ""_w, &kDragonOgreScales},
    {92, "river troll"_w,   Kind::kPlain, 30,    2,     1,     kKeepFertility, 80,  ""_w, Body::kFiveSlots, ""_w, &kRiverTrollSkin},
    {93, "fire spirit"_w,   Kind::kPlain, 120,   4,     1,     kKeepFertility, 70,  "no"_w, Body::kFlames},
    {94, "water spirit"_w,  Kind::kPlain, 120,   1,     2,     kKeepFertility, 70,  "no"_w, Body::kFixed, "a watery skin"_w},
    {95, "earth spirit"_w,  Kind::kPlain, 120,   -2,    -1,    kKeepFertility, 70,  "no"_w, Body::kFiveSlots, ""_w, &kEarthSpiritSkin},
    {96, "air spirit"_w,    Kind::kPlain, 120,   1,     kKeep, kKeepFertility, 70,  "no"_w, Body::kFixed, "a vaporous skin"_w},
    {97, "titan"_w,         Kind::kPlain, 650,   -2,    kKeep, kKeepFertility, 500, ""_w, Body::kCommonSkin},
    {98, "cyclops"_w,       Kind::kPlain, 72,    1,     1,     kKeepFertility, 220, ""_w, Body::kCommonSkin},
    {100, "snotling"_w,     Kind::kPlain, 6,     2,     kKeep, 16.0,  33,  "no"_w,    Body::kGreenSkin},
    {101, "centaur"_w,      Kind::kPlain, 24,    1,     kKeep, 5.0,   96,  ""_w,      Body::kCentaur},
    {102, ""_w,             Kind::kHybrid, kKeep, kKeep, kKeep, kKeepFertility, 0, ""_w, Body::kCommonSkin},
});
// clang-format on

// ---- Furry species and their fur

// Fur shades of the species that draw their colours.
// clang-format off
inline constexpr auto kFoxFirst = MakeTable<ShadeRow, 22>({
    {1, "white"_w, 1.06}, {5, "yellow"_w}, {13, "orange"_w}, {17, "red"_w}, {19, "brown"_w}, {20, "black"_w}, {21, "blue"_w, 0.75},
});
inline constexpr auto kFoxSecond = MakeTable<ShadeRow, 20>({{16, "white"_w}, {18, "creme"_w, 1.04}, {19, "light-blue"_w, 0.91}});
inline constexpr auto kCatFur = MakeTable<ShadeRow, 26>({
    {5, "brown"_w}, {9, "black"_w}, {14, "white"_w}, {18, "light-gray"_w}, {22, "dark-gray"_w}, {23, "dark-blue"_w}, {25, "yellow"_w},
});
inline constexpr auto kDogFur =
    MakeTable<ShadeRow, 32>({{15, "brown"_w}, {19, "gray"_w}, {24, "black"_w}, {26, "white"_w}, {31, "dark-brown"_w}});
inline constexpr auto kRaccoonFur = MakeTable<ShadeRow, 20>({{4, "creme"_w}, {17, "white"_w}, {19, "blue"_w}});
inline constexpr auto kLionFur = MakeTable<ShadeRow, 12>({{3, "yellow"_w}, {9, "brown"_w}, {11, "orange"_w}});
inline constexpr auto kWolfFur = MakeTable<ShadeRow, 20>({
    {5, "gray"_w}, {8, "brown"_w}, {10, "black"_w}, {12, "white"_w}, {16, "light-brown"_w}, {19, "dark-gray"_w},
});
inline constexpr auto kWeaselFirst = MakeTable<ShadeRow, 5>({{1, "yellow"_w}, {4, "brown"_w}});
inline constexpr auto kWeaselSecond = MakeTable<ShadeRow, 50>({{0, "light-yellow"_w}, {48, "white"_w}, {49, "light-brown"_w}});
inline constexpr auto kBearFur = MakeTable<ShadeRow, 15>({{4, "brown"_w}, {7, "white"_w}, {12, "black"_w}, {14, "dark-brown"_w}});
inline constexpr auto kHorseFur = MakeTable<ShadeRow, 20>({
    {3, "white"_w}, {5, "light-gray"_w}, {8, "gray"_w}, {12, "dark-gray"_w}, {15, "black"_w}, {18, "brown"_w}, {19, "yellow"_w},
});
inline constexpr auto kBoarFur = MakeTable<ShadeRow, 12>({{6, "brown"_w}, {8, "black"_w}, {11, "gray"_w}});
inline constexpr auto kRabbitFur =
    MakeTable<ShadeRow, 16>({{4, "black/white"_w}, {8, "white"_w}, {11, "black"_w}, {15, "gray"_w}});
inline constexpr auto kLinsangFur = MakeTable<ShadeRow, 10>({{4, "gray"_w}, {8, "light brown"_w}, {9, "white"_w}});
// clang-format on

// Entry format, one row per species, by the species code (Random(134)):
//   upTo      the last code of the species
//   word      its words after "furry "
//   fur       fixed fur words, written first
//   first     the shades of a drawn colour after them (no rows: none)
//   second    the shades of a second drawn colour, after a "/"
//   feathers  a bird: its covering is feathers, not fur
struct SpeciesRow {
  int upTo;
  Words word;
  Words fur;
  TableView<ShadeRow> first = {};
  TableView<ShadeRow> second = {};
  bool feathers = false;
};

// clang-format off
inline constexpr auto kSpecies = MakeTable<SpeciesRow, 134>({
    {16, "fox"_w, ""_w, kFoxFirst, kFoxSecond},
    {30, "cat"_w, ""_w, kCatFur},
    {38, "dog"_w, ""_w, kDogFur},
    {42, "skunk"_w, "black/white"_w},
    {48, "raccoon"_w, "gray/"_w, kRaccoonFur},
    {55, "lion"_w, ""_w, kLionFur},
    {64, "wolf"_w, ""_w, kWolfFur},
    {68, "weasel"_w, ""_w, kWeaselFirst, kWeaselSecond},
    {71, "ferret"_w, ""_w, kWeaselFirst, kWeaselSecond},
    {75, "mink"_w, "white"_w},
    {80, "bear"_w, ""_w, kBearFur},
    {82, "horse"_w, ""_w, kHorseFur},
    {83, "mule"_w, "gray"_w},
    {85, "falcon"_w, "gray"_w, {}, {}, true},
    {87, "boar"_w, ""_w, kBoarFur},
    {90, "rabbit"_w, ""_w, kRabbitFur},
    {92, "badger"_w, "black/white"_w},
    {95, "hare"_w, "brown"_w},
    {98, "panther"_w, "black"_w},
    {100, "cheetah"_w, "orange"_w},
    {102, "bat"_w, "black"_w},
    // "marter": the story's own spelling, kept.
    {106, "marter"_w, "gray"_w},
    {110, "eagle"_w, "brown"_w, {}, {}, true},
    {114, "spotted skunk"_w, "black/white"_w},
    {117, "hyena"_w, "brown"_w},
    {120, "tiger"_w, "orange"_w},
    {124, "mouse"_w, "gray"_w},
    {128, "rat"_w, "gray"_w},
    {130, "otter"_w, "brown"_w},
    {131, "unicorn"_w, "white"_w},
    {132, "linsang"_w, ""_w, kLinsangFur},
    {133, "anubis"_w, "black"_w},
});
// clang-format on

// Dragon colours, Random(51).
// clang-format off
inline constexpr auto kDragonColours = MakeTable<WordRow, 51>({
    {5, "red"_w},     {12, "green"_w},  {18, "black"_w},  {24, "white"_w},   {25, "gold"_w},
    {27, "silver"_w}, {30, "blue"_w},   {32, "grey"_w},   {35, "yellow"_w},  {38, "purple"_w},
    {40, "orange"_w}, {41, "ebony"_w},  {44, "marble"_w}, {45, "pearl"_w},   {47, "emerald"_w},
    {49, "sapphire"_w}, {50, "ruby"_w},
});
// clang-format on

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

// ---- Codes that rules elsewhere single out

namespace detail {
constexpr auto kIsRace = [](std::string_view text) { return [text](const RaceRow& row) { return row.text == text; }; };
constexpr auto kIsKind = [](Kind kind) { return [kind](const RaceRow& row) { return row.kind == kind; }; };
constexpr auto kIsSpecies = [](std::string_view word) {
  return [word](const SpeciesRow& row) { return row.word == word; };
};
}  // namespace detail

inline constexpr int kImp = FirstKeyWhere(kRaces, detail::kIsRace("imp"));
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

// A hybrid's looks are redrawn from the races before the snotlings (codes 0
// to 98: never a snotling, a centaur or a hybrid), and its fur from the
// species before the linsang (0 to 131: never a linsang or an anubis).
inline constexpr int kHybridLookRaces = FirstKeyWhere(kRaces, detail::kIsRace("snotling"));
inline constexpr int kHybridFurSpecies = FirstKeyWhere(kSpecies, detail::kIsSpecies("linsang"));
static_assert(kHybridLookRaces == 99 && kHybridFurSpecies == 132);

}  // namespace backstory
