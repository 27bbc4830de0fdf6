// The race's starting age, tendencies and fertility, from its row of the
// catalogue; a race without a value keeps the field as it is.
#include <algorithm>
#include <cstdint>

#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"

namespace backstory {
namespace {

const RaceRow& Attributes(const Teller& t) { return PickRow(kRaces, t.record.race); }

}  // namespace

// The race is drawn: each value is chosen without a branch.
void SetRaceAge(Teller& t) {
  const RaceRow& row = Attributes(t);
  t.record.age = Either(row.age != kKeep, row.age, t.record.age);
  t.record.adultAge = t.record.age;
}

int16_t LeastStartingAge() {
  Character reset{};
  SetStartValues(reset);
  int16_t least = INT16_MAX;
  for (const RaceRow& row : kRaces.rows) {
    if (row.kind != Kind::kHybrid) least = std::min(least, row.age != kKeep ? row.age : reset.age);
  }
  return least;
}

void SetRaceChaos(Teller& t) {
  const RaceRow& row = Attributes(t);
  t.record.chaosTendency = Either(row.chaos != kKeep, row.chaos, t.record.chaosTendency);
}

void SetRaceEvil(Teller& t) {
  const RaceRow& row = Attributes(t);
  t.record.evilTendency = Either(row.evil != kKeep, row.evil, t.record.evilTendency);
}

void SetRaceFertility(Teller& t) {
  const RaceRow& row = Attributes(t);
  t.record.fertility = Either(row.fertility != kKeepFertility, row.fertility, t.record.fertility);
}

}  // namespace backstory
