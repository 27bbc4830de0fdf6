/*
 * Puts a whole story together: the banner, then the chapters in a fixed order, all working on the
 * shared character record and one random sequence. TellStoryForTick clears the record, seeds the
 * generator and runs TellStory; the generator and the in-memory variant both go through it, so a
 * tick gives the same text either way.
 */
#include "driver/run.h"

#include <array>
#include <cstddef>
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

namespace {

// The banner is the same in every run, so it is put together while
// compiling; the version reads as WriteReal(version, 2, 2) writes it, which
// a test checks.
constexpr std::string_view kBannerParts[] = {kTitle, "\r\n", kTagline, "\r\nVersion: ", kVersion, "\r\n\r\n"};

// Worked out separately because the array type needs its length before BannerChars can fill it.
consteval std::size_t BannerSize() {
  std::size_t size = 0;
  for (const std::string_view part : kBannerParts) size += part.size();
  return size;
}

consteval std::array<char, BannerSize()> BannerChars() {
  std::array<char, BannerSize()> chars{};
  std::size_t at = 0;
  for (const std::string_view part : kBannerParts) {
    for (const char c : part) chars[at++] = c;
  }
  return chars;
}

constexpr std::array<char, BannerSize()> kBanner = BannerChars();

}  // namespace

// The array holds no closing zero, so callers must go by the view's size. Its storage is static
// and the view stays valid.
std::string_view BannerText() { return {kBanner.data(), kBanner.size()}; }

void WriteBanner() { WritePhrase(BannerText()); }

// Needs a seeded generator, since it ends with a draw. Adding a draw before that one, or moving
// it, would change the story of a given tick.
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
    // The extra line end leaves an empty line, which CheckFrame counts as the end of a paragraph;
    // there are four such calls for its four paragraphs.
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
  // The view is good until this thread's next write or capture; copy it to keep it longer.
  return CaptureOutput([tick] { TellStoryForTick(tick); });
}

// The lab's story of the same tick, by construction.
int RunGenerator() {
  TellStoryForTick(TickCount());
  FlushOutput();
  return 0;
}

}  // namespace backstory
