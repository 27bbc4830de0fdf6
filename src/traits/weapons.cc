// The weapons the character prefers, and why; weapon and reason are drawn
// independently, so they need not agree in number.
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/teller.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// clang-format off
constexpr auto kWeapons = MakeTable<WordRow, 32>({
    {3, "your fists"_w}, {6, "swords"_w},  {8, "knives"_w},           {10, "spears"_w},
    {12, "axes"_w},      {13, "hammers"_w}, {15, "bows"_w},           {17, "crossbows"_w},
    {18, "flails"_w},    {20, "fencing weapons"_w}, {21, "whips"_w},  {23, "clubs"_w},
    {25, "maces"_w},     {26, "pikes"_w},   {28, "staves"_w},         {30, "daggers"_w},
    {31, "rocks"_w},
});
// clang-format on

// clang-format off
constexpr auto kReasons = MakeTable<WordRow, 10>({
    {0, "as your weapon"_w},           {1, "as a weapon"_w},
    {2, "as weapons"_w},               {3, "above any other weapon"_w},
    {4, "above all other weapons"_w},  {5, "for their great strength"_w},
    {6, "for their ease of use"_w},    {7, "for their swiftness"_w},
    {8, "as the weapon of your choice"_w}, {9, "for their ability to do damage"_w},
});
// clang-format on

}  // namespace

// Read from the rows that TellWeaponPreference draws from, so the list and the story cannot drift
// apart.
std::vector<std::string_view> WeaponWords() {
  return WordsOf(kWeapons, [](const WordRow& row) { return row.phrase; });
}

void TellWeaponPreference(Teller& t) {
  t.WritePhrase("Earlier in your life, you found out you preferred ");
  const Words weapon = Draw(t, kWeapons).phrase;
  t.WritePhrase(weapon);
  // The weapon alone is noted as a fact; the reason stays plain story text.
  t.Note(Fact::kWeapon, weapon);
  t.WriteChar(' ');
  t.WritePhrase(Draw(t, kReasons).phrase);
  t.WriteChar('.');
  t.EndLine();
}

}  // namespace backstory
