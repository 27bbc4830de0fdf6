// The name generator: a pronounceable first name and family name.
#pragma once

namespace backstory {

// Writes first name, one space, family name; nothing before or after.
void GenerateName();

}  // namespace backstory
