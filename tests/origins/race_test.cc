/*
 * Checks how races are rolled, named and recorded. ChooseRace draws a code from 103, where 102
 * means a hybrid made of two further draws from 102; a furry race or a dragon then draws its
 * species or colour at once, before the next component. A birth roll stores the result and blends
 * a hybrid's attributes, while a word roll only writes the name. The last tests try the edges of
 * the name tables.
 */
#include <gtest/gtest.h>

#include "origins/origins.h"
#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(BirthRoll, HumanAndLemmingHybridAveragesTheAgeAndKeepsTheSecondAsAdultAge) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{103, 102}, {102, 0}, {102, 88}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kBirth); }), "human/lemming hybrid");
  EXPECT_EQ(t.record.age, 10);  // (18 + 3) / 2 = 10.5, halves to even
  EXPECT_EQ(t.record.adultAge, 3);
  EXPECT_EQ(t.record.race, 88);
  // Fertilities are added, 6 + 20, where ages are averaged.
  EXPECT_EQ(t.record.fertility, 26.0);
  // Being a hybrid halves the standing of 100.0.
  EXPECT_EQ(t.record.standing, 50.0);
  EXPECT_EQ(t.record.isHybrid, 1);
  EXPECT_EQ(t.record.hybridRoll, 1);
}

// A second component without a value repeats the first component's.
TEST(BirthRoll, HumanSecondComponentDoublesTheFirstsTendencies) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{103, 102}, {102, 26}, {102, 16}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kBirth); }), "orc/human hybrid");
  // Human has no age entry, so the orc's 12 stays and is averaged with itself; counting the human
  // as 18 would give 15.
  EXPECT_EQ(t.record.age, 12);
  EXPECT_EQ(t.record.adultAge, 12);
  EXPECT_EQ(t.record.chaosTendency, 2);
  EXPECT_EQ(t.record.evilTendency, 2);
  // Human does have a fertility, so this is 8 + 6 and not twice the orc's 8.
  EXPECT_EQ(t.record.fertility, 14.0);
}

TEST(BirthRoll, TwoFurriesWriteThePrefixOnce) {
  ScriptedTeller t;
  ResetRecord(t);
  // Codes 32 and 35 are both furry, and each draws its species right away. The record keeps the
  // second one, 17.
  t.Script({{103, 102}, {102, 32}, {134, 0}, {102, 35}, {134, 17}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kBirth); }), "furry fox/cat hybrid");
  EXPECT_EQ(t.record.species, 17);
  EXPECT_EQ(t.record.furryShown, 1);
  EXPECT_EQ(t.record.age, 15);
}

TEST(BirthRoll, OnlySecondComponentFurryWritesThePrefixAfterTheSlash) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{103, 102}, {102, 0}, {102, 34}, {134, 131}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kBirth); }), "human/furry unicorn hybrid");
}

TEST(BirthRoll, ADragonComponentTakesAwayWeapons) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{103, 102}, {102, 63}, {51, 31}, {102, 17}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kBirth); }), "grey dragon/elf hybrid");
  // The elf as second component does not give the weapons back.
  EXPECT_EQ(t.record.canWield, 0);
  EXPECT_EQ(t.record.dragonColour, 31);
  // The dragon's 660 and the elf's 270 average to 465.
  EXPECT_EQ(t.record.age, 465);
  EXPECT_EQ(t.record.adultAge, 270);
  EXPECT_EQ(t.record.chaosTendency, 2);
  EXPECT_EQ(t.record.evilTendency, -1);
  EXPECT_EQ(t.record.race, 17);
}

TEST(BirthRoll, PlainRaceRecordsTheCodeOnly) {
  ScriptedTeller t;
  ResetRecord(t);
  t.Script({{103, 63}, {51, 50}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kBirth); }), "ruby dragon");
  EXPECT_EQ(t.record.race, 63);
  EXPECT_EQ(t.record.canWield, 0);
  EXPECT_EQ(t.record.isHybrid, 0);
  EXPECT_EQ(t.record.age, 18);  // the attribute steps belong to the birth sentence
}

// A word roll makes the birth roll's draws and writes its words, and leaves
// every field of the record as it was, also the furry flag of the birth.
TEST(WordRoll, NamesAHybridAndChangesNothing) {
  ScriptedTeller t;
  ResetRecord(t);
  // Were the word roll to go by this flag, it would take the prefix as already written and drop
  // it; the text below still has it.
  t.record.furryShown = 1;
  t.record.race = 5;
  const Character before = t.record;
  t.Script({{103, 102}, {102, 63}, {51, 0}, {102, 32}, {134, 110}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWord); }), "red dragon/furry eagle hybrid");
  // Compares whole records. A birth roll with these draws would have changed the race, the
  // standing, canWield and more.
  EXPECT_EQ(t.record, before);
}

TEST(WordRoll, EveryRollStartsItsFurryPrefixAfresh) {
  ScriptedTeller t;
  ResetRecord(t);
  // One script feeds both rolls in turn; 133 is the last species in the range.
  t.Script({{103, 33}, {134, 39}, {103, 33}, {134, 133}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWord); }), "furry skunk");
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWord); }), "furry anubis");
}

TEST(WordRoll, WithoutHybridsDrawsFromTheFirst102Codes) {
  ScriptedTeller t;
  ResetRecord(t);
  // With a range of 102 the hybrid code 102 cannot come up, and 101 is the highest code.
  t.Script({{102, 101}, {102, 0}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWordNoHybrid); }), "centaur");
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWordNoHybrid); }), "human");
}

// The range edges of the catalogue name the races around them.
TEST(RaceCatalogue, RangeEdgesWriteTheirRaces) {
  ScriptedTeller t;
  struct Case {
    int code;
    const char* text;
  };
  // clang-format off
  for (const Case c : {Case{16, "human"}, {17, "elf"}, {31, "imp"}, {36, "gnoll"}, {62, "drakeling"},
                       {64, "dark dwarf"}, {88, "lemming"}, {96, "air spirit"}, {100, "snotling"}}) {
    ResetRecord(t);
    // clang-format on
    t.Script({{103, c.code}});
    // These races need no second draw, unlike the furry ones and the dragons in the next test.
    EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWord); }), c.text) << c.code;
  }
}

TEST(RaceCatalogue, DragonColoursAndSpeciesAtTheirEdges) {
  ScriptedTeller t;
  EXPECT_EQ(DragonColourWord(0), "red");
  // 31 and 32 share grey, and 33 begins yellow.
  EXPECT_EQ(DragonColourWord(31), "grey");
  EXPECT_EQ(DragonColourWord(32), "grey");
  EXPECT_EQ(DragonColourWord(33), "yellow");
  EXPECT_EQ(DragonColourWord(50), "ruby");
  ResetRecord(t);
  // 16 and 17 lie on either side of the change from fox to cat.
  t.Script({{103, 32}, {134, 16}, {103, 32}, {134, 17}, {103, 32}, {134, 132}});
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWord); }), "furry fox");
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWord); }), "furry cat");
  EXPECT_EQ(Capture(t, [&] { ChooseRace(t, RaceRoll::kWord); }), "furry linsang");
}

}  // namespace
}  // namespace backstory
