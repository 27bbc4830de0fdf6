#include "lab/formats.h"

#include <charconv>

#include "core/writer.h"

namespace backstory {
namespace {

void AppendNumber(uint64_t n, std::string& out) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, result.ptr);
}

// A paragraph's sentences, one per line with LF, without its empty line.
void AppendLines(std::string_view paragraph, std::string& out) {
  while (!paragraph.empty()) {
    const std::size_t end = paragraph.find("\r\n");
    if (end != 0) out.append(paragraph.substr(0, end)).append("\n");
    paragraph.remove_prefix(end + 2);
  }
}

void AppendMarkdown(uint32_t seed, const Told& told, std::string& out) {
  out.append("## ").append(told[told.name]).append(" (seed ");
  AppendNumber(seed, out);
  out.append(")\n");
  for (int i = 0; i < told.paragraphs; ++i) {
    out.append("\n");
    AppendLines(told.Paragraph(i), out);
  }
  out.append("\n");
}

class Json {
 public:
  explicit Json(std::string& out) : out_(out) {}
  Json& Open() {
    out_.push_back('{');
    first_ = true;
    return *this;
  }
  Json& Close() {
    out_.push_back('}');
    first_ = false;
    return *this;
  }
  Json& Key(std::string_view key) {
    if (!first_) out_.push_back(',');
    first_ = false;
    out_.push_back('"');
    out_.append(key).append("\":");
    return *this;
  }
  Json& String(std::string_view key, std::string_view value) {
    Key(key).out_.push_back('"');
    AppendJsonString(value, out_);
    out_.push_back('"');
    return *this;
  }
  Json& Number(std::string_view key, int64_t value) {
    Key(key);
    if (value < 0) out_.push_back('-');
    AppendNumber(static_cast<uint64_t>(value < 0 ? -value : value), out_);
    return *this;
  }
  Json& Bool(std::string_view key, bool value) {
    Key(key).out_.append(value ? "true" : "false");
    return *this;
  }
  Json& Object(std::string_view key) {
    Key(key);
    return Open();
  }
  // A count, and how the story words it where that is not a number.
  Json& Count(std::string_view key, int value, std::string_view words, std::string_view wordsKey) {
    Number(key, value);
    if (words == "innumerable") String(wordsKey, words);
    return *this;
  }

 private:
  std::string& out_;
  bool first_ = true;
};

void AppendJsonLine(uint32_t seed, const Told& told, std::string& out) {
  const Character& c = told.record;
  Json json(out);
  json.Open().Number("seed", seed).String("text", told.Story());
  json.Object("character")
      .String("name", told[told.name])
      .String("sex", c.sex == 1 ? "male" : "female")
      .String("race", told[told.race])
      .String("world", told[told.world]);
  json.Object("father").String("name", told[told.fatherName]).String("trade", Bare(told[told.fatherTrade])).Close();
  json.Object("mother").String("name", told[told.motherName]).String("trade", Bare(told[told.motherTrade])).Close();
  json.Count("brothers", told.brothers, told[told.brothersWords], "brothersInStory")
      .Count("sisters", told.sisters, told[told.sistersWords], "sistersInStory")
      .String("trade", Bare(told[told.trade]))
      .Number("age", c.age)
      .String("alignment", told[told.alignment])
      .Number("heightInches", c.heightInches)
      .Number("weightLbs", c.weightLbs)
      .Bool("married", told.married)
      .Count("sons", c.sonCount, told[told.sonsWords], "sonsInStory")
      .Count("daughters", c.daughterCount, told[told.daughtersWords], "daughtersInStory");
  int64_t gold = 0;
  const std::string_view goldWords = told[told.gold];
  std::from_chars(goldWords.data(), goldWords.data() + goldWords.size(), gold);
  json.Number("gold", gold).String("wealth", told[told.wealth]);
  json.Close().Close();
  out.push_back('\n');
}

}  // namespace

std::string_view Bare(std::string_view words) {
  if (words.starts_with(' ')) return words.substr(1);
  if (words.starts_with("n ")) return words.substr(2);
  return words;
}

void AppendJsonString(std::string_view text, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (c < 0x20) {
          out.append("\\u00").push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 15]);
        } else {
          out.push_back(ch);
        }
    }
  }
}

void AppendStory(Format format, uint32_t seed, const Told& told, bool withSeed, std::string& out) {
  switch (format) {
    case Format::kText:
      if (withSeed) {
        out.append("seed ");
        AppendNumber(seed, out);
        out.append("\r\n");
      }
      out.append(told.text);
      break;
    case Format::kMarkdown:
      AppendMarkdown(seed, told, out);
      break;
    case Format::kJsonl:
      AppendJsonLine(seed, told, out);
      break;
  }
}

void LabOutput::Flush() {
  WriteToStandardOutput(text_);
  text_.clear();
}

}  // namespace backstory
