// The run: banner, seed, reset, and every section in its fixed order.
#pragma once

#include <cstdint>

namespace backstory {

void WriteBanner();
void ResetCharacter();
// The story block: the reset, every section, the empty lines between the
// paragraphs and the final one.
void TellStory();
// Exactly what a run whose tick count is `tick` writes: banner, seed, story.
// Starts from a zeroed record, as a fresh process does.
void TellStoryForTick(uint32_t tick);
// The program's entry: one story from the system's tick count. Returns 0.
int RunGenerator();

}  // namespace backstory
