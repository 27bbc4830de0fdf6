// backstory-lab: tells, finds, counts and checks stories by seed.
#pragma once

namespace backstory {

class StandardOutput;

// The whole lab run; returns the exit status.
int RunLab(int argc, const char* const* argv, StandardOutput& out);

}  // namespace backstory
