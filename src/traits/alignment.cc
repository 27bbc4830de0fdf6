// The alignment on the two axes, law against chaos and good against evil.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/teller.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// By chaosTendency, then evilTendency: lawful characters lean to good,
// chaotic ones to evil, neutral ones to the middle.
struct LawBand {
  int upTo;
  Table<WordRow, 3, 12> moral;
};

// clang-format off
constexpr auto kAlignments = MakeTable<LawBand, 12>({
    // "lawfull": the story's own spelling, kept.
    {3, MakeTable<WordRow, 12>({{5, "lawfull good"_w}, {8, "lawfull neutral"_w}, {11, "lawfull evil"_w}})},
    {7, MakeTable<WordRow, 12>({{2, "neutral good"_w}, {8, "true neutral"_w}, {11, "neutral evil"_w}})},
    {11, MakeTable<WordRow, 12>({{2, "chaotic good"_w}, {5, "chaotic neutral"_w}, {11, "chaotic evil"_w}})},
});
// clang-format on

int16_t Clamp(int value) { return static_cast<int16_t>(std::clamp(value, 0, kAlignments.width - 1)); }

}  // namespace

std::vector<std::string_view> AlignmentWords() {
  std::vector<std::string_view> words;
  for (const LawBand& band : kAlignments.rows) {
    for (const WordRow& row : band.moral.rows) words.push_back(row.phrase);
  }
  return words;
}

void TellAlignment(Teller& t) {
  Character& c = t.record;
  // The race's bias is clamped together with the draw, not before it.
  c.chaosTendency = static_cast<int16_t>(c.chaosTendency + t.Random(kAlignments.width));
  c.evilTendency = static_cast<int16_t>(c.evilTendency + t.Random(kAlignments.width));
  c.chaosTendency = Clamp(c.chaosTendency);
  c.evilTendency = Clamp(c.evilTendency);
  t.WritePhrase("You are of ");
  const Words alignment = PickRow(PickRow(kAlignments, c.chaosTendency).moral, c.evilTendency).phrase;
  t.WritePhrase(alignment);
  t.Note(Fact::kAlignment, alignment);
  t.WritePhrase(" alignment.");
  t.EndLine();
}

}  // namespace backstory
