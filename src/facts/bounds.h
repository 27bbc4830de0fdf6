// What the tables let a number fact be, found by telling its section along
// every path of its draws: the bounds of the fact table's numbers, and the
// gold of each wealth.
#pragma once

#include <span>
#include <string_view>

#include "facts/rows.h"

namespace backstory {

NumberRange GoldBounds();
NumberRange HeightBounds();
NumberRange WeightBounds();
// From the least age a race starts at; no bound above that the tables
// give, but the record's.
NumberRange AgeBounds();
// A count of brothers, sisters or children: from none; no bound above that
// the tables give (a family may always grow once more), but the record's.
NumberRange CountBounds();

// The heights and weights of a race code but the hybrid's (whose body is
// its second half's).
struct BodyRange {
  NumberRange height;
  NumberRange weight;
};
const BodyRange& BodyOfRace(int code);

// The gold of each wealth, in the order of the wealth table.
struct WealthGold {
  std::string_view wealth;
  NumberRange gold;
};
std::span<const WealthGold> GoldByWealth();

}  // namespace backstory
