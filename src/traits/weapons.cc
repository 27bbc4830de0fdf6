// The weapons the character prefers, and why; weapon and reason are drawn
// independently, so they need not agree in number.
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/teller.h"
#include "traits/traits.h"

namespace backstory {
namespace {

constexpr auto kWeapons = MakeTable<WordRow, 32>({
    {3, "your fists"}, {6, "swords"},  {8, "knives"},           {10, "spears"},
    {12, "axes"},      {13, "hammers"}, {15, "bows"},           {17, "crossbows"},
    {18, "flails"},    {20, "fencing weapons"}, {21, "whips"},  {23, "clubs"},
    {25, "maces"},     {26, "pikes"},   {28, "staves"},         {30, "daggers"},
    {31, "rocks"},
});

constexpr auto kReasons = MakeTable<WordRow, 10>({
    {0, "as your weapon"},           {1, "as a weapon"},
    {2, "as weapons"},               {3, "above any other weapon"},
    {4, "above all other weapons"},  {5, "for their great strength"},
    {6, "for their ease of use"},    {7, "for their swiftness"},
    {8, "as the weapon of your choice"}, {9, "for their ability to do damage"},
});

}  // namespace

std::vector<std::string_view> WeaponWords() {
  return WordsOf(kWeapons, [](const WordRow& row) { return row.phrase; });
}

void TellWeaponPreference(Teller& t) {
  t.WritePhrase("Earlier in your life, you found out you preferred ");
  const std::string_view weapon = Draw(t, kWeapons).phrase;
  t.WritePhrase(weapon);
  t.Note(Fact::kWeapon, weapon);
  t.WriteChar(' ');
  t.WritePhrase(Draw(t, kReasons).phrase);
  t.WriteChar('.');
  t.EndLine();
}

}  // namespace backstory
