// The life story: from childhood to the present age.
#pragma once

namespace backstory {

void TellChildhood();
// The age of a childhood event: Random(age), written where it stands.
void WriteEventAge();
// Deaths in the family and brushes with death, told in childhood.
void TellParentLoss();
void TellSiblingLoss();
void TellDeathOne();
void TellDeathMany();
// A monster, right after the article "a" ("n imp" makes it "an imp").
void PickMonster();

void TellYouth();

void TellCareerChoice();
// "you decided to become a", the trade, "." and the line end.
void PickProfession();
void TellCareerOutcome();

void TellPresentAge();
void TellRecentEvent();

}  // namespace backstory
