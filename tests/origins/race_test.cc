#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(BirthRoll, HumanAndLemmingHybridAveragesTheAgeAndKeepsTheSecondAsAdultAge) {
  ResetRecord();
  ScriptedDraws draws{{103, 102}, {102, 0}, {102, 88}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kBirth); }), "human/lemming hybrid");
  EXPECT_EQ(character.age, 10);  // (18 + 3) / 2 = 10.5, halves to even
  EXPECT_EQ(character.adultAge, 3);
  EXPECT_EQ(character.race, 88);
  EXPECT_EQ(character.fertility, 26.0);
  EXPECT_EQ(character.standing, 50.0);
  EXPECT_EQ(character.isHybrid, 1);
  EXPECT_EQ(character.hybridRoll, 1);
}

// A second component without a value repeats the first component's.
TEST(BirthRoll, HumanSecondComponentDoublesTheFirstsTendencies) {
  ResetRecord();
  ScriptedDraws draws{{103, 102}, {102, 26}, {102, 16}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kBirth); }), "orc/human hybrid");
  EXPECT_EQ(character.age, 12);
  EXPECT_EQ(character.adultAge, 12);
  EXPECT_EQ(character.chaosTendency, 2);
  EXPECT_EQ(character.evilTendency, 2);
  EXPECT_EQ(character.fertility, 14.0);
}

TEST(BirthRoll, TwoFurriesWriteThePrefixOnce) {
  ResetRecord();
  ScriptedDraws draws{{103, 102}, {102, 32}, {134, 0}, {102, 35}, {134, 17}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kBirth); }), "furry fox/cat hybrid");
  EXPECT_EQ(character.species, 17);
  EXPECT_EQ(character.furryShown, 1);
  EXPECT_EQ(character.age, 15);
}

TEST(BirthRoll, OnlySecondComponentFurryWritesThePrefixAfterTheSlash) {
  ResetRecord();
  ScriptedDraws draws{{103, 102}, {102, 0}, {102, 34}, {134, 131}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kBirth); }), "human/furry unicorn hybrid");
}

TEST(BirthRoll, ADragonComponentTakesAwayWeapons) {
  ResetRecord();
  ScriptedDraws draws{{103, 102}, {102, 63}, {51, 31}, {102, 17}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kBirth); }), "grey dragon/elf hybrid");
  EXPECT_EQ(character.canWield, 0);
  EXPECT_EQ(character.dragonColour, 31);
  EXPECT_EQ(character.age, 465);
  EXPECT_EQ(character.adultAge, 270);
  EXPECT_EQ(character.chaosTendency, 2);
  EXPECT_EQ(character.evilTendency, -1);
  EXPECT_EQ(character.race, 17);
}

TEST(BirthRoll, PlainRaceRecordsTheCodeOnly) {
  ResetRecord();
  ScriptedDraws draws{{103, 63}, {51, 50}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kBirth); }), "ruby dragon");
  EXPECT_EQ(character.race, 63);
  EXPECT_EQ(character.canWield, 0);
  EXPECT_EQ(character.isHybrid, 0);
  EXPECT_EQ(character.age, 18);  // the attribute steps belong to the birth sentence
}

// A word roll makes the birth roll's draws and writes its words, and leaves
// every field of the record as it was, also the furry flag of the birth.
TEST(WordRoll, NamesAHybridAndChangesNothing) {
  ResetRecord();
  character.furryShown = 1;
  character.race = 5;
  const Character before = character;
  ScriptedDraws draws{{103, 102}, {102, 63}, {51, 0}, {102, 32}, {134, 110}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWord); }), "red dragon/furry eagle hybrid");
  EXPECT_EQ(character, before);
}

TEST(WordRoll, EveryRollStartsItsFurryPrefixAfresh) {
  ResetRecord();
  ScriptedDraws draws{{103, 33}, {134, 39}, {103, 33}, {134, 133}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWord); }), "furry skunk");
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWord); }), "furry anubis");
}

TEST(WordRoll, WithoutHybridsDrawsFromTheFirst102Codes) {
  ResetRecord();
  ScriptedDraws draws{{102, 101}, {102, 0}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWordNoHybrid); }), "centaur");
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWordNoHybrid); }), "human");
}

// The range edges of the catalogue name the races around them.
TEST(RaceCatalogue, RangeEdgesWriteTheirRaces) {
  struct Case { int code; const char* text; };
  for (const Case c : {Case{16, "human"}, {17, "elf"}, {31, "imp"}, {36, "gnoll"}, {62, "drakeling"},
                       {64, "dark dwarf"}, {88, "lemming"}, {96, "air spirit"}, {100, "snotling"}}) {
    ResetRecord();
    ScriptedDraws draws{{103, c.code}};
    EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWord); }), c.text) << c.code;
  }
}

TEST(RaceCatalogue, DragonColoursAndSpeciesAtTheirEdges) {
  EXPECT_EQ(DragonColourWord(0), "red");
  EXPECT_EQ(DragonColourWord(31), "grey");
  EXPECT_EQ(DragonColourWord(32), "grey");
  EXPECT_EQ(DragonColourWord(33), "yellow");
  EXPECT_EQ(DragonColourWord(50), "ruby");
  ResetRecord();
  ScriptedDraws draws{{103, 32}, {134, 16}, {103, 32}, {134, 17}, {103, 32}, {134, 132}};
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWord); }), "furry fox");
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWord); }), "furry cat");
  EXPECT_EQ(Capture([] { ChooseRace(RaceRoll::kWord); }), "furry linsang");
}

}  // namespace
}  // namespace backstory
