// A story told in memory together with its structure: where its paragraphs
// end and which words are the name, the race, the trades, the gold.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/character.h"

namespace backstory {

struct Words {
  uint32_t begin = 0;
  uint32_t end = 0;
  bool Empty() const { return begin == end; }
};

struct Told {
  std::string_view text;  // the whole output, banner included
  Character record;       // the record as the story left it
  uint32_t storyBegins = 0;        // after the banner
  uint32_t paragraphEnds[4] = {};  // after each paragraph's empty line
  int paragraphs = 0;
  Words name, race, world, fatherName, fatherTrade, motherName, motherTrade;
  Words trade;  // the last trade taken up
  int trades = 0;
  Words alignment, wealth, gold;
  Words brothersWords, sistersWords, sonsWords, daughtersWords;
  int brothers = 0;  // born, before the childhood
  int sisters = 0;
  bool married = false;

  std::string_view operator[](Words w) const { return text.substr(w.begin, w.end - w.begin); }
  // Paragraph i (0 to 3), its line ends and its empty line included.
  std::string_view Paragraph(int i) const;
  // The story without the banner, exactly as printed.
  std::string_view Story() const { return text.substr(storyBegins); }
};

// Tells the story of `seed` with its notes; what it returns lasts until the
// next story told on this thread.
const Told& TellNoted(uint32_t seed);

}  // namespace backstory
