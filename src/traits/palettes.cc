// The shared colour palettes of eyes, hair and skin.
#include <string_view>

#include "core/table.h"
#include "core/teller.h"
#include "traits/traits.h"

namespace backstory {
namespace {

struct ColourRow {
  int upTo;
  std::string_view colour;
  double looksFactor = 1.0;
  double womanFactor = 1.0;  // a further factor for a woman
};

// By three dice plus 3: 3 to 18, so the first row takes 0 to 3.
constexpr auto kEyes = MakeTable<ColourRow, 19>({
    {3, "purple", 1.1},     {4, "black", 1.075},  {5, "ice-blue", 1.05},
    {6, "gray", 1.025},     {8, "blue"},          {11, "brown"},
    {12, "hazel", 1.025},   {13, "green", 1.05},  {14, "dark blue", 1.075},
    {17, "dark green", 1.1}, {18, "golden", 1.125},
});

// "no" makes the sentence say the character has no hair.
constexpr auto kHair = MakeTable<ColourRow, 19>({
    {3, "blue-black", 1.16},    {5, "black", 1.08},        {6, "blond", 1.04, 1.1},
    {7, "no", 1.0, 0.9},        {8, "red-brown", 1.02},    {9, "light-brown", 1.01},
    {11, "brown"},              {13, "dark-brown", 1.01},  {14, "gray", 1.02},
    {15, "strawberry blond", 1.04}, {16, "bright red/orange", 1.08},
    {17, "golden blond", 1.16}, {18, "pure white", 1.32},
});

// No common skin colour changes looks.
constexpr auto kSkins = MakeTable<WordRow, 19>({
    // "freckeled": the story's own spelling, kept.
    {3, "blue-black"}, {6, "black"},  {7, "freckeled white"}, {8, "tanned white"},
    {10, "white"},     {12, "brown"}, {15, "light golden"},   {16, "golden"},
    {18, "red-bronze"},
});

// By Random(20); 0.0: the gray skin's factor, drawn after its word.
constexpr auto kGreenSkins = MakeTable<ColourRow, 20>({
    {1, "black", 1.25}, {5, "dark-green", 1.1}, {13, "green"}, {16, "light-green", 0.9},
    {19, "gray", 0.0},
});

int DiceTotal(Teller& t) { return ThreeDice(t) + 3; }

void WriteColour(Teller& t, const ColourRow& row) {
  t.WritePhrase(row.colour);
  t.record.looks = t.record.looks * row.looksFactor;
  if (t.record.sex == 2) t.record.looks = t.record.looks * row.womanFactor;
}

}  // namespace

void EyeColour(Teller& t) { WriteColour(t, PickRow(kEyes, DiceTotal(t))); }

void HairColour(Teller& t) { WriteColour(t, PickRow(kHair, DiceTotal(t))); }

void SkinColour(Teller& t) {
  t.WritePhrase("a ");
  t.WritePhrase(PickRow(kSkins, DiceTotal(t)).phrase);
  t.WritePhrase(" skin");
}

void GreenskinColour(Teller& t) {
  t.WritePhrase("a ");
  const ColourRow& row = Draw(t, kGreenSkins);
  t.WritePhrase(row.colour);
  const double factor = row.looksFactor != 0.0 ? row.looksFactor : 0.9 + t.Random(20) / 100.0;
  t.record.looks = t.record.looks * factor;
  t.WritePhrase(" skin");
}

}  // namespace backstory
