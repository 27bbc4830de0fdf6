// A small JSON reader for the tests: what the exports write, read back by
// code of the tests' own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backstory {

struct JsonField;

struct Json {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  double number = 0.0;
  std::string text;
  std::vector<Json> items;        // an array's
  std::vector<JsonField> fields;  // an object's, in their order (a pair would need Json whole)

  // An object's field, or null when it has none.
  const Json* Find(std::string_view key) const;
  bool Is(Kind k) const { return kind == k; }
};

struct JsonField {
  std::string key;
  Json value;
};

// Reads one JSON value that fills `text` (white space around it allowed).
// Returns false, with `error` saying what and where, for anything else.
bool ParseJson(std::string_view text, Json& value, std::string& error);

}  // namespace backstory
