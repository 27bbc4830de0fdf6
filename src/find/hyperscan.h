// The dialect written for Hyperscan: the same texts match as with our own
// matcher. Nothing here needs Hyperscan itself; the lab compiles the result.
#pragma once

#include <string>

#include "find/pattern.h"

namespace backstory::find {

struct HyperscanPattern {
  // To compile with case ignored and ^ at every line's start
  // (HS_FLAG_CASELESS | HS_FLAG_MULTILINE), and empty matches allowed.
  // `.` is written [^\r\n], a $ that may end the pattern "\r or the end of
  // the text", and a $ before a \r nothing at all.
  std::string expression;
  // No text at all matches: Hyperscan refuses such a pattern, so there is
  // nothing to compile.
  bool never = false;
};

HyperscanPattern ToHyperscan(const Pattern& pattern);

}  // namespace backstory::find
