// The shared colour palettes of eyes, hair and skin.
#include <string_view>

#include "core/table.h"
#include "core/teller.h"
#include "traits/traits.h"

namespace backstory {
namespace {

struct ColourRow {
  int upTo;
  Words colour;
  double looksFactor = 1.0;
  double womanFactor = 1.0;  // a further factor for a woman
};

// By three dice plus 3: 3 to 18, so the first row takes 0 to 3.
// clang-format off
constexpr auto kEyes = MakeTable<ColourRow, 19>({
    {3, "purple"_w, 1.1},     {4, "black"_w, 1.075},  {5, "ice-blue"_w, 1.05},
    {6, "gray"_w, 1.025},     {8, "blue"_w},          {11, "brown"_w},
    {12, "hazel"_w, 1.025},   {13, "green"_w, 1.05},  {14, "dark blue"_w, 1.075},
    {17, "dark green"_w, 1.1}, {18, "golden"_w, 1.125},
});
// clang-format on

// "no" makes the sentence say the character has no hair.
// clang-format off
constexpr auto kHair = MakeTable<ColourRow, 19>({
    {3, "blue-black"_w, 1.16},    {5, "black"_w, 1.08},        {6, "blond"_w, 1.04, 1.1},
    {7, "no"_w, 1.0, 0.9},        {8, "red-brown"_w, 1.02},    {9, "light-brown"_w, 1.01},
    {11, "brown"_w},              {13, "dark-brown"_w, 1.01},  {14, "gray"_w, 1.02},
    {15, "strawberry blond"_w, 1.04}, {16, "bright red/orange"_w, 1.08},
    {17, "golden blond"_w, 1.16}, {18, "pure white"_w, 1.32},
});
// clang-format on

// No common skin colour changes looks.
// clang-format off
constexpr auto kSkins = MakeTable<WordRow, 19>({
    // "freckeled": the story's own spelling, kept.
    {3, "blue-black"_w}, {6, "black"_w},  {7, "freckeled white"_w}, {8, "tanned white"_w},
    {10, "white"_w},     {12, "brown"_w}, {15, "light golden"_w},   {16, "golden"_w},
    {18, "red-bronze"_w},
});
// clang-format on

// By Random(20); 0.0: the gray skin's factor, drawn after its word.
// clang-format off
constexpr auto kGreenSkins = MakeTable<ColourRow, 20>({
    {1, "black"_w, 1.25}, {5, "dark-green"_w, 1.1}, {13, "green"_w}, {16, "light-green"_w, 0.9},
    {19, "gray"_w, 0.0},
});
// clang-format on

int DiceTotal(Teller& t) { return ThreeDice(t) + 3; }

void WriteColour(Teller& t, const ColourRow& row) {
  t.WritePhrase(row.colour);
  t.record.looks = t.record.looks * row.looksFactor;
  t.record.looks = t.record.looks * Either(t.record.sex == 2, row.womanFactor, 1.0);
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
