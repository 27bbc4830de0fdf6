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
  std::string_view colour;
  double looksFactor = 1.0;
};

// What follows a five-slot colour: its own text only, or a drawn word
// (the demon's skin or scales), or the dragon ogre's skin colour.
enum class After { kText, kDemon, kDragonOgre };

// Five colours for the slots that Random(20) picks (0-1, 2-5, 6-13, 14-16,
// 17-19), between a text before and one after, each with its looks factor.
struct FiveSlots {
  std::string_view before;
  std::string_view colours[5];
  std::string_view after;
  After ending = After::kText;
  double factors[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
};

inline constexpr FiveSlots kTrollSkin{"a ", {"white", "light-gray", "gray", "dark-gray", "black"}, " skin",
                                      After::kText, {0.975, 1.0, 1.0, 1.0, 1.0}};
inline constexpr FiveSlots kImpSkin{"a ", {"brown", "red", "black", "green", "yellow"}, " skin"};
inline constexpr FiveSlots kGnollFur{"", {"white", "yellow", "brown", "gray", "dark-gray"}, " fur"};
inline constexpr FiveSlots kWoodElfSkin{"a ", {"brown", "faint gray", "white", "light-brown", "hazel"}, " skin"};
// The stone troll's white, unlike the troll's, leaves looks alone.
inline constexpr FiveSlots kStoneTrollSkin{"a ", {"white", "light-gray", "gray", "dark-gray", "black"}, " skin"};
inline constexpr FiveSlots kDarkElfSkin{"a ", {"light-brown", "black", "white", "black", "brown"}, " skin"};
inline constexpr FiveSlots kDarkOrcSkin{"a ", {"light-gray", "black", "dark-green", "black", "dark-gray"}, " skin"};
inline constexpr FiveSlots kLizardmanScales{"", {"white", "red", "green", "blue", "orange"}, " scales"};
inline constexpr FiveSlots kHighElfSkin{"a ", {"light-brown", "golden", "white", "bronze", "red-bronze"}, " skin"};
inline constexpr FiveSlots kRatlingFur{"", {"white", "gray", "brown", "dark-brown", "black"}, " fur"};
inline constexpr FiveSlots kMinotaurFur{"", {"dark-gray", "black", "dark-brown", "brown", "gray"}, " fur"};
inline constexpr FiveSlots kDrakelingScales{"", {"dark-gray", "gray", "green", "dark-green", "black"}, " scales"};
inline constexpr FiveSlots kDemonSkin{"a ", {"purple", "blue", "red", "green", "white"}, "", After::kDemon};
inline constexpr FiveSlots kDragonOgreScales{"", {"black", "green", "red", "white", "blue"}, " scales and ",
                                             After::kDragonOgre};
inline constexpr FiveSlots kRiverTrollSkin{"a ", {"dark-gray", "gray", "green", "dark-green", "blue"}, " skin"};
inline constexpr FiveSlots kEarthSpiritSkin{"a ", {"yellow", "gray", "brown", "dark-brown", "black"}, " skin"};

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
  std::string_view text;
  Kind kind;
  int16_t age;
  int16_t chaos;
  int16_t evil;
  double fertility;
  int height;
  std::string_view hair;
  Body body;
  std::string_view fixedBody = "";
  const FiveSlots* slots = nullptr;
};

