// Where Hyperscan is not there (Windows, or a system without it): our own
// automata, one DFA per pattern and thread.
#include "find/set.h"
#include "lab/match.h"

namespace backstory {
namespace {

class BuiltinMatcher final : public Matcher {
 public:
  explicit BuiltinMatcher(const find::PatternSet& patterns) : compiled_(patterns) {}

  class SetScratch final : public Scratch {
   public:
    explicit SetScratch(const find::SetSearch& compiled) : search(compiled) {}
    find::SetSearch search;
  };

  // Each thread builds its DFAs on its own; the compiled patterns are shared.
  std::unique_ptr<Scratch> NewScratch() const override { return std::make_unique<SetScratch>(compiled_); }

  Verdict Matches(std::string_view text, Scratch& scratch) const override {
    return static_cast<SetScratch&>(scratch).search.Matches(text) ? Verdict::kYes : Verdict::kNo;
  }

 private:
  const find::SetSearch compiled_;
};

}  // namespace

std::unique_ptr<Matcher> Matcher::Compile(const find::PatternSet& patterns, std::string&) {
  return std::make_unique<BuiltinMatcher>(patterns);
}

std::string_view Matcher::Engine() { return "builtin"; }

}  // namespace backstory
