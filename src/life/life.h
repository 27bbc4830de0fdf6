// The life story: from childhood to the present age.
#pragma once

#include <string_view>
#include <vector>

#include "core/teller.h"

namespace backstory {

void TellChildhood(Teller& t);
// The age of a childhood event: Random(age), written where it stands.
void WriteEventAge(Teller& t);
// Deaths in the family and brushes with death, told in childhood.
void TellParentLoss(Teller& t);
void TellSiblingLoss(Teller& t);
void TellDeathOne(Teller& t);
void TellDeathMany(Teller& t);
// A monster, right after the article "a" ("n imp" makes it "an imp").
void PickMonster(Teller& t);

void TellYouth(Teller& t);

void TellCareerChoice(Teller& t);
// Every trade the character can take up, as a person chooses by; and those
// of a man (sex 1) or a woman (sex 2).
std::vector<std::string_view> TradeWords();
std::vector<std::string_view> TradeWordsOf(int sex);
// "you decided to become a", the trade, "." and the line end.
void PickProfession(Teller& t);
void TellCareerOutcome(Teller& t);

void TellPresentAge(Teller& t);
void TellRecentEvent(Teller& t);

}  // namespace backstory
