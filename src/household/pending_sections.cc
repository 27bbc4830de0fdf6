/*
 * Defines the sections' tellers without parameters and with empty bodies: calling one changes
 * nothing.
 */
namespace backstory {
void TellChildhood() {}
void TellYouth() {}
void TellCareerChoice() {}
void TellCareerOutcome() {}
void TellPresentAge() {}
void TellAlignment() {}
void TellWeaponPreference() {}
void TellAppearance() {}
void TellMarriage() {}
void TellWealth() {}
}  // namespace backstory
