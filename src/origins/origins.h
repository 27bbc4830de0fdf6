// Origins: who the character is born as, and into which family.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/teller.h"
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

// The race of the birth sentence as a person chooses by, and every such race.
std::string_view BirthRaceWord(const Character& c);
std::vector<std::string_view> RaceWords();
// The furry species: a furry's, or a hybrid's last furry half's.
std::vector<std::string_view> SpeciesWords();
// The sexes and the states of the world.
std::vector<std::string_view> SexWords();
std::vector<std::string_view> WorldWords();
// The words of the parents: how the world sees them, and their trades.
std::vector<std::string_view> FatherStandingWords();
std::vector<std::string_view> MotherStandingWords();
std::vector<std::string_view> FatherTradeWords();
std::vector<std::string_view> MotherTradeWords();
// The words of a mother's standing that can stand beside each of her
// trades: the drawn ones, or the one that comes with the trade.
struct StandingsOfTrade {
  std::string_view trade;
  std::vector<std::string_view> standings;
};
std::vector<StandingsOfTrade> MotherStandingsByTrade();

// Rolls a race and writes its name; only the birth roll changes the record.
void ChooseRace(Teller& t, RaceRoll roll = RaceRoll::kWord);
// A slayer's trade: " ", a race named as a word, "-slayer".
void WriteSlayer(Teller& t);
// The dragon colour word of a colour code, 0 to 50.
Words DragonColourWord(int code);

// Race attributes from the current `race`; a race without a value keeps the
// field as it is. SetRaceAge always copies `age` into `adultAge`.
void SetRaceAge(Teller& t);
void SetRaceChaos(Teller& t);
void SetRaceEvil(Teller& t);
void SetRaceFertility(Teller& t);

// The least age a race starts at, which is also its age of adulthood: no
// character is younger (a hybrid starts at the mean of two such ages).
int16_t LeastStartingAge();

// Height and weight from `race` and `sex`.
void RollHeight(Teller& t);
void RollWeight(Teller& t);
// The base weight in pounds for a height in inches.
int16_t IdealWeight(int16_t heightInches);
// Fire and air weigh nothing; water and earth spirits keep their weight.
bool WeighsNothing(int16_t race);

// The birth sentence and the state of the world.
void TellBirth(Teller& t);
void DescribeWorld(Teller& t);

// The parents' sentence (no line end) and its words.
void TellParents(Teller& t);
// Draws and writes how the world sees a parent; returns the words.
Words DescribeStanding(Teller& t);
void ParentsWord(Teller& t);

// The parents' line, then the place among the brothers and sisters.
void TellBirthOrder(Teller& t);
void TellSiblings(Teller& t);

// One child of a family: a boy with odds 513 in 1001, counted in `boys`, else
// a girl. Returns how many more children the family then plans (0 to 5).
int DrawChild(Teller& t, int16_t& boys, int16_t& girls);

}  // namespace backstory
