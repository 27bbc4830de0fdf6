#include "driver/run.h"

#include <string>

#include "core/character.h"
#include "core/notes.h"
#include "core/random.h"
#include "core/version.h"
#include "core/writer.h"
#include "household/household.h"
#include "origins/origins.h"
#include "story/story.h"
#include "traits/traits.h"

namespace backstory {

// The banner is the same in every run: its lines are put together once, the
// version written as WriteReal writes it with width 2 and 2 decimals.
std::string_view BannerText() {
  static const std::string text = std::string(kTitle) + "\r\n" + std::string(kTagline) + "\r\nVersion: " +
                                  FormatReal(kVersionNumber, 2, 2) + "\r\n\r\n";
  return text;
}

void WriteBanner() { WritePhrase(BannerText()); }

void ResetCharacter() {
  Character& c = character;
  c.fatherPresent = 1;
  c.motherPresent = 1;
  c.age = 18;
  c.careerYears = 0;
  c.chaosTendency = 0;
  c.evilTendency = 0;
  c.fertility = 0.0;
  c.brotherCount = 0;
  c.sisterCount = 0;
  c.hybridRoll = 0;
  c.fatherJob = 0;
  c.furryShown = 0;
  c.isHybrid = 0;
  c.species = 0;
  c.dragonColour = 0;
  c.standing = 100.0;
  c.sonCount = 0;
  c.daughterCount = 0;
  c.canWield = 1;
  c.sistersLost = 0;
  c.brothersLost = 0;
  // The run's first draw.
  c.looks = Random(150);
}

void TellStory() {
  for (character.runIndex = 1; character.runIndex <= 1; ++character.runIndex) {
    ResetCharacter();
    TellBirth();
    TellBirthOrder();
    TellChildhood();
    TellYouth();
    TellCareerChoice();
    TellCareerOutcome();
    TellPresentAge();
    EndLine();
    NoteParagraph();
    TellAlignment();
    if (character.canWield == 1) TellWeaponPreference();
    TellAppearance();
    EndLine();
    NoteParagraph();
    TellMarriage();
    EndLine();
    NoteParagraph();
    TellWealth();
    EndLine();
    NoteParagraph();
  }
}

void TellStoryForTick(uint32_t tick) {
  character = Character{};
  WriteBanner();
  SeedRandomWith(tick);
  TellStory();
}

std::string_view TellStoryToMemory(uint32_t tick) {
  return CaptureOutput([tick] { TellStoryForTick(tick); });
}

// The lab's story of the same tick, by construction.
int RunGenerator() {
  TellStoryForTick(TickCount());
  FlushOutput();
  return 0;
}

}  // namespace backstory
