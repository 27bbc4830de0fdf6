// The page's way into the core: the story of a seed, in memory, exactly as
// backstory-lab --seed tells it.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string_view>

#include "driver/run.h"

namespace {
std::string_view told;
}  // namespace

extern "C" {

// Tells the story of `seed` and returns where its bytes start; they stay
// there until the next story.
EMSCRIPTEN_KEEPALIVE const char* backstory_tell(uint32_t seed) {
  told = backstory::TellStoryToMemory(seed);
  return told.data();
}

// How many bytes the last story has.
EMSCRIPTEN_KEEPALIVE uint32_t backstory_length() { return static_cast<uint32_t>(told.size()); }

// Where the story starts after the banner.
EMSCRIPTEN_KEEPALIVE uint32_t backstory_banner_length() {
  return static_cast<uint32_t>(backstory::BannerText().size());
}

}  // extern "C"
