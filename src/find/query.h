// What a person types in the page's find field, and the test it makes of a
// story:
//   words "and phrases"   every word and every quoted phrase must appear,
//                         case ignored; a quote must be closed
//   /expression/          a pattern of the dialect (find/pattern.h), which
//   /expression/i         may be followed by the flag i (case is ignored
//                         anyway); any other flag is refused
// An empty query, one of spaces only and one of more than kMaxLength
// characters are refused. Every refusal is one sentence to show as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "find/pattern.h"
#include "find/regex.h"

namespace backstory::find {

class Query {
 public:
  static constexpr std::size_t kMaxLength = 1000;

  // Reads `text`; returns an empty string, or what is wrong with it.
  static std::string Parse(std::string_view text, Query& query);

  // Whether some text made of `alphabet` may match; false: none does.
  bool CanMatch(const ByteSet& alphabet) const;
  bool Matches(std::string_view text);

  // The words and phrases, or the one expression.
  const std::vector<std::string>& terms() const { return terms_; }
  bool expression() const { return expression_; }

 private:
  std::vector<std::string> terms_;
  bool expression_ = false;
  std::vector<Pattern> patterns_;
  std::vector<Dfa> dfas_;
};

}  // namespace backstory::find
