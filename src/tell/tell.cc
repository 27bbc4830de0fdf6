#include "tell/tell.h"

#include <memory>

#include "tell/run.h"

namespace backstory {

std::string_view Told::Story() const { return text.substr(BannerText().size()); }

std::string_view Told::Paragraph(int i) const {
  const uint32_t begin = i == 0 ? static_cast<uint32_t>(BannerText().size()) : notes.paragraphEnds[i - 1];
  return text.substr(begin, notes.paragraphEnds[i] - begin);
}

std::string_view Told::Words(Fact f) const {
  if (!notes.HasWords(f)) return {};
  const FactNote& note = notes[f];
  return text.substr(note.begin, note.end - note.begin);
}

std::string_view Told::Word(Fact f) const {
  if (!notes.Has(f)) return {};
  const std::string_view word = notes[f].word;
  return word.empty() ? Words(f) : word;
}

Told TellSeed(Teller& t, uint32_t seed) {
  t.Clear();
  TellStoryForTick(t, seed);
  return {t.Text(), t.record, t.notes(), !t.Stopped()};
}

Story Tell(uint32_t seed, const NoteListener* listener) {
  const auto t = std::make_unique<Teller>();
  t->Listen(listener);
  const Told told = TellSeed(*t, seed);
  return {seed, std::string(told.text), told.record, told.notes, told.chosen};
}

}  // namespace backstory