// clang-format off
inline constexpr auto kRaces = MakeTable<RaceRow, 103>({
  // upTo text            kind          age    chaos  evil   fert.  height hair     body
    {16, "human",         Kind::kPlain, kKeep, kKeep, kKeep, 6.0,   66,  "",      Body::kCommonSkin},
    {20, "elf",           Kind::kPlain, 270,   kKeep, -1,    3.0,   70,  "",      Body::kElfSkin},
    {25, "dwarf",         Kind::kPlain, 54,    -1,    -1,    4.0,   55,  "",      Body::kCommonSkin},
    {28, "orc",           Kind::kPlain, 12,    1,     1,     8.0,   68,  "no",    Body::kGreenSkin},
    {30, "troll",         Kind::kPlain, 30,    1,     1,     2.0,   100, "",      Body::kFiveSlots, "", &kTrollSkin},
    {31, "imp",           Kind::kPlain, 6,     1,     kKeep, 4.5,   0,   "",      Body::kFiveSlots, "", &kImpSkin},
    {35, "",              Kind::kFurry, 15,    kKeep, kKeep, 7.0,   67,  "",      Body::kFur},
    {37, "gnoll",         Kind::kPlain, 15,    1,     kKeep, 7.0,   84,  "",      Body::kFiveSlots, "", &kGnollFur},
    {40, "wood elf",      Kind::kPlain, 264,   kKeep, kKeep, 4.0,   69,  "",      Body::kFiveSlots, "", &kWoodElfSkin},
    {42, "stone troll",   Kind::kPlain, 45,    kKeep, kKeep, 2.0,   105, "",      Body::kFiveSlots, "", &kStoneTrollSkin},
    {45, "dark elf",      Kind::kPlain, 282,   2,     2,     3.0,   70,  "",      Body::kFiveSlots, "", &kDarkElfSkin},
    {48, "dark orc",      Kind::kPlain, 15,    1,     2,     5.0,   75,  "no",    Body::kFiveSlots, "", &kDarkOrcSkin},
    {50, "drow",          Kind::kPlain, 297,   2,     3,     3.0,   70,  "white", Body::kFixed, "black skin"},
    {54, "lizardman",     Kind::kPlain, 24,    kKeep, kKeep, 8.0,   78,  "no",    Body::kFiveSlots, "", &kLizardmanScales},
    {55, "darlok",        Kind::kPlain, 6,     kKeep, kKeep, 5.0,   50,  "no",    Body::kFixed, "black skin"},
    {56, "high elf",      Kind::kPlain, 450,   -2,    -1,    2.0,   72,  "",      Body::kFiveSlots, "", &kHighElfSkin},
    {59, "ratling",       Kind::kPlain, 9,     1,     1,     14.0,  45,  "",      Body::kFiveSlots, "", &kRatlingFur},
    {60, "minotaur",      Kind::kPlain, 27,    kKeep, kKeep, 4.0,   150, "",      Body::kFiveSlots, "", &kMinotaurFur},
    {62, "drakeling",     Kind::kPlain, kKeep, kKeep, kKeep, 4.0,   76,  "no",    Body::kFiveSlots, "", &kDrakelingScales},
    {63, "",              Kind::kDragon, 660,  1,     kKeep, 5.0,   450, "no",    Body::kScales},
    {65, "dark dwarf",    Kind::kPlain, 60,    1,     1,     3.0,   57,  "",      Body::kCommonSkin},
    {69, "hobbit",        Kind::kPlain, 66,    -1,    -2,    3.0,   48,  "",      Body::kCommonSkin},
    {70, "drider",        Kind::kPlain, 6,     2,     2,     10.0,  58,  "white", Body::kFixed, "a black skin"},
    {73, "gnome",         Kind::kPlain, 54,    -1,    kKeep, 4.0,   52,  "",      Body::kCommonSkin},
    {75, "faerie",        Kind::kPlain, 120,   kKeep, kKeep, 2.0,   4,   "",      Body::kFixed, "a white skin"},
    {78, "ogre",          Kind::kPlain, 21,    1,     kKeep, 4.0,   90,  "",      Body::kCommonSkin},
    {82, "goblin",        Kind::kPlain, 9,     1,     kKeep, 9.0,   45,  "no",    Body::kGreenSkin},
    {83, "demon",         Kind::kPlain, 1200,  10,    5,     1.0,   0,   "",      Body::kFiveSlots, "", &kDemonSkin},
    {85, "giant",         Kind::kPlain, 45,    1,     kKeep, 2.0,   230, "",      Body::kCommonSkin},
    {87, "kobold",        Kind::kPlain, 9,     1,     kKeep, 8.0,   50,  "no",    Body::kGreenSkin},
    {88, "lemming",       Kind::kPlain, 3,     kKeep, kKeep, 20.0,  40,  "green", Body::kFixed, "white fur"},
    {90, "hobgoblin",     Kind::kPlain, 12,    1,     1,     7.0,   52,  "no",    Body::kGreenSkin},
    {91, "dragon ogre",   Kind::kPlain, 1500,  2,     kKeep, kKeepFertility, 100, "", Body::kFiveSlots, "", &kDragonOgreScales},
    {92, "river troll",   Kind::kPlain, 30,    2,     1,     kKeepFertility, 80,  "", Body::kFiveSlots, "", &kRiverTrollSkin},
    {93, "fire spirit",   Kind::kPlain, 120,   4,     1,     kKeepFertility, 70,  "no", Body::kFlames},
    {94, "water spirit",  Kind::kPlain, 120,   1,     2,     kKeepFertility, 70,  "no", Body::kFixed, "a watery skin"},
    {95, "earth spirit",  Kind::kPlain, 120,   -2,    -1,    kKeepFertility, 70,  "no", Body::kFiveSlots, "", &kEarthSpiritSkin},
    {96, "air spirit",    Kind::kPlain, 120,   1,     kKeep, kKeepFertility, 70,  "no", Body::kFixed, "a vaporous skin"},
    {97, "titan",         Kind::kPlain, 650,   -2,    kKeep, kKeepFertility, 500, "", Body::kCommonSkin},
    {98, "cyclops",       Kind::kPlain, 72,    1,     1,     kKeepFertility, 220, "", Body::kCommonSkin},
    {100, "snotling",     Kind::kPlain, 6,     2,     kKeep, 16.0,  33,  "no",    Body::kGreenSkin},
    {101, "centaur",      Kind::kPlain, 24,    1,     kKeep, 5.0,   96,  "",      Body::kCentaur},
    {102, "",             Kind::kHybrid, kKeep, kKeep, kKeep, kKeepFertility, 0, "", Body::kCommonSkin},
});
// clang-format on

// ---- Furry species and their fur

