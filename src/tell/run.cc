/*
 * Puts a whole run together: banner, seed, reset and the sections in their fixed order. TellTick
 * zeroes the record, writes the banner, seeds the teller and hands over to TellSections, which
 * resets the record and then runs section after section on the same Teller. The Teller carries the
 * text, the record and the stopped state along, so the order of the calls is also the order of the
 * random draws: moving one changes what a seed tells.
 */
#include "tell/run.h"

#include <array>
#include <cstddef>

#include "core/version.h"
#include "household/household.h"
#include "life/life.h"
#include "origins/origins.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// The banner is the same in every run, so it is put together while
// compiling.
constexpr std::string_view kBannerParts[] = {kTitle, "\r\n", kTagline, "\r\nVersion: ", kBannerVersion, "\r\n\r\n"};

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

// The sections in turn, until a condition rules the character out.
template <auto... kSections>
bool TellInTurn(Teller& t) {
  // The fold over && short-circuits: once a section leaves the teller stopped, no later section
  // runs and the result is false.
  return ((kSections(t), !t.Stopped()) && ...);
}

void EndParagraph(Teller& t) {
  t.EndLine();
  t.NoteParagraph();
}

}  // namespace

std::string_view BannerText() { return {kBanner.data(), kBanner.size()}; }

void WriteBanner(Teller& t) { t.WritePhrase(BannerText()); }

std::string CheckRecord(const Character& c) {
  // Written as !(x >= 0.0) so that a NaN, which fails the comparison, is reported too; x < 0.0
  // would let it pass.
  if (!(c.standing >= 0.0)) return "standing is negative";
  if (!(c.looks >= 0.0)) return "looks is negative";
  if (c.race < 0 || c.race >= kHybrid) return "race is out of range";
  if (c.fatherPresent != 0 && c.fatherPresent != 1) return "fatherPresent is not 0 or 1";
  if (c.motherPresent != 0 && c.motherPresent != 1) return "motherPresent is not 0 or 1";
  if (c.adultAge < 3) return "adultAge is below 3";
  return {};
}

void ResetCharacter(Teller& t) {
  SetStartValues(t.record);
  // The run's first draw.
  t.record.looks = t.Random(150);
}

void TellSections(Teller& t) {
  ResetCharacter(t);
  if (!TellInTurn<TellBirth, TellBirthOrder, TellChildhood, TellYouth, TellCareerChoice, TellCareerOutcome,
                  TellPresentAge>(t)) {
    return;
  }
  EndParagraph(t);
  if (!TellInTurn<TellAlignment>(t)) return;
  if (t.record.canWield == 1) {
    if (!TellInTurn<TellWeaponPreference>(t)) return;
  } else {
    // The weapon line is left out: a condition on the weapon is decided here.
    t.Settle(Fact::kWeapon);
    // Settle can end the story just as a section can, so this is asked before the appearance makes
    // its draws.
    if (t.Stopped()) return;
  }
  if (!TellInTurn<TellAppearance>(t)) return;
  EndParagraph(t);
  if (!TellInTurn<TellMarriage>(t)) return;
  EndParagraph(t);
  TellWealth(t);
  EndParagraph(t);
  t.SettleUntold();
}

void TellTick(Teller& t, uint32_t tick) {
  t.record = Character{};
  WriteBanner(t);
  // Must come before TellSections, whose reset already draws the looks.
  t.Seed(tick);
  TellSections(t);
}

}  // namespace backstory
