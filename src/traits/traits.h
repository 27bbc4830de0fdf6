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
// A height as the story and the card write it: the feet and a ' from a
// foot up, then the inches left and '' (5'6'', 11''). `w` writes as a
// teller does (WriteInt, WriteChar, WritePhrase).
template <class Writer>
void WriteFeetAndInches(Writer& w, int inches) {
  if (inches >= 12) {
    w.WriteInt(inches / 12);
    w.WriteChar('\'');
  }
  w.WriteInt(inches % 12);
  w.WritePhrase("''");
}
void TellLooks(Teller& t);
void LooksPhrase(Teller& t, int32_t looks);

}  // namespace backstory
