// The ways the lab hands a story over: the program's own bytes, Markdown for
// notes, or one JSON object per line for tools. All are views of one story.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/output.h"
#include "facts/export.h"
#include "tell/tell.h"

namespace backstory {

enum class Format { kText, kMarkdown, kJsonl, kJournal };

// One row a format: --format reads its name, the help shows it, and the
// lab writes each story with it.
struct FormatRow {
  Format format;
  std::string_view name;  // as --format names it
  std::string_view note;  // after the name in the help; empty: none
  bool seedLine;          // in a search, a line "seed N" before each story
  void (*append)(uint32_t seed, const StoryView& told, std::string& out);
};

inline constexpr FormatRow kFormats[] = {
    {Format::kText, "text", "the program's bytes; default", true,
     [](uint32_t, const StoryView& told, std::string& out) { out.append(told.text); }},
    {Format::kMarkdown, "markdown", "", false, AppendMarkdown},
    {Format::kJsonl, "jsonl", "", false,
     [](uint32_t seed, const StoryView& told, std::string& out) {
       AppendJson(seed, told, out);
       out.push_back('\n');
     }},
    {Format::kJournal, "journal", "Foundry VTT", false,
     [](uint32_t seed, const StoryView& told, std::string& out) {
       AppendJournal(seed, told, out);
       out.push_back('\n');
     }},
};

// Appends story `seed` in `format` to `out`. `withSeed`: a search's, with
// the line "seed N" of a format that has one.
void AppendStory(Format format, uint32_t seed, const StoryView& told, bool withSeed, std::string& out);

// Collects the lab's output and hands it to standard output in large writes;
// a failed write ends the run with status 101, as for the program.
class LabOutput {
 public:
  explicit LabOutput(StandardOutput& out) : out_(out) {}
  std::string& text() { return text_; }
  void FlushIfFull() {
    if (text_.size() >= kFlushAt) Flush();
  }
  void Flush();

 private:
  static constexpr std::size_t kFlushAt = std::size_t{64} * 1024;
  StandardOutput& out_;
  std::string text_;
};

}  // namespace backstory
