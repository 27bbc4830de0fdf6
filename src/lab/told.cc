/*
 * Tells a story while a recorder listens, and returns the text together with the places of its
 * parts. The teller's notes arrive as calls to Span and Value, which fill in the thread's one
 * Told. Both that and the recorder are thread-local, so threads do not disturb each other, but a
 * second story on the same thread overwrites the first.
 */
#include "lab/told.h"

#include "core/notes.h"
#include "driver/run.h"

namespace backstory {
namespace {

class Recorder final : public StoryNotes {
 public:
  Told* told = nullptr;

  void Span(Note what, uint64_t begin, uint64_t end) override {
    const Words words{static_cast<uint32_t>(begin), static_cast<uint32_t>(end)};
    Told& t = *told;
    switch (what) {
      case Note::kName: t.name = words; break;
      case Note::kRace: t.race = words; break;
      case Note::kWorld: t.world = words; break;
      case Note::kFatherName: t.fatherName = words; break;
      case Note::kFatherTrade: t.fatherTrade = words; break;
      case Note::kMotherName: t.motherName = words; break;
      case Note::kMotherTrade: t.motherTrade = words; break;
      case Note::kBrothersWords: t.brothersWords = words; break;
      case Note::kSistersWords: t.sistersWords = words; break;
      case Note::kTrade:
        t.trade = words;
        // The span is overwritten by each new trade, while this counts them all.
        ++t.trades;
        break;
      case Note::kAlignment: t.alignment = words; break;
      case Note::kSonsWords: t.sonsWords = words; break;
      case Note::kDaughtersWords: t.daughtersWords = words; break;
      case Note::kWealth: t.wealth = words; break;
      case Note::kGold: t.gold = words; break;
      case Note::kParagraph:
        // Only the end is kept, since Paragraph takes the previous end as the beginning; a fifth
        // paragraph would be ignored.
        if (t.paragraphs < 4) t.paragraphEnds[t.paragraphs++] = words.end;
        break;
      case Note::kBrothers:
      case Note::kSisters:
      case Note::kMarried:
        break;
    }
  }

  void Value(Note what, int value) override {
    if (what == Note::kBrothers) told->brothers = value;
    if (what == Note::kSisters) told->sisters = value;
    if (what == Note::kMarried) told->married = value == 1;
  }
};

thread_local Told told;
thread_local Recorder recorder;

}  // namespace

// `i` must be below `paragraphs`. With ends 250 and 400, Paragraph(1) is the 150 characters from
// 250.
std::string_view Told::Paragraph(int i) const {
  const uint32_t begin = i == 0 ? storyBegins : paragraphEnds[i - 1];
  return text.substr(begin, paragraphEnds[i] - begin);
}

const Told& TellNoted(uint32_t seed) {
  // Clears the last story first, because `trades` and `paragraphs` are counted up from what they
  // hold.
  told = Told{};
  recorder.told = &told;
  SetStoryNotes(&recorder);
  told.text = TellStoryToMemory(seed);
  SetStoryNotes(nullptr);
  told.record = character;
  told.storyBegins = static_cast<uint32_t>(BannerText().size());
  return told;
}

}  // namespace backstory
