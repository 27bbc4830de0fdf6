// The run: the banner, the seed, the reset, and every section in its fixed
// order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/teller.h"

namespace backstory {

// The banner's words, written by WriteBanner and expected by the checks.
inline constexpr std::string_view kTitle = "A background generator for RPG characters.";
inline constexpr std::string_view kTagline = "Every run tells the story of one new character.";
// The three lines and the empty line that WriteBanner writes.
std::string_view BannerText();

void WriteBanner(Teller& t);
// What must hold of the record after any story: what does not, or an empty
// text when all holds.
std::string CheckRecord(const Character& c);
void ResetCharacter(Teller& t);
// The story after the banner: the reset, every section, the empty lines
// between the paragraphs and the final one. A story the teller's listener
// ends stops at the end of the section that decided it.
void TellSections(Teller& t);
// Exactly what a run whose tick count is `tick` writes after what the
// teller holds: banner, seed, story, from a zeroed record, as a fresh
// process does.
void TellTick(Teller& t, uint32_t tick);

}  // namespace backstory
