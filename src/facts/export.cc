#include "facts/export.h"

#include <charconv>

#include "core/version.h"
#include "facts/card.h"
#include "facts/rows.h"

namespace backstory {
namespace {

void AppendNumber(int64_t n, std::string& out) {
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

void AppendKey(std::string_view key, bool& first, std::string& out) {
  if (!first) out.push_back(',');
  first = false;
  out.push_back('"');
  out.append(key).append("\":");
}

void AppendQuoted(std::string_view text, std::string& out) {
  out.push_back('"');
  AppendJsonString(text, out);
  out.push_back('"');
}

}  // namespace

void AppendMarkdown(uint32_t seed, const StoryView& told, std::string& out) {
  out.append("## ").append(told.Word(Fact::kName)).append(" (seed ");
  AppendNumber(seed, out);
  out.append(")\n");
  for (int i = 0; i < told.notes.paragraphs; ++i) {
    out.append("\n");
    AppendLines(told.Paragraph(i), out);
  }
  out.append("\n");
}

// Every fact the story tells, in the table's order; a key with a dot goes
// into the object its first part names ("father.trade"). Where the story's
// words say more than the value, a key ending in "InStory" gives them.
void AppendFactsJson(const StoryView& told, std::string& out) {
  out.push_back('{');
  bool first = true;
  std::string_view object;  // the nested object open now, or empty
  bool firstInObject = true;
  for (const FactRow& row : Facts()) {
    if (!told.notes.Has(row.fact)) continue;
    const std::size_t dot = row.key.find('.');
    const std::string_view outer = dot == std::string_view::npos ? std::string_view() : row.key.substr(0, dot);
    const std::string_view key = dot == std::string_view::npos ? row.key : row.key.substr(dot + 1);
    if (outer != object) {
      if (!object.empty()) out.push_back('}');
      object = outer;
      if (!object.empty()) {
        AppendKey(object, first, out);
        out.push_back('{');
        firstInObject = true;
      }
    }
    bool& firstHere = object.empty() ? first : firstInObject;
    AppendKey(key, firstHere, out);
    const FactNote& note = told.notes[row.fact];
    switch (row.kind) {
      case FactKind::kWords:
      case FactKind::kText: AppendQuoted(told.Word(row.fact), out); break;
      case FactKind::kNumber: AppendNumber(note.number, out); break;
      case FactKind::kYesNo: out.append(note.number != 0 ? "true" : "false"); break;
    }
    if (const std::string_view words = InStory(told, row.fact); !words.empty()) {
      AppendKey(std::string(key) + "InStory", firstHere, out);
      AppendQuoted(words, out);
    }
  }
  if (!object.empty()) out.push_back('}');
  out.push_back('}');
}

void AppendJson(uint32_t seed, const StoryView& told, std::string& out) {
  out.append("{\"seed\":");
  AppendNumber(seed, out);
  out.append(",\"text\":");
  AppendQuoted(told.AfterBanner(), out);
  out.append(",\"character\":");
  AppendFactsJson(told, out);
  out.push_back('}');
}

namespace {

// Text in HTML: the characters that would be read as markup escaped.
std::string Html(std::string_view text) {
  std::string html;
  for (const char c : text) {
    switch (c) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default: html += c;
    }
  }
  return html;
}

// A paragraph's sentences joined by spaces, as a reader sees them.
std::string Sentences(std::string_view paragraph) {
  std::string joined;
  while (!paragraph.empty()) {
    const std::size_t end = paragraph.find("\r\n");
    if (end != 0) joined.append(joined.empty() ? "" : " ").append(paragraph.substr(0, end));
    paragraph.remove_prefix(end + 2);
  }
  return joined;
}

// A document id as Foundry Virtual Tabletop makes them, 16 letters and
// digits: `kind` (10 of them) and the seed in 6 digits of base 62, so that
// a seed's entry has the same ids in every export.
std::string FoundryId(std::string_view kind, uint32_t seed) {
  static constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string id(kind);
  id.resize(kind.size() + 6);
  for (std::size_t at = id.size(); at > kind.size(); seed /= 62) id[--at] = kDigits[seed % 62];
  return id;
}

// The Foundry version the entries are made for: what its own export of a
// journal entry carries, for the data it migrates on import.
constexpr std::string_view kFoundryStats =
    "\"_stats\":{\"coreVersion\":\"13.340\",\"systemId\":null,\"systemVersion\":null,\"createdTime\":null,"
    "\"modifiedTime\":null,\"lastModifiedBy\":null,\"compendiumSource\":null,\"duplicateSource\":null}";

}  // namespace

void AppendJournal(uint32_t seed, const StoryView& told, std::string& out) {
  const std::string name(told.Word(Fact::kName));
  std::string html;
  for (int i = 0; i < told.notes.paragraphs; ++i) html += "<p>" + Html(Sentences(told.Paragraph(i))) + "</p>";
  html += "<h2>At a glance</h2><ul>";
  for (const CardLine& line : Card(told))
    html += "<li><strong>" + Html(line.label) + ":</strong> " + Html(line.text) + "</li>";
  html += "</ul><p>Seed " + std::to_string(seed) + " of backstory " + std::string(kVersion) + ".</p>";
  // Every field of Foundry's own export, in its order: the entry's and its
  // page's ids, the page's fields for the other kinds of page, ownership,
  // flags and the version it was made for.
  out.append("{\"_id\":\"" + FoundryId("backstoryJ", seed) + "\",\"name\":");
  AppendQuoted(name, out);
  out.append(",\"pages\":[{\"_id\":\"" + FoundryId("backstoryP", seed) + "\",\"name\":");
  AppendQuoted(name, out);
  out.append(
      ",\"type\":\"text\",\"system\":{},\"title\":{\"show\":true,\"level\":1},\"image\":{},"
      "\"text\":{\"format\":1,\"content\":");
  AppendQuoted(html, out);
  out.append(
      ",\"markdown\":\"\"},\"video\":{\"controls\":true,\"loop\":false,\"autoplay\":false,\"volume\":0.5},"
      "\"src\":null,\"sort\":0,\"ownership\":{\"default\":-1},\"flags\":{},");
  out.append(kFoundryStats);
  out.append("}],\"folder\":null,\"sort\":0,\"ownership\":{\"default\":0},\"flags\":{\"backstory\":{\"seed\":");
  AppendNumber(seed, out);
  out.append(",\"version\":");
  AppendQuoted(kVersion, out);
  out.append(",\"character\":");
  AppendFactsJson(told, out);
  out.append("}},");
  out.append(kFoundryStats);
  out.append("}");
}

namespace {

std::string_view KindName(FactKind kind) {
  switch (kind) {
    case FactKind::kWords: return "words";
    case FactKind::kText: return "text";
    case FactKind::kNumber: return "number";
    case FactKind::kYesNo: return "yes/no";
  }
  return "";
}

std::string_view ChoiceName(FactChoice choice) {
  switch (choice) {
    case FactChoice::kNone: return "";
    case FactChoice::kList: return "list";
    case FactChoice::kRange: return "range";
    case FactChoice::kYesNo: return "yes/no";
  }
  return "";
}

}  // namespace

void AppendFactTable(std::string& out) {
  out.push_back('[');
  bool first = true;
  for (const FactRow& row : Facts()) {
    if (!first) out.push_back(',');
    first = false;
    out.append("{\"key\":");
    AppendQuoted(row.key, out);
    out.append(",\"kind\":");
    AppendQuoted(KindName(row.kind), out);
    if (row.kind == FactKind::kWords) {
      out.append(",\"values\":[");
      bool firstValue = true;
      for (const std::string_view value : row.values()) {
        if (!firstValue) out.push_back(',');
        firstValue = false;
        AppendQuoted(value, out);
      }
      out.push_back(']');
    }
    if (row.kind == FactKind::kNumber) {
      const NumberRange range = RangeOf(row.fact);
      out.append(",\"least\":");
      AppendNumber(range.least, out);
      out.append(",\"most\":");
      AppendNumber(range.most, out);
    }
    if (!row.label.empty()) {
      out.append(",\"label\":");
      AppendQuoted(row.label, out);
    }
    if (row.choice != FactChoice::kNone) {
      out.append(",\"choice\":");
      AppendQuoted(ChoiceName(row.choice), out);
    }
    out.push_back('}');
  }
  out.push_back(']');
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

}  // namespace backstory
