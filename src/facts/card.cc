/*
 * Builds the labelled lines of a character's card from a told story. Card takes the rows of the
 * facts table whose card position is not 0, sorts them by it and walks them once: a row with a
 * label opens a line, and the rows without one that follow add to it. AppendShown turns one fact
 * into text in the way its row asks for.
 */
#include "facts/card.h"

#include <algorithm>

#include "facts/rows.h"
#include "traits/traits.h"

namespace backstory {
namespace {

// Text written as a teller writes it.
struct TextWriter {
  std::string& text;
  void WriteInt(int32_t n) { text += std::to_string(n); }
  void WriteChar(char c) { text += c; }
  void WritePhrase(std::string_view phrase) { text += phrase; }
};

// The story's own words for a fact where they say more, else its value.
std::string InStoryOrValue(const StoryView& told, Fact f) {
  const std::string_view words = InStory(told, f);
  return words.empty() ? FactText(told, f) : std::string(words);
}

void AppendShown(const StoryView& told, const FactRow& row, std::string& text) {
  const CardPart& part = row.card;
  const int64_t number = told.notes[row.fact].number;
  switch (part.shows) {
    case CardShows::kValue: text += FactText(told, row.fact); break;
    case CardShows::kStoryWords: text += InStoryOrValue(told, row.fact); break;
    case CardShows::kCount: {
      // A count of 1 takes `one`, while 0 and the rest take `many`.
      text += std::to_string(number) + " " + std::string(number == 1 ? part.one : part.many);
      // A count the story words without its number.
      if (const std::string_view words = InStory(told, row.fact); !words.empty()) {
        text.append(" (").append(words).append(")");
      }
      break;
    }
    case CardShows::kFeetAndInches: {
      TextWriter writer{text};
      WriteFeetAndInches(writer, static_cast<int>(number));
      break;
    }
    case CardShows::kWithArticle: {
      const std::string word = FactText(told, row.fact);
      const bool an = !word.empty() && std::string_view("aeiou").find(word[0]) != std::string_view::npos;
      text.append(an ? "an " : "a ").append(word);
      break;
    }
    case CardShows::kYesNo: text += number != 0 ? part.one : part.many; break;
  }
  text += part.after;
}

}  // namespace

std::vector<CardLine> Card(const StoryView& told) {
  std::vector<const FactRow*> parts;
  for (const FactRow& row : Facts()) {
    if (row.card.at != 0) parts.push_back(&row);
  }
  // Stable, so parts with the same position keep the table's order.
  std::stable_sort(parts.begin(), parts.end(),
                   [](const FactRow* a, const FactRow* b) { return a->card.at < b->card.at; });
  std::vector<CardLine> lines;
  // True at first, so a leading part without a label is skipped and lines.back() is not reached
  // while `lines` is empty.
  bool leftOut = true;  // the rest of the line under way
  for (const FactRow* row : parts) {
    const std::string_view label = !row->label.empty() ? row->label : row->card.line;
    if (!label.empty()) {
      leftOut = !told.notes.Has(row->fact);
      if (leftOut) continue;
      lines.push_back({std::string(label), ""});
    } else {
      if (leftOut || !told.notes.Has(row->fact)) continue;
      lines.back().text += row->card.before;
    }
    AppendShown(told, *row, lines.back().text);
    // A no is shown, but the unlabelled parts after it are skipped until the next label.
    if (row->card.shows == CardShows::kYesNo && told.notes[row->fact].number == 0) leftOut = true;
  }
  return lines;
}

}  // namespace backstory
