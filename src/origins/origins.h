// Origins: who the character is born as, and into which family.
#pragma once

#include <cstdint>
#include <string_view>

#include "origins/races.h"

namespace backstory {

// Mother's professions that decide who raised the child.
inline constexpr int kProstitute = 35;
inline constexpr int kFirstHousewife = 59;

enum class RaceRoll {
  kBirth,         // the character's own race: recorded in the record
  kWord,          // somebody else's race: written only, may be a hybrid
  kWordNoHybrid,  // as kWord, never a hybrid
};

// Rolls a race and writes its name; only the birth roll changes the record.
void ChooseRace(RaceRoll roll = RaceRoll::kWord);
// A slayer's trade: " ", a race named as a word, "-slayer".
void WriteSlayer();
// The dragon colour word of a colour code, 0 to 50.
std::string_view DragonColourWord(int code);

// Race attributes from the current `race`; a race without a value keeps the
// field as it is. SetRaceAge always copies `age` into `adultAge`.
void SetRaceAge();
void SetRaceChaos();
void SetRaceEvil();
void SetRaceFertility();

// Height and weight from `race` and `sex`.
void RollHeight();
void RollWeight();
// The base weight in pounds for a height in inches.
int16_t IdealWeight(int16_t heightInches);

// The birth sentence and the state of the world.
void TellBirth();
void DescribeWorld();

// The parents' sentence (no line end) and its words.
void TellParents();
void DescribeStanding();
void ParentsWord();

// The parents' line, then the place among the brothers and sisters.
void TellBirthOrder();
void TellSiblings();

// One child of a family: a boy with odds 513 in 1001, counted in `boys`, else
// a girl. Returns how many more children the family then plans (0 to 5).
int DrawChild(int16_t& boys, int16_t& girls);

}  // namespace backstory
