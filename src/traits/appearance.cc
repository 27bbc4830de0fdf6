// The coloration sentence: eyes, hair and the body's covering, by race.
#include <span>
#include <string_view>

#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// A colour drawn from a race's or animal's own table.
struct ShadeRow {
  int upTo;
  std::string_view colour;
  double looksFactor = 1.0;
};

void WriteShade(Teller& t, TableView<ShadeRow> shades) {
  const ShadeRow& row = Draw(t, shades);
  t.WritePhrase(row.colour);
  t.record.looks = t.record.looks * row.looksFactor;
}

// Five slots by Random(20): 0-1, 2-5, 6-13, 14-16 and 17-19.
struct SlotRow {
  int upTo;
  int slot;
};
constexpr auto kSlots = MakeTable<SlotRow, 20>({{1, 0}, {5, 1}, {13, 2}, {16, 3}, {19, 4}});

enum class After { kText, kDemon, kDragonOgre };

struct FiveSlots {
  std::string_view before;
  std::string_view colours[5];
  std::string_view after;
  After ending = After::kText;
  double factors[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
};

constexpr FiveSlots kTroll{"a ", {"white", "light-gray", "gray", "dark-gray", "black"}, " skin",
                           After::kText, {0.975, 1.0, 1.0, 1.0, 1.0}};
constexpr FiveSlots kImpSkin{"a ", {"brown", "red", "black", "green", "yellow"}, " skin"};
constexpr FiveSlots kGnoll{"", {"white", "yellow", "brown", "gray", "dark-gray"}, " fur"};
constexpr FiveSlots kWoodElf{"a ", {"brown", "faint gray", "white", "light-brown", "hazel"}, " skin"};
// The stone troll's white, unlike the troll's, leaves looks alone.
constexpr FiveSlots kStoneTroll{"a ", {"white", "light-gray", "gray", "dark-gray", "black"}, " skin"};
constexpr FiveSlots kDarkElf{"a ", {"light-brown", "black", "white", "black", "brown"}, " skin"};
constexpr FiveSlots kDarkOrc{"a ", {"light-gray", "black", "dark-green", "black", "dark-gray"}, " skin"};
constexpr FiveSlots kLizardman{"", {"white", "red", "green", "blue", "orange"}, " scales"};
constexpr FiveSlots kHighElf{"a ", {"light-brown", "golden", "white", "bronze", "red-bronze"}, " skin"};
constexpr FiveSlots kRatling{"", {"white", "gray", "brown", "dark-brown", "black"}, " fur"};
constexpr FiveSlots kMinotaur{"", {"dark-gray", "black", "dark-brown", "brown", "gray"}, " fur"};
constexpr FiveSlots kDrakeling{"", {"dark-gray", "gray", "green", "dark-green", "black"}, " scales"};
constexpr FiveSlots kDemonSkin{"a ", {"purple", "blue", "red", "green", "white"}, "", After::kDemon};
constexpr FiveSlots kDragonOgre{"", {"black", "green", "red", "white", "blue"}, " scales and ",
                                After::kDragonOgre};
constexpr FiveSlots kRiverTroll{"a ", {"dark-gray", "gray", "green", "dark-green", "blue"}, " skin"};
constexpr FiveSlots kEarthSpirit{"a ", {"yellow", "gray", "brown", "dark-brown", "black"}, " skin"};

constexpr auto kElfShades = MakeTable<ShadeRow, 20>({
    {1, "golden", 1.05}, {5, "light-gray"}, {14, "white"}, {18, "light-brown"}, {19, "brown", 0.95},
});
constexpr auto kFlameShades = MakeTable<ShadeRow, 20>({
    {1, "yellow", 1.1}, {5, "bright orange"}, {14, "red"}, {17, "bright red"}, {19, "light-blue", 1.25},
});
constexpr auto kCentaurFur = MakeTable<ShadeRow, 12>({
    {1, "black"}, {4, "red-brown"}, {8, "brown"}, {10, "white"}, {11, "gray"},
});

enum class Body {
  kCommonSkin, kElfSkin, kGreenSkin, kFiveSlots, kFur, kFixed, kScales, kFlames, kCentaur,
};

// Hair and body covering by appearanceRace; an empty hair word means the
// hair palette.
struct LookRow {
  int upTo;
  std::string_view hair;
  Body body;
  std::string_view fixedBody = "";
  const FiveSlots* slots = nullptr;
};

constexpr auto kLooks = MakeTable<LookRow, 102>({
    {16, "", Body::kCommonSkin},                     // human
    {20, "", Body::kElfSkin},                        // elf
    {25, "", Body::kCommonSkin},                     // dwarf
    {28, "no", Body::kGreenSkin},                    // orc
    {30, "", Body::kFiveSlots, "", &kTroll},         // troll
    {31, "", Body::kFiveSlots, "", &kImpSkin},       // imp
    {35, "", Body::kFur},                            // furry
    {37, "", Body::kFiveSlots, "", &kGnoll},         // gnoll
    {40, "", Body::kFiveSlots, "", &kWoodElf},       // wood elf
    {42, "", Body::kFiveSlots, "", &kStoneTroll},    // stone troll
    {45, "", Body::kFiveSlots, "", &kDarkElf},       // dark elf
    {48, "no", Body::kFiveSlots, "", &kDarkOrc},     // dark orc
    {50, "white", Body::kFixed, "black skin"},       // drow
    {54, "no", Body::kFiveSlots, "", &kLizardman},   // lizardman
    {55, "no", Body::kFixed, "black skin"},          // darlok
    {56, "", Body::kFiveSlots, "", &kHighElf},       // high elf
    {59, "", Body::kFiveSlots, "", &kRatling},       // ratling
    {60, "", Body::kFiveSlots, "", &kMinotaur},      // minotaur
    {62, "no", Body::kFiveSlots, "", &kDrakeling},   // drakeling
    {63, "no", Body::kScales},                       // dragon
    {65, "", Body::kCommonSkin},                     // dark dwarf
    {69, "", Body::kCommonSkin},                     // hobbit
    {70, "white", Body::kFixed, "a black skin"},     // drider
    {73, "", Body::kCommonSkin},                     // gnome
    {75, "", Body::kFixed, "a white skin"},          // faerie
    {78, "", Body::kCommonSkin},                     // ogre
    {82, "no", Body::kGreenSkin},                    // goblin
    {83, "", Body::kFiveSlots, "", &kDemonSkin},     // demon
    {85, "", Body::kCommonSkin},                     // giant
    {87, "no", Body::kGreenSkin},                    // kobold
    {88, "green", Body::kFixed, "white fur"},        // lemming
    {90, "no", Body::kGreenSkin},                    // hobgoblin
    {91, "", Body::kFiveSlots, "", &kDragonOgre},    // dragon ogre
    {92, "", Body::kFiveSlots, "", &kRiverTroll},    // river troll
    {93, "no", Body::kFlames},                       // fire spirit
    {94, "no", Body::kFixed, "a watery skin"},       // water spirit
    {95, "no", Body::kFiveSlots, "", &kEarthSpirit}, // earth spirit
    {96, "no", Body::kFixed, "a vaporous skin"},     // air spirit
    {98, "", Body::kCommonSkin},                     // titan, cyclops
    {100, "no", Body::kGreenSkin},                   // snotling
    {101, "", Body::kCentaur},                       // centaur
});

// Fur by animal species: a fixed text, then up to two drawn colours joined
// by "/".
constexpr auto kFoxFirst = MakeTable<ShadeRow, 22>({
    {1, "white", 1.06}, {5, "yellow"}, {13, "orange"}, {17, "red"}, {19, "brown"}, {20, "black"},
    {21, "blue", 0.75},
});
constexpr auto kFoxSecond = MakeTable<ShadeRow, 20>({{16, "white"}, {18, "creme", 1.04}, {19, "light-blue", 0.91}});
constexpr auto kCatFur = MakeTable<ShadeRow, 26>({
    {5, "brown"}, {9, "black"}, {14, "white"}, {18, "light-gray"}, {22, "dark-gray"},
    {23, "dark-blue"}, {25, "yellow"},
});
constexpr auto kDogFur = MakeTable<ShadeRow, 32>({{15, "brown"}, {19, "gray"}, {24, "black"}, {26, "white"}, {31, "dark-brown"}});
constexpr auto kRaccoonFur = MakeTable<ShadeRow, 20>({{4, "creme"}, {17, "white"}, {19, "blue"}});
constexpr auto kLionFur = MakeTable<ShadeRow, 12>({{3, "yellow"}, {9, "brown"}, {11, "orange"}});
constexpr auto kWolfFur = MakeTable<ShadeRow, 20>({
    {5, "gray"}, {8, "brown"}, {10, "black"}, {12, "white"}, {16, "light-brown"}, {19, "dark-gray"},
});
constexpr auto kWeaselFirst = MakeTable<ShadeRow, 5>({{1, "yellow"}, {4, "brown"}});
constexpr auto kWeaselSecond = MakeTable<ShadeRow, 50>({{0, "light-yellow"}, {48, "white"}, {49, "light-brown"}});
constexpr auto kBearFur = MakeTable<ShadeRow, 15>({{4, "brown"}, {7, "white"}, {12, "black"}, {14, "dark-brown"}});
constexpr auto kHorseFur = MakeTable<ShadeRow, 20>({
    {3, "white"}, {5, "light-gray"}, {8, "gray"}, {12, "dark-gray"}, {15, "black"}, {18, "brown"},
    {19, "yellow"},
});
constexpr auto kBoarFur = MakeTable<ShadeRow, 12>({{6, "brown"}, {8, "black"}, {11, "gray"}});
constexpr auto kRabbitFur = MakeTable<ShadeRow, 16>({{4, "black/white"}, {8, "white"}, {11, "black"}, {15, "gray"}});
constexpr auto kLinsangFur = MakeTable<ShadeRow, 10>({{4, "gray"}, {8, "light brown"}, {9, "white"}});

struct FurRow {
  int upTo;
  std::string_view fixed;
  TableView<ShadeRow> first = {};   // no rows: no drawn colour
  TableView<ShadeRow> second = {};  // written after a "/"
};

constexpr auto kFurs = MakeTable<FurRow, 134>({
    {16, "", kFoxFirst, kFoxSecond},        // fox
    {30, "", kCatFur},                 // cat
    {38, "", kDogFur},                 // dog
    {42, "black/white"},             // skunk
    {48, "gray/", kRaccoonFur},        // raccoon
    {55, "", kLionFur},                // lion
    {64, "", kWolfFur},                // wolf
    {71, "", kWeaselFirst, kWeaselSecond},  // weasel, ferret
    {75, "white"},                   // mink
    {80, "", kBearFur},                // bear
    {82, "", kHorseFur},               // horse
    {85, "gray"},                    // mule, falcon
    {87, "", kBoarFur},                // boar
    {90, "", kRabbitFur},              // rabbit
    {92, "black/white"},             // badger
    {95, "brown"},                   // hare
    {98, "black"},                   // panther
    {100, "orange"},                 // cheetah
    {102, "black"},                  // bat
    {106, "gray"},                   // marter
    {110, "brown"},                  // eagle
    {114, "black/white"},            // spotted skunk
    {117, "brown"},                  // hyena
    {120, "orange"},                 // tiger
    {128, "gray"},                   // mouse, rat
    {130, "brown"},                  // otter
    {131, "white"},                  // unicorn
    {132, "", kLinsangFur},            // linsang
    {133, "black"},                  // anubis
});

// One row for each species, or for species of one fur; one for each race.
static_assert(FollowsRows(kFurs, kSpecies) && kFurs.width == kSpecies.width);
static_assert(FollowsRows(kLooks, kRaces) && kLooks.width == kHybrid);

bool HasFeathers(int species) {
  return (species >= kFalconFirst && species <= kFalconLast) ||
         (species >= kEagleFirst && species <= kEagleLast);
}

void DescribeFiveSlots(Teller& t, const FiveSlots& slots) {
  t.WritePhrase(slots.before);
  const int slot = Draw(t, kSlots).slot;
  t.WritePhrase(slots.colours[slot]);
  t.record.looks = t.record.looks * slots.factors[slot];
  t.WritePhrase(slots.after);
  switch (slots.ending) {
    case After::kText:
      break;
    case After::kDemon:
      t.WritePhrase(t.Random(2) == 0 ? " skin" : " scales");
      break;
    case After::kDragonOgre:
      SkinColour(t);
      break;
  }
}

}  // namespace

