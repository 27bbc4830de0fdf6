// The name generator: a pronounceable first name and family name.
#pragma once

#include "core/teller.h"

namespace backstory {

// Writes first name, one space, family name; nothing before or after.
void GenerateName(Teller& t);

}  // namespace backstory
