// Household and wealth: marriage, children and gold.
#pragma once

namespace backstory {

void TellMarriage();
void TellWealth();

}  // namespace backstory