void DescribeFur(Teller& t) {
  const FurRow& fur = PickRow(kFurs, t.record.species);
  t.WritePhrase(fur.fixed);
  if (!fur.first.rows.empty()) WriteShade(t, fur.first);
  if (!fur.second.rows.empty()) {
    t.WriteChar('/');
    WriteShade(t, fur.second);
  }
  t.WritePhrase(HasFeathers(t.record.species) ? " feathers" : " fur");
}

void DescribeHair(Teller& t) {
  const LookRow& row = PickRow(kLooks, t.record.appearanceRace);
  if (row.hair.empty()) {
    HairColour(t);
  } else {
    t.WritePhrase(row.hair);
  }
}

void DescribeBody(Teller& t) {
  const LookRow& row = PickRow(kLooks, t.record.appearanceRace);
  switch (row.body) {
    case Body::kCommonSkin:
      SkinColour(t);
      break;
    case Body::kElfSkin:
      t.WritePhrase("a ");
      WriteShade(t, kElfShades);
      t.WritePhrase(" skin");
      break;
    case Body::kGreenSkin:
      GreenskinColour(t);
      break;
    case Body::kFiveSlots:
      DescribeFiveSlots(t, *row.slots);
      break;
    case Body::kFur:
      DescribeFur(t);
      break;
    case Body::kFixed:
      t.WritePhrase(row.fixedBody);
      break;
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
  if (c.isHybrid == 1) c.race = static_cast<int16_t>(t.Random(99));
  DescribeHair(t);
  t.WritePhrase(" hair, and ");
  if (c.isHybrid == 1) {
    c.appearanceRace = static_cast<int16_t>(t.Random(99));
    c.species = static_cast<int16_t>(t.Random(132));
    c.dragonColour = static_cast<int16_t>(t.Random(kDragonColours.width));
  }
  DescribeBody(t);
  t.WriteChar('.');
  t.EndLine();
  TellStature(t);
  TellLooks(t);
}

}  // namespace backstory
