// Checks the complete bytes of one run against every sentence frame the
// program can write. The frames are patterns with open slots for the words of
// the tables, so the checker does not restate the tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace backstory {

// Every problem found, as "line N: ..."; empty for a sound story.
std::vector<std::string> StoryProblems(std::string_view output);

// The lines of the story after the banner, without their CR LF.
std::vector<std::string> StoryLines(std::string_view output);

}  // namespace backstory
