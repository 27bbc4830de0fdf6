// The WebAssembly core's calls beside the library's own (include/
// backstory/backstory.h, compiled in and exported as they are): what the
// page shows of a story, and a search's run over a range given in 32 bits,
// since a 64-bit number does not cross into JavaScript as one.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "backstory/backstory.h"
#include "facts/card.h"
#include "facts/export.h"
#include "find/query.h"
#include "tell/tell.h"

namespace {

// As the library gives a text: its length always, the bytes and a NUL when
// they fit.
int Give(const std::string& text, char* buffer, size_t capacity, size_t* length) {
  if (length == nullptr || (buffer == nullptr && capacity != 0)) return BACKSTORY_BAD_ARGUMENT;
  *length = text.size();
  if (capacity < text.size() + 1) return BACKSTORY_BUFFER_TOO_SMALL;
  std::memcpy(buffer, text.data(), text.size() + 1);
  return BACKSTORY_OK;
}

std::unique_ptr<backstory::Teller> teller;

backstory::StoryView ViewOf(uint32_t seed) {
  if (teller == nullptr) teller = std::make_unique<backstory::Teller>();
  return backstory::TellSeed(*teller, seed);
}

void AppendQuoted(const std::string& text, std::string& out) {
  out.push_back('"');
  backstory::AppendJsonString(text, out);
  out.push_back('"');
}

}  // namespace

extern "C" {

// As backstory-lab --format markdown.
EMSCRIPTEN_KEEPALIVE int backstory_markdown(uint32_t seed, char* buffer, size_t capacity, size_t* length) {
  std::string markdown;
  backstory::AppendMarkdown(seed, ViewOf(seed), markdown);
  return Give(markdown, buffer, capacity, length);
}

// The character at a glance, as a JSON array of [label, text] pairs.
EMSCRIPTEN_KEEPALIVE int backstory_card(uint32_t seed, char* buffer, size_t capacity, size_t* length) {
  std::string json = "[";
  for (const backstory::CardLine& line : backstory::Card(ViewOf(seed))) {
    if (json.size() > 1) json.push_back(',');
    json.push_back('[');
    AppendQuoted(line.label, json);
    json.push_back(',');
    AppendQuoted(line.text, json);
    json.push_back(']');
  }
  json.push_back(']');
  return Give(json, buffer, capacity, length);
}

// How the core reads a query: {"expression":false,"terms":["dwarf","a
// female"]}, the words and phrases, or the one expression's source; a
// query it refuses is BACKSTORY_BAD_ARGUMENT.
EMSCRIPTEN_KEEPALIVE int backstory_terms(const char* words, char* buffer, size_t capacity, size_t* length) {
  if (words == nullptr) return BACKSTORY_BAD_ARGUMENT;
  backstory::find::Query query;
  if (!backstory::find::Query::Parse(words, query).empty()) return BACKSTORY_BAD_ARGUMENT;
  std::string json = query.expression() ? "{\"expression\":true,\"terms\":[" : "{\"expression\":false,\"terms\":[";
  for (const std::string& term : query.terms()) {
    if (json.back() != '[') json.push_back(',');
    AppendQuoted(term, json);
  }
  json += "]}";
  return Give(json, buffer, capacity, length);
}

// backstory_search_run over `count` seeds from `first`; sets *looked too.
EMSCRIPTEN_KEEPALIVE int backstory_search_chunk(backstory_search* search, uint32_t first, uint32_t count,
                                                uint32_t* found, uint32_t* looked) {
  if (looked == nullptr) return BACKSTORY_BAD_ARGUMENT;
  const int status = backstory_search_run(search, first, count, found);
  *looked = static_cast<uint32_t>(backstory_search_looked(search));
  return status;
}

}  // extern "C"
