// The page's way into the core: the story of a seed, in memory, exactly as
// backstory-lab --seed tells it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "story/run.h"
#include "story/story.h"

namespace {

// The page's one teller: a worker or the page, each its own instance.
backstory::Teller teller;
std::string_view told;

// The words of a search, lower case, each ended by a NUL, the list by an
// empty one; the page writes them here.
char terms[4096];

}  // namespace

extern "C" {

// Tells the story of `seed` and returns where its bytes start; they stay
// there until the next story.
EMSCRIPTEN_KEEPALIVE const char* backstory_tell(uint32_t seed) {
  told = backstory::TellSeed(teller, seed).text;
  return told.data();
}

// How many bytes the last story has.
EMSCRIPTEN_KEEPALIVE uint32_t backstory_length() { return static_cast<uint32_t>(told.size()); }

// Where the story starts after the banner.
EMSCRIPTEN_KEEPALIVE uint32_t backstory_banner_length() {
  return static_cast<uint32_t>(backstory::BannerText().size());
}

// Where the page writes the words of a search.
EMSCRIPTEN_KEEPALIVE char* backstory_terms() { return terms; }

// The first of `count` seeds from `first` on (going on from 0 after the last
// seed) whose story, after the banner, contains every word, case ignored:
// its distance from `first`, or -1. The search runs here, not in the page's
// script, so that no story is turned into a JavaScript string.
EMSCRIPTEN_KEEPALIVE int32_t backstory_find_words(uint32_t first, uint32_t count) {
  terms[sizeof terms - 2] = terms[sizeof terms - 1] = '\0';
  std::vector<std::string_view> words;
  for (const char* word = terms; *word != '\0' && word < terms + sizeof terms; word += words.back().size() + 1) {
    words.emplace_back(word);
  }
  const std::size_t banner = backstory::BannerText().size();
  std::string lower;
  for (uint32_t i = 0; i < count; ++i) {
    // Seeded four at a time, as the lab's scan does: several times faster.
    if (i % backstory::Teller::kSeedBatch == 0) {
      teller.PrepareSeeds(first + i, std::min(backstory::Teller::kSeedBatch, count - i));
    }
    const std::string_view story = backstory::TellSeed(teller, first + i).text.substr(banner);
    lower.assign(story);
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    bool all = true;
    for (const std::string_view word : words) {
      if (lower.find(word) == std::string::npos) {
        all = false;
        break;
      }
    }
    if (all) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // extern "C"
