// Notes on a story while it is told: which words are the name, the race, the
// trade, where a paragraph ends. They change nothing of what is written; a
// reader that wants the story's structure (the lab's formats and stats) sets
// an observer, and without one a note costs a test of a null pointer.
#pragma once

#include <cstdint>

#include "core/writer.h"

namespace backstory {

enum class Note : uint8_t {
  kName,         // the character's name
  kRace,         // the race words of the birth sentence
  kWorld,        // the state of the world
  kFatherName,
  kFatherTrade,  // the father's profession words, a slayer's race included
  kMotherName,
  kMotherTrade,
  kBrothers,     // value: the brothers born before the childhood
  kSisters,      // value: the sisters born before the childhood
  kBrothersWords,  // the words that count the brothers, where a table gives them
  kSistersWords,
  kTrade,        // each trade the character takes up, in order
  kAlignment,
  kMarried,      // value: 1 married, 0 not
  kSonsWords,    // the words that count the sons
  kDaughtersWords,
  kWealth,       // the wealth class words
  kGold,         // the number of gold pieces, as written
  kParagraph,    // an empty span where a paragraph ends, its empty line written
};

class StoryNotes {
 public:
  // The story's bytes from `begin` to `end` (positions of OutputPosition).
  virtual void Span(Note what, uint64_t begin, uint64_t end) = 0;
  virtual void Value(Note what, int value) = 0;

 protected:
  ~StoryNotes() = default;
};

inline constinit thread_local StoryNotes* storyNotes = nullptr;

// Routes this thread's notes to `notes` (nullptr: no notes).
inline void SetStoryNotes(StoryNotes* notes) { storyNotes = notes; }

inline void NoteValue(Note what, int value) {
  if (storyNotes != nullptr) [[unlikely]] storyNotes->Value(what, value);
}

inline void NoteParagraph() {
  if (storyNotes != nullptr) [[unlikely]] storyNotes->Span(Note::kParagraph, OutputPosition(), OutputPosition());
}

// Notes what is written while it lives: `{ const Noted name(Note::kName); GenerateName(); }`.
class Noted {
 public:
  explicit Noted(Note what) : what_(what), begin_(storyNotes != nullptr ? OutputPosition() : 0) {}
  ~Noted() {
    if (storyNotes != nullptr) [[unlikely]] storyNotes->Span(what_, begin_, OutputPosition());
  }
  Noted(const Noted&) = delete;
  Noted& operator=(const Noted&) = delete;

 private:
  Note what_;
  uint64_t begin_;
};

}  // namespace backstory
