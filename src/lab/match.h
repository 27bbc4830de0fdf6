// The search's patterns: regular expressions, case ignored, all of which
// must match somewhere in a story and none of the excluded ones.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace backstory {

class Matcher {
 public:
  // Compiles the patterns; on a bad one returns nullptr and a line naming
  // it and what is wrong in `error`.
  static std::unique_ptr<Matcher> Compile(const std::vector<std::string>& wanted,
                                          const std::vector<std::string>& excluded,
                                          std::string& error);
  virtual ~Matcher() = default;

  // What a thread needs to match on its own.
  class Scratch {
   public:
    virtual ~Scratch() = default;
  };
  virtual std::unique_ptr<Scratch> NewScratch() const = 0;

  virtual bool Matches(std::string_view text, Scratch& scratch) const = 0;
};

}  // namespace backstory
