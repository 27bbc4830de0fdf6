// A character at a glance: its facts as a few labelled lines for people,
// built from the notes (never read back out of the text), for the page's
// card and the journal entry a tabletop imports.
#pragma once

#include <string>
#include <vector>

#include "tell/tell.h"

namespace backstory {

struct CardLine {
  std::string label;  // "Height and weight"
  std::string text;   // "5'6'', 125 lbs"
};

std::vector<CardLine> Card(const StoryView& told);

}  // namespace backstory
