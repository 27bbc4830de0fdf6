// How wealthy the character is considered, and the gold owned.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/rounding.h"
#include "core/table.h"
#include "core/teller.h"
#include "household/household.h"

namespace backstory {
namespace {

// Gold = RoundHalfEven(roll × scale + inside) + after. Whole-number rows have
// a whole scale, so their products are exact. 32 bits: the richest rolls pass
// the 16-bit range.
struct WealthRow {
  int upTo;
  Words wealth;
  double scale;
  double inside;
  int32_t after;
};

constexpr auto kWealth = MakeTable<WealthRow, 140>({
    {3, "dead broke"_w, 0.1, 0.0, 25},
    {9, "poor"_w, 0.2, 50.0, 0},
    {19, "struggling"_w, 0.5, 0.0, 125},
    {119, "of average wealth"_w, 1.0, 0.0, 250},
    {129, "of comfortable wealth"_w, 2.0, 0.0, 500},
    {134, "wealthy"_w, 5.0, 0.0, 1250},
    {137, "very wealthy"_w, 20.0, 0.0, 5000},
    {139, "filthy rich"_w, 100.0, 0.0, 20000},
});

}  // namespace

std::vector<std::string_view> WealthWords() {
  return WordsOf(kWealth, [](const WealthRow& row) { return row.wealth; });
}

void TellWealth(Teller& t) {
  t.WritePhrase("You are considered ");
  const int roll = t.Random(kWealth.width);
  const WealthRow& row = PickRow(kWealth, roll);
  t.WritePhrase(row.wealth);
  t.Note(Fact::kWealth, row.wealth);
  const int32_t gold = RoundHalfEven(roll * row.scale + row.inside) + row.after;
  t.WritePhrase(" and own ");
  t.WriteInt(gold);
  t.Note(Fact::kGold, gold);
  t.WritePhrase(" gold piece");
  if (gold > 1) t.WriteChar('s');
  t.WriteChar('.');
  t.EndLine();
}

}  // namespace backstory
