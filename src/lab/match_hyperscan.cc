#include <hs/hs.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "echo/echo.h"
#include "find/hyperscan.h"
#include "lab/match.h"

namespace backstory {
namespace {

// The dialect's meaning, with the translation of find/hyperscan.h: case
// ignored, ^ at every line's start; a story stops being read at its first
// match of each pattern; a pattern that matches the empty text matches
// every story, as it does with our own automata.
constexpr unsigned kFlags = HS_FLAG_CASELESS | HS_FLAG_MULTILINE | HS_FLAG_SINGLEMATCH | HS_FLAG_ALLOWEMPTY;

std::string Describe(hs_error_t status) {
  switch (status) {
    case HS_INVALID: return "Hyperscan was handed an invalid parameter (HS_INVALID)";
    case HS_NOMEM: return "Hyperscan could not allocate memory (HS_NOMEM)";
    case HS_SCRATCH_IN_USE: return "Hyperscan's scratch space was in use by another scan (HS_SCRATCH_IN_USE)";
    case HS_ARCH_ERROR: return "Hyperscan does not run on this processor (HS_ARCH_ERROR)";
    case HS_BAD_ALIGN: return "Hyperscan was handed badly aligned memory (HS_BAD_ALIGN)";
    case HS_BAD_ALLOC: return "Hyperscan's allocator gave badly aligned memory (HS_BAD_ALLOC)";
    case HS_INSUFFICIENT_SPACE: return "Hyperscan's scratch space was too small (HS_INSUFFICIENT_SPACE)";
    default: return "Hyperscan failed with error " + std::to_string(status);
  }
}

// For the tests, a fault that a real engine could meet: BACKSTORY_LAB_FAULT
// set to "scratch" makes the scratch space fail to be made, to "scan" gives
// each thread a scratch made for another, smaller database, so that every
// scan fails.
std::string_view Fault() {
  const char* fault = std::getenv("BACKSTORY_LAB_FAULT");
  return fault != nullptr ? fault : "";
}

// Hyperscan compiles every pattern into one automaton that reads a story
// once, whatever the number of patterns, and never backtracks.
class HyperscanMatcher final : public Matcher {
 public:
  // `wanted` patterns have the ids 0 to wanted - 1, the excluded ones after
  // them. A null database: nothing to scan for.
  HyperscanMatcher(hs_database_t* database, std::size_t wanted, bool anyExcluded, bool neverMatches)
      : database_(database),
        allWanted_(wanted == 64 ? ~uint64_t{0} : (uint64_t{1} << wanted) - 1),
        wanted_(wanted),
        anyExcluded_(anyExcluded),
        neverMatches_(neverMatches) {}
  ~HyperscanMatcher() override { hs_free_database(database_); }

  class HsScratch final : public Scratch {
   public:
    ~HsScratch() override { hs_free_scratch(scratch); }
    hs_scratch_t* scratch = nullptr;
  };

  std::unique_ptr<Scratch> NewScratch() const override {
    auto made = std::make_unique<HsScratch>();
    if (database_ == nullptr) return made;
    hs_database_t* database = database_;
    hs_database_t* other = nullptr;
    if (Fault() == "scratch") {
      database = nullptr;
    } else if (Fault() == "scan") {
      hs_compile_error_t* failure = nullptr;
      if (hs_compile("x", 0, HS_MODE_BLOCK, nullptr, &other, &failure) != HS_SUCCESS) hs_free_compile_error(failure);
      database = other;
    }
    const hs_error_t status = hs_alloc_scratch(database, &made->scratch);
    hs_free_database(other);
    if (status != HS_SUCCESS) made->failure = "cannot make Hyperscan's scratch space: " + Describe(status);
    return made;
  }

  Verdict Matches(std::string_view text, Scratch& scratch) const override {
    if (neverMatches_) return Verdict::kNo;
    if (database_ == nullptr) return Verdict::kYes;
    if (!scratch.failure.empty()) return Verdict::kFailed;
    State state{this, 0, false};
    const hs_error_t status = hs_scan(database_, text.data(), static_cast<unsigned>(text.size()), 0,
                                      static_cast<HsScratch&>(scratch).scratch, OnMatch, &state);
    if (status != HS_SUCCESS && status != HS_SCAN_TERMINATED) {
      scratch.failure = "a scan failed: " + Describe(status);
      return Verdict::kFailed;
    }
    return !state.excluded && state.wanted == allWanted_ ? Verdict::kYes : Verdict::kNo;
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
  bool neverMatches_;
};

}  // namespace

std::unique_ptr<Matcher> Matcher::Compile(const find::PatternSet& patterns, std::string& error) {
  struct Entry {
    std::string expression;
    bool wanted;
    std::size_t index;  // among its kind
  };
  std::vector<Entry> entries;
  bool neverMatches = false;
  for (std::size_t i = 0; i < patterns.wanted().size(); ++i) {
    const find::HyperscanPattern written = find::ToHyperscan(patterns.wanted()[i]);
    neverMatches = neverMatches || written.never;
    entries.push_back({written.expression, true, i});
  }
  for (std::size_t i = 0; i < patterns.excluded().size(); ++i) {
    const find::HyperscanPattern written = find::ToHyperscan(patterns.excluded()[i]);
    if (!written.never) entries.push_back({written.expression, false, i});
  }
  if (neverMatches) return std::make_unique<HyperscanMatcher>(nullptr, 0, false, true);
  // Hyperscan refuses a pattern that it proves can never match (\b\B, say),
  // which the dialect accepts: a wanted one then fails every story, an
  // excluded one leaves none out.
  while (true) {
    std::size_t wanted = 0;
    for (const Entry& e : entries) wanted += e.wanted;
    if (entries.empty()) return std::make_unique<HyperscanMatcher>(nullptr, 0, false, false);
    std::vector<const char*> expressions;
    expressions.reserve(entries.size());
    for (const Entry& e : entries) expressions.push_back(e.expression.c_str());
    std::vector<unsigned> flags(entries.size(), kFlags);
    std::vector<unsigned> ids(entries.size());
    for (unsigned i = 0; i < ids.size(); ++i) ids[i] = i;
    hs_database_t* database = nullptr;
    hs_compile_error_t* failure = nullptr;
    if (hs_compile_multi(expressions.data(), flags.data(), ids.data(), static_cast<unsigned>(entries.size()),
                         HS_MODE_BLOCK, nullptr, &database, &failure) == HS_SUCCESS) {
      return std::make_unique<HyperscanMatcher>(database, wanted, entries.size() > wanted, false);
    }
    const int index = failure->expression;
    const std::string message = failure->message;
    hs_free_compile_error(failure);
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) {
      error = "Hyperscan cannot compile the patterns: " + message;
      return nullptr;
    }
    const Entry& entry = entries[static_cast<std::size_t>(index)];
    if (message == "Pattern can never match.") {
      if (entry.wanted) return std::make_unique<HyperscanMatcher>(nullptr, 0, false, true);
      entries.erase(entries.begin() + index);
      continue;
    }
    const std::string& source = (entry.wanted ? patterns.wantedSources() : patterns.excludedSources())[entry.index];
    error = std::string("Hyperscan cannot compile ") + (entry.wanted ? "--match '" : "--not '") + Echo(source) +
            "': " + message;
    return nullptr;
  }
}

std::string_view Matcher::Engine() { return "Hyperscan"; }

}  // namespace backstory
