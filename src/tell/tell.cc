/*
 * Tells a seed into a teller and cuts pieces out of the text by the offsets in the notes. TellSeed
 * gives a view into the teller, and TellCopy copies such a view into a Story that owns its parts.
 */
#include "tell/tell.h"

#include <memory>

#include "tell/run.h"

namespace backstory {

std::string_view StoryView::AfterBanner() const { return text.substr(BannerText().size()); }

std::string_view StoryView::Paragraph(int i) const {
  // A paragraph begins where the one before it ended; paragraph 0 has none before it and begins
  // after the banner.
  const uint32_t begin = i == 0 ? static_cast<uint32_t>(BannerText().size()) : notes.paragraphEnds[i - 1];
  return text.substr(begin, notes.paragraphEnds[i] - begin);
}

std::string_view StoryView::Words(Fact f) const {
  if (!notes.HasWords(f)) return {};
  const FactNote& note = notes[f];
  return text.substr(note.begin, note.end - note.begin);
}

std::string_view StoryView::Word(Fact f) const {
  if (!notes.Has(f)) return {};
  const std::string_view word = notes[f].word;
  return word.empty() ? Words(f) : word;
}

StoryView TellSeed(Teller& t, uint32_t seed) {
  t.Clear();
  TellTick(t, seed);
  return {t.Text(), t.record, t.notes(), !t.Stopped()};
}

Story TellCopy(uint32_t seed, const NoteListener* listener) {
  const auto t = std::make_unique<Teller>();
  t->Listen(listener);
  const StoryView told = TellSeed(*t, seed);
  // The text is copied here, before the local teller that holds it is destroyed.
  return {seed, std::string(told.text), told.record, told.notes, told.chosen};
}

}  // namespace backstory
