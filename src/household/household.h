// Household and wealth: marriage, children and gold.
#pragma once

#include <string_view>
#include <vector>

#include "core/teller.h"

namespace backstory {

void TellMarriage(Teller& t);
void TellWealth(Teller& t);
// The wealth classes, as a person chooses by.
std::vector<std::string_view> WealthWords();

}  // namespace backstory