// Fur shades of the species that draw their colours.
inline constexpr auto kFoxFirst = MakeTable<ShadeRow, 22>({
    {1, "white", 1.06}, {5, "yellow"}, {13, "orange"}, {17, "red"}, {19, "brown"}, {20, "black"}, {21, "blue", 0.75},
});
inline constexpr auto kFoxSecond = MakeTable<ShadeRow, 20>({{16, "white"}, {18, "creme", 1.04}, {19, "light-blue", 0.91}});
inline constexpr auto kCatFur = MakeTable<ShadeRow, 26>({
    {5, "brown"}, {9, "black"}, {14, "white"}, {18, "light-gray"}, {22, "dark-gray"}, {23, "dark-blue"}, {25, "yellow"},
});
inline constexpr auto kDogFur =
    MakeTable<ShadeRow, 32>({{15, "brown"}, {19, "gray"}, {24, "black"}, {26, "white"}, {31, "dark-brown"}});
inline constexpr auto kRaccoonFur = MakeTable<ShadeRow, 20>({{4, "creme"}, {17, "white"}, {19, "blue"}});
inline constexpr auto kLionFur = MakeTable<ShadeRow, 12>({{3, "yellow"}, {9, "brown"}, {11, "orange"}});
inline constexpr auto kWolfFur = MakeTable<ShadeRow, 20>({
    {5, "gray"}, {8, "brown"}, {10, "black"}, {12, "white"}, {16, "light-brown"}, {19, "dark-gray"},
});
inline constexpr auto kWeaselFirst = MakeTable<ShadeRow, 5>({{1, "yellow"}, {4, "brown"}});
inline constexpr auto kWeaselSecond = MakeTable<ShadeRow, 50>({{0, "light-yellow"}, {48, "white"}, {49, "light-brown"}});
inline constexpr auto kBearFur = MakeTable<ShadeRow, 15>({{4, "brown"}, {7, "white"}, {12, "black"}, {14, "dark-brown"}});
inline constexpr auto kHorseFur = MakeTable<ShadeRow, 20>({
    {3, "white"}, {5, "light-gray"}, {8, "gray"}, {12, "dark-gray"}, {15, "black"}, {18, "brown"}, {19, "yellow"},
});
inline constexpr auto kBoarFur = MakeTable<ShadeRow, 12>({{6, "brown"}, {8, "black"}, {11, "gray"}});
inline constexpr auto kRabbitFur =
    MakeTable<ShadeRow, 16>({{4, "black/white"}, {8, "white"}, {11, "black"}, {15, "gray"}});
inline constexpr auto kLinsangFur = MakeTable<ShadeRow, 10>({{4, "gray"}, {8, "light brown"}, {9, "white"}});

// Entry format, one row per species, by the species code (Random(134)):
//   upTo      the last code of the species
//   word      its words after "furry "
//   fur       fixed fur words, written first
//   first     the shades of a drawn colour after them (no rows: none)
//   second    the shades of a second drawn colour, after a "/"
//   feathers  a bird: its covering is feathers, not fur
struct SpeciesRow {
  int upTo;
  std::string_view word;
  std::string_view fur;
  TableView<ShadeRow> first = {};
  TableView<ShadeRow> second = {};
  bool feathers = false;
};

// clang-format off
inline constexpr auto kSpecies = MakeTable<SpeciesRow, 134>({
    {16, "fox", "", kFoxFirst, kFoxSecond},
    {30, "cat", "", kCatFur},
    {38, "dog", "", kDogFur},
    {42, "skunk", "black/white"},
    {48, "raccoon", "gray/", kRaccoonFur},
    {55, "lion", "", kLionFur},
    {64, "wolf", "", kWolfFur},
    {68, "weasel", "", kWeaselFirst, kWeaselSecond},
    {71, "ferret", "", kWeaselFirst, kWeaselSecond},
    {75, "mink", "white"},
    {80, "bear", "", kBearFur},
    {82, "horse", "", kHorseFur},
    {83, "mule", "gray"},
    {85, "falcon", "gray", {}, {}, true},
    {87, "boar", "", kBoarFur},
    {90, "rabbit", "", kRabbitFur},
    {92, "badger", "black/white"},
    {95, "hare", "brown"},
    {98, "panther", "black"},
    {100, "cheetah", "orange"},
    {102, "bat", "black"},
    // "marter": the story's own spelling, kept.
    {106, "marter", "gray"},
    {110, "eagle", "brown", {}, {}, true},
    {114, "spotted skunk", "black/white"},
    {117, "hyena", "brown"},
    {120, "tiger", "orange"},
    {124, "mouse", "gray"},
    {128, "rat", "gray"},
    {130, "otter", "brown"},
    {131, "unicorn", "white"},
    {132, "linsang", "", kLinsangFur},
    {133, "anubis", "black"},
});
// clang-format on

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

// ---- Codes that rules elsewhere single out

namespace detail {
constexpr auto kIsRace = [](std::string_view text) {
  return [text](const RaceRow& row) { return row.text == text; };
};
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
