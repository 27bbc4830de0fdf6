// The name generator: a pronounceable first name and family name.
#pragma once

#include <string_view>

#include "core/teller.h"

namespace backstory {

// Writes first name, one space, family name; nothing before or after.
void GenerateName(Teller& t);

// Whether GenerateName can write `name`, case ignored.
bool CouldBeName(std::string_view name);

}  // namespace backstory
