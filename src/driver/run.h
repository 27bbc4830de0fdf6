// The run: banner, seed, reset, and every section in its fixed order.
#pragma once

#include <cstdint>
#include <string_view>

namespace backstory {

// The banner's words, written by WriteBanner and expected by the checks.
inline constexpr std::string_view kTitle = "A background generator for RPG characters.";
inline constexpr std::string_view kTagline = "Every run tells the story of one new character.";
// The three lines and the empty line that WriteBanner writes.
std::string_view BannerText();

void WriteBanner();
void ResetCharacter();
// The story block: the reset, every section, the empty lines between the
// paragraphs and the final one.
void TellStory();
// Exactly what a run whose tick count is `tick` writes: banner, seed, story.
// Starts from a zeroed record, as a fresh process does.
void TellStoryForTick(uint32_t tick);
// The story of `tick` in memory; the view lasts until the next write on this
// thread.
std::string_view TellStoryToMemory(uint32_t tick);
// The program's entry: the story of the system's tick count. Returns 0.
int RunGenerator();

}  // namespace backstory
