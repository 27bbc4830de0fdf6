// The search's patterns, in the dialect of find/pattern.h: all of the
// wanted ones must match somewhere in a story and none of the excluded ones.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "find/set.h"

namespace backstory {

class Matcher {
 public:
  // kFailed: the engine could not tell, which is never taken for "no".
  enum class Verdict { kNo, kYes, kFailed };

  // Compiles parsed patterns; on failure returns nullptr and one line that
  // says why in `error`.
  static std::unique_ptr<Matcher> Compile(const find::PatternSet& patterns, std::string& error);
  // Parses the patterns first; a bad one is named in `error`.
  static std::unique_ptr<Matcher> Compile(const std::vector<std::string>& wanted,
                                          const std::vector<std::string>& excluded, std::string& error);
  // The engine this lab was built with.
  static std::string_view Engine();
  virtual ~Matcher() = default;

  // What a thread needs to match on its own.
  class Scratch {
   public:
    virtual ~Scratch() = default;
    // Why the engine failed, making this scratch or in a scan; empty while
    // it works.
    std::string failure;
  };
  // Never null; one that could not be made has its failure set.
  virtual std::unique_ptr<Scratch> NewScratch() const = 0;

  // kFailed leaves the reason in scratch.failure.
  virtual Verdict Matches(std::string_view text, Scratch& scratch) const = 0;
};

inline std::unique_ptr<Matcher> Matcher::Compile(const std::vector<std::string>& wanted,
                                                 const std::vector<std::string>& excluded, std::string& error) {
  find::PatternSet patterns;
  error = patterns.Parse(wanted, excluded);
  return error.empty() ? Compile(patterns, error) : nullptr;
}

}  // namespace backstory
