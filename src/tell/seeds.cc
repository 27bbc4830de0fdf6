#include "tell/seeds.h"

#include "core/engine.h"
#include "core/facts.h"

namespace backstory {

int OutputsAhead(uint32_t listened) {
  // The sex is a story's first draw, the name and the race (with a furry's
  // species) among the next few dozen.
  constexpr uint32_t kBirth =
      FactBit(Fact::kName) | FactBit(Fact::kSex) | FactBit(Fact::kRace) | FactBit(Fact::kSpecies);
  return listened != 0 && (listened & ~kBirth) == 0 ? kBirthOutputs : Engine::kFirst;
}

}  // namespace backstory
