// What the read-back tests share: the stories of a range as the lab tells
// them, read back by the story reader, and the facts every export must
// give for what the text says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/json.h"
#include "support/story_reader.h"

namespace backstory {

const Vocabulary& LabVocabulary();

// A run of seeds, going on from 0 after 4294967295.
struct SeedRun {
  uint32_t first;
  uint32_t count;
};

struct ReadStory {
  uint32_t seed = 0;
  std::string text;  // the story after the banner, as the program prints it
  ToldCharacter told;
};

// The lab's stories of the run, each read back from its text; a story the
// reader cannot read fails the test that asked.
std::vector<ReadStory> ReadRun(SeedRun run);

// The lab's output for `args`, which must end with status 0.
std::string Lab(const std::vector<std::string>& args);

// Where a JSON `character` (of the JSON Lines, the journal or the library)
// says other than the text: one line each, empty when they agree.
std::vector<std::string> CharacterDisagreements(const Json& character, const ToldCharacter& told);

// The card's lines, [label, text], for what the text tells, where the card
// shows a count the story only calls innumerable as "N (innumerable)".
// Where a card says other: one line each.
std::vector<std::string> CardDisagreements(const std::vector<std::pair<std::string, std::string>>& card,
                                           const ToldCharacter& told);

}  // namespace backstory
