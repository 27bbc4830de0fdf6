// A story exported for people and tools: Markdown for notes, JSON for
// programs. The lab's formats, the page and the library all write these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tell/tell.h"

namespace backstory {

// The Markdown of a story: a heading with the name and the seed, then the
// paragraphs, one sentence a line.
void AppendMarkdown(uint32_t seed, const StoryView& told, std::string& out);
// The JSON object of a story: the seed, the text after the banner and the
// character's facts (no line end).
void AppendJson(uint32_t seed, const StoryView& told, std::string& out);
// The facts alone, as a JSON object.
void AppendFactsJson(const StoryView& told, std::string& out);

// The story as a journal entry in the JSON that Foundry Virtual Tabletop
// imports ("Import Data" on a journal entry): its name, one text page with
// the story's paragraphs and the character's facts as a list, in HTML, and
// the seed and facts for tools under flags.backstory (no line end).
void AppendJournal(uint32_t seed, const StoryView& told, std::string& out);

// The fact table as a JSON array, one object a fact in the table's order:
// its key and kind, a words fact's values or a number's least and most, its
// card label and how a page offers it as a choice, where it has them.
void AppendFactTable(std::string& out);

// Appends `text` as the contents of a JSON string (without the quotes).
void AppendJsonString(std::string_view text, std::string& out);

}  // namespace backstory
