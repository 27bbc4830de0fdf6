// The ways the lab hands a story over: the program's own bytes, Markdown for
// notes, or one JSON object per line for tools. All are views of one story.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/output.h"
#include "tell/tell.h"

namespace backstory {

enum class Format { kText, kMarkdown, kJsonl, kJournal };

// Appends story `seed` in `format` to `out`. `withSeed` puts a line
// "seed N" before a text story (the search's output).
void AppendStory(Format format, uint32_t seed, const Told& told, bool withSeed, std::string& out);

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
