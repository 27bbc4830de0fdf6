/*
 * Turns JSON text into a tree of Json values by recursive descent. ParseJson empties the caller's
 * value and runs one Parser over the text; Document reads the single outer value, and Value picks
 * a reader by the first byte, with Object and Array calling Value again for what they hold. They
 * share one position, at_, which only moves forward. The first failure stores its reason and
 * passes false up to Document, which adds the byte where reading stopped.
 */
#include "support/json.h"

#include <cstdlib>

namespace backstory {
namespace {

// Keeps only a view, so the text must outlive it. One Parser serves one Document call, since at_
// and error_ are not set back.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  bool Document(Json& value, std::string& error) {
    Space();
    if (!Value(value, 0)) {
      error = error_ + " at byte " + std::to_string(at_);
      return false;
    }
    Space();
    // For "1 2" the number ends at byte 1, the space is skipped, and at_ is 2 of 3, so the 2 is
    // reported at byte 2.
    if (at_ != text_.size()) {
      error = "text after the value at byte " + std::to_string(at_);
      return false;
    }
    return true;
  }

 private:
  bool Fail(const char* why) {
    error_ = why;
    return false;
  }

  void Space() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  bool Literal(std::string_view word) {
    // Only the word's own length is compared: "truex" passes here and leaves at_ on the x, which
    // the caller then refuses as text after the value or as a missing separator.
    if (text_.substr(at_, word.size()) != word) return Fail("not a JSON value");
    at_ += word.size();
    return true;
  }

  bool Value(Json& value, int depth) {
    // Bounds the recursion, and so the stack. The outermost value has depth 0, so 65 arrays can
    // nest, but a value inside the 65th has depth 65 and fails.
    if (depth > 64) return Fail("nested too deep");
    if (at_ >= text_.size()) return Fail("a value is missing");
    switch (text_[at_]) {
      case '{': return Object(value, depth);
      case '[': return Array(value, depth);
      case '"': value.kind = Json::Kind::kString; return String(value.text);
      case 't':
        value.kind = Json::Kind::kBool;
        value.boolean = true;
        return Literal("true");
      case 'f':
        value.kind = Json::Kind::kBool;
        value.boolean = false;
        return Literal("false");
      case 'n': value.kind = Json::Kind::kNull; return Literal("null");
      default: return Number(value);
    }
  }

  bool Object(Json& value, int depth) {
    value.kind = Json::Kind::kObject;
    ++at_;
    Space();
    // The empty object is taken only here; in the loop a key must follow, so a comma right before
    // the closing brace is refused.
    if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
    for (;;) {
      Space();
      std::string key;
      if (at_ >= text_.size() || text_[at_] != '"') return Fail("a key is missing");
      if (!String(key)) return false;
      Space();
      if (at_ >= text_.size() || text_[at_] != ':') return Fail("':' is missing");
      ++at_;
      Space();
      Json field;
      if (!Value(field, depth + 1)) return false;
      // A repeated key is kept as a further field in text order, and Find returns the first of
      // them.
      value.fields.push_back({std::move(key), std::move(field)});
      Space();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == '}') return ++at_, true;
      return Fail("',' or '}' is missing");
    }
  }

  bool Array(Json& value, int depth) {
    value.kind = Json::Kind::kArray;
    ++at_;
    Space();
    if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
    for (;;) {
      Space();
      Json item;
      if (!Value(item, depth + 1)) return false;
      value.items.push_back(std::move(item));
      Space();
      if (at_ < text_.size() && text_[at_] == ',') {
        ++at_;
        continue;
      }
      if (at_ < text_.size() && text_[at_] == ']') return ++at_, true;
      return Fail("',' or ']' is missing");
    }
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Expects at_ on the opening quote. It appends to `out`, so `out` must come in empty to hold
  // just this string.
  bool String(std::string& out) {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) return Fail("a string is not ended");
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return Fail("a control character in a string");
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) return Fail("a string is not ended");
      const char e = text_[at_++];
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          unsigned code = 0;
          for (int i = 0; i < 4; ++i) {
            const int h = at_ < text_.size() ? Hex(text_[at_]) : -1;
            if (h < 0) return Fail("a \\u escape without four hexadecimal digits");
            code = code * 16 + static_cast<unsigned>(h);
            ++at_;
          }
          // The exports write ASCII; a code past it is kept as UTF-8 of
          // the basic plane (a surrogate is taken as it stands).
          if (code < 0x80) {
            out.push_back(static_cast<char>(code));
          } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
          } else {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
          }
          break;
        }
        default: return Fail("an unknown escape in a string");
      }
    }
  }

  bool Number(Json& value) {
    const std::size_t start = at_;
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const std::size_t digits = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    if (at_ == digits) return Fail("not a JSON value");
    // `digits` lies past the sign, so 0, -0 and 0.5 pass while 01 and -01 fail.
    if (text_[digits] == '0' && at_ - digits > 1) return Fail("a number with a leading zero");
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      const std::size_t fraction = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      if (at_ == fraction) return Fail("a number without digits after its point");
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      const std::size_t exponent = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      if (at_ == exponent) return Fail("a number without digits in its exponent");
    }
    value.kind = Json::Kind::kNumber;
    // The copy gives strtod the terminating null that a view lacks. strtod also takes forms such
    // as "inf" and hexadecimal, so the checks above must come first. Whole numbers beyond 2^53 may
    // be rounded.
    value.number = std::strtod(std::string(text_.substr(start, at_ - start)).c_str(), nullptr);
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

const Json* Json::Find(std::string_view key) const {
  for (const auto& [name, value] : fields) {
    if (name == key) return &value;
  }
  return nullptr;
}

bool ParseJson(std::string_view text, Json& value, std::string& error) {
  // The readers append to text, items and fields, so a value used before must be emptied first.
  // After a failure it may hold part of the tree.
  value = Json{};
  return Parser(text).Document(value, error);
}

}  // namespace backstory
