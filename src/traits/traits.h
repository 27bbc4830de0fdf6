// Traits and appearance: alignment, weapons, colours, stature and looks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/teller.h"

namespace backstory {

void TellAlignment(Teller& t);
// The alignments and the weapons, as a person chooses by.
std::vector<std::string_view> AlignmentWords();
std::vector<std::string_view> WeaponWords();
void TellWeaponPreference(Teller& t);

// Colour palettes; each writes its colour at the current position.
void EyeColour(Teller& t);
void HairColour(Teller& t);
void SkinColour(Teller& t);       // "a " + colour + " skin"
void GreenskinColour(Teller& t);  // "a " + colour + " skin"

void TellAppearance(Teller& t);
void DescribeHair(Teller& t);
void DescribeBody(Teller& t);
void DescribeFur(Teller& t);

void TellStature(Teller& t);
void TellLooks(Teller& t);
void LooksPhrase(Teller& t, int32_t looks);

}  // namespace backstory
