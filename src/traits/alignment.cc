// The alignment on the two axes, law against chaos and good against evil.
#include <algorithm>

#include "core/character.h"
#include "core/notes.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// By chaosTendency, then evilTendency: lawful characters lean to good,
// chaotic ones to evil, neutral ones to the middle.
struct LawBand {
  int upTo;
  Table<WordRow, 3, 12> moral;
};

constexpr auto kAlignments = MakeTable<LawBand, 12>({
    {3, MakeTable<WordRow, 12>({{5, "lawfull good"}, {8, "lawfull neutral"}, {11, "lawfull evil"}})},
    {7, MakeTable<WordRow, 12>({{2, "neutral good"}, {8, "true neutral"}, {11, "neutral evil"}})},
    {11, MakeTable<WordRow, 12>({{2, "chaotic good"}, {5, "chaotic neutral"}, {11, "chaotic evil"}})},
});

int16_t Clamp(int value) { return static_cast<int16_t>(std::clamp(value, 0, kAlignments.width - 1)); }

}  // namespace

void TellAlignment() {
  Character& c = character;
  // The race's bias is clamped together with the draw, not before it.
  c.chaosTendency = static_cast<int16_t>(c.chaosTendency + Random(kAlignments.width));
  c.evilTendency = static_cast<int16_t>(c.evilTendency + Random(kAlignments.width));
  c.chaosTendency = Clamp(c.chaosTendency);
  c.evilTendency = Clamp(c.evilTendency);
  WritePhrase("You are of ");
  {
    const Noted alignment(Note::kAlignment);
    WritePhrase(PickRow(PickRow(kAlignments, c.chaosTendency).moral, c.evilTendency).phrase);
  }
  WritePhrase(" alignment.");
  EndLine();
}

}  // namespace backstory
