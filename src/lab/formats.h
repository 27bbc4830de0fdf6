// The ways the lab hands a story over: the program's own bytes, Markdown for
// notes, or one JSON object per line for tools. All are views of one Told.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lab/told.h"

namespace backstory {

enum class Format { kText, kMarkdown, kJsonl };

// Appends story `seed` in `format` to `out`. `withSeed` puts a line
// "seed N" before a text story (the search's output).
void AppendStory(Format format, uint32_t seed, const Told& told, bool withSeed, std::string& out);

// A story's words without the space or the article's "n" that join them to
// the sentence: " farmer" and "n archer" give "farmer" and "archer".
std::string_view Bare(std::string_view words);

// Appends `text` as the contents of a JSON string (without the quotes).
void AppendJsonString(std::string_view text, std::string& out);

// Collects the lab's output and hands it to standard output in large writes;
// a failed write ends the run with status 101, as for the program.
class LabOutput {
 public:
  std::string& text() { return text_; }
  void FlushIfFull() {
    if (text_.size() >= kFlushAt) Flush();
  }
  void Flush();

 private:
  static constexpr std::size_t kFlushAt = 32 * 1024;
  std::string text_;
};

}  // namespace backstory
