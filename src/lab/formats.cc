/*
 * Writes a story through its format's row in kFormats and hands collected output on.
 */
#include "lab/formats.h"

#include <string>

namespace backstory {

void AppendStory(Format format, uint32_t seed, const StoryView& told, bool withSeed, std::string& out) {
  for (const FormatRow& row : kFormats) {
    if (row.format != format) continue;
    if (withSeed && row.seedLine) out.append("seed ").append(std::to_string(seed)).append("\r\n");
    row.append(seed, told, out);
  }
}

// FlushIfFull leaves a remainder below its limit, so finish with this.
void LabOutput::Flush() {
  out_.Take(text_);
  text_.clear();
}

}  // namespace backstory
