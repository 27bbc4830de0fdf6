#include "facts/rows.h"

#include <iterator>

#include "core/table.h"
#include "household/household.h"
#include "life/life.h"
#include "origins/origins.h"
#include "traits/traits.h"

namespace backstory {
namespace {

constexpr FactRow kRows[] = {
#define BACKSTORY_FACT_ROW(name, key, kind, title, label, choice, values) \
  {Fact::name, key, FactKind::kind, title, label, FactChoice::choice, values},
    BACKSTORY_FACTS(BACKSTORY_FACT_ROW)
#undef BACKSTORY_FACT_ROW
};

constexpr bool InTheOrderOfTheEnumeration() {
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<std::size_t>(kRows[i].fact) != i) return false;
  }
  return std::size(kRows) == kFactCount;
}
static_assert(InTheOrderOfTheEnumeration());

}  // namespace

std::span<const FactRow> Facts() { return kRows; }

const FactRow& RowOf(Fact f) { return kRows[static_cast<int>(f)]; }

std::string FactText(const Told& told, Fact f) {
  if (!told.notes.Has(f)) return {};
  switch (RowOf(f).kind) {
    case FactKind::kWords:
    case FactKind::kText: return std::string(told.Word(f));
    case FactKind::kNumber: return std::to_string(told.notes[f].number);
    case FactKind::kYesNo: return told.notes[f].number != 0 ? "yes" : "no";
  }
  return {};
}

std::string_view InStory(const Told& told, Fact f) {
  const std::string_view words = BareWords(told.Words(f));
  if (words.empty() || words == FactText(told, f)) return {};
  return words;
}

}  // namespace backstory
