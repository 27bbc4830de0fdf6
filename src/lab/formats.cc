#include "lab/formats.h"

#include <string>

#include "facts/export.h"

namespace backstory {

void AppendStory(Format format, uint32_t seed, const Told& told, bool withSeed, std::string& out) {
  switch (format) {
    case Format::kText:
      if (withSeed) out.append("seed ").append(std::to_string(seed)).append("\r\n");
      out.append(told.text);
      break;
    case Format::kMarkdown: AppendMarkdown(seed, told, out); break;
    case Format::kJsonl:
      AppendJson(seed, told, out);
      out.push_back('\n');
      break;
    case Format::kJournal:
      AppendJournal(seed, told, out);
      out.push_back('\n');
      break;
  }
}

void LabOutput::Flush() {
  out_.Take(text_);
  text_.clear();
}

}  // namespace backstory
