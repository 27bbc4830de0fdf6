// Traits and appearance: alignment, weapons, colours, stature and looks.
#pragma once

#include <cstdint>

namespace backstory {

void TellAlignment();
void TellWeaponPreference();

// Colour palettes; each writes its colour at the current position.
void EyeColour();
void HairColour();
void SkinColour();       // "a " + colour + " skin"
void GreenskinColour();  // "a " + colour + " skin"

void TellAppearance();
void DescribeHair();
void DescribeBody();
void DescribeFur();

void TellStature();
void TellLooks();
void LooksPhrase(int32_t looks);

}  // namespace backstory
