#include "lab/match.h"

#include <hs/hs.h>

#include <cstdint>

namespace backstory {
namespace {

// Hyperscan compiles every pattern into one automaton that reads a story
// once, whatever the number of patterns, and never backtracks.
class HyperscanMatcher final : public Matcher {
 public:
  HyperscanMatcher(hs_database_t* database, std::size_t wanted, std::size_t excluded)
      : database_(database),
        allWanted_(wanted == 64 ? ~uint64_t{0} : (uint64_t{1} << wanted) - 1),
        wanted_(wanted),
        anyExcluded_(excluded > 0) {}
  ~HyperscanMatcher() override { hs_free_database(database_); }

  class HsScratch final : public Scratch {
   public:
    explicit HsScratch(hs_database_t* database) { hs_alloc_scratch(database, &scratch); }
    ~HsScratch() override { hs_free_scratch(scratch); }
    hs_scratch_t* scratch = nullptr;
  };

  std::unique_ptr<Scratch> NewScratch() const override { return std::make_unique<HsScratch>(database_); }

  bool Matches(std::string_view text, Scratch& scratch) const override {
    State state{this, 0, false};
    hs_scan(database_, text.data(), static_cast<unsigned>(text.size()), 0,
            static_cast<HsScratch&>(scratch).scratch, OnMatch, &state);
    return !state.excluded && state.wanted == allWanted_;
  }

 private:
  struct State {
    const HyperscanMatcher* matcher;
    uint64_t wanted;
    bool excluded;
  };

  // Stops the scan as soon as the answer is known.
  static int OnMatch(unsigned id, unsigned long long, unsigned long long, unsigned, void* context) {
    State& state = *static_cast<State*>(context);
    if (id >= state.matcher->wanted_) {
      state.excluded = true;
      return 1;
    }
    state.wanted |= uint64_t{1} << id;
    return state.wanted == state.matcher->allWanted_ && !state.matcher->anyExcluded_ ? 1 : 0;
  }

  hs_database_t* database_;
  uint64_t allWanted_;
  std::size_t wanted_;
  bool anyExcluded_;
};

}  // namespace

std::unique_ptr<Matcher> Matcher::Compile(const std::vector<std::string>& wanted,
                                          const std::vector<std::string>& excluded,
                                          std::string& error) {
  std::vector<const char*> patterns;
  for (const std::string& p : wanted) patterns.push_back(p.c_str());
  for (const std::string& p : excluded) patterns.push_back(p.c_str());
  if (wanted.size() > 64 || excluded.size() > 64) {
    error = "at most 64 patterns of each kind";
    return nullptr;
  }
  std::vector<unsigned> flags(patterns.size(), HS_FLAG_CASELESS | HS_FLAG_SINGLEMATCH | HS_FLAG_ALLOWEMPTY);
  std::vector<unsigned> ids(patterns.size());
  for (unsigned i = 0; i < ids.size(); ++i) ids[i] = i;
  hs_database_t* database = nullptr;
  hs_compile_error_t* failure = nullptr;
  if (hs_compile_multi(patterns.data(), flags.data(), ids.data(), static_cast<unsigned>(patterns.size()),
                       HS_MODE_BLOCK, nullptr, &database, &failure) != HS_SUCCESS) {
    const int index = failure->expression;
    if (index >= 0 && static_cast<std::size_t>(index) < patterns.size()) {
      const bool isWanted = static_cast<std::size_t>(index) < wanted.size();
      error = std::string("invalid pattern ") + (isWanted ? "--match '" : "--not '") + patterns[index] +
              "': " + failure->message;
    } else {
      error = std::string("cannot compile the patterns: ") + failure->message;
    }
    hs_free_compile_error(failure);
    return nullptr;
  }
  return std::make_unique<HyperscanMatcher>(database, wanted.size(), excluded.size());
}

}  // namespace backstory
