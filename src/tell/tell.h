// A story told in memory: its bytes, the record as the story left it, and
// the notes on what its words tell. One verb, and what differs: TellTick
// (tell/run.h) writes what a run at a tick count writes, after what the
// teller holds; TellSeed tells a seed in a teller from a clear text and
// views it there; TellCopy tells a seed into a Story of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/character.h"
#include "core/facts.h"
#include "core/teller.h"

namespace backstory {

// A view of a story that a teller holds: it lasts while the teller tells
// nothing else.
struct StoryView {
  std::string_view text;  // the whole output, banner included
  const Character& record;
  const StoryNotes& notes;

  // The story without the banner, exactly as printed.
  std::string_view AfterBanner() const;
  // Paragraph i (0 to 3), its line ends and its empty line included.
  std::string_view Paragraph(int i) const;
  // The words that tell fact `f`, where the story wrote them down.
  std::string_view Words(Fact f) const;
  // The value of a words or text fact (empty when the story does not tell it).
  std::string_view Word(Fact f) const;
  // False when the teller's listener ended the story before its end.
  bool chosen = true;
};

// Tells the story of `seed` in `t`, from a clear text: exactly what
// backstory prints at that tick, unless the teller's listener ends it.
StoryView TellSeed(Teller& t, uint32_t seed);

// A story that owns what it is made of.
struct Story {
  uint32_t seed = 0;
  std::string text;
  Character record{};
  StoryNotes notes;
  bool chosen = true;
};

// The story of `seed`, as `listener` (nullptr: none) hears it: whole, or
// ended where the listener ended it.
Story TellCopy(uint32_t seed, const NoteListener* listener = nullptr);

}  // namespace backstory
