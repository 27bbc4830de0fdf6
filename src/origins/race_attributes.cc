// The race's starting age, tendencies and fertility, from its row of the
// catalogue; a race without a value keeps the field as it is.
#include <cstdint>

#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"

namespace backstory {
namespace {

const RaceRow& Attributes(const Teller& t) { return PickRow(kRaces, t.record.race); }

}  // namespace

void SetRaceAge(Teller& t) {
  if (Attributes(t).age != kKeep) t.record.age = Attributes(t).age;
  t.record.adultAge = t.record.age;
}

void SetRaceChaos(Teller& t) {
  if (Attributes(t).chaos != kKeep) t.record.chaosTendency = Attributes(t).chaos;
}

void SetRaceEvil(Teller& t) {
  if (Attributes(t).evil != kKeep) t.record.evilTendency = Attributes(t).evil;
}

void SetRaceFertility(Teller& t) {
  if (Attributes(t).fertility != kKeepFertility) t.record.fertility = Attributes(t).fertility;
}

}  // namespace backstory
