// Test harness: tellers whose draws follow a script, captured text,
// prepared records.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/character.h"
#include "core/teller.h"

namespace backstory {

// Hands out given results in order. Each entry is (n the section must ask
// for, result to give). A call with another n, or a call past the end of the
// script, fails the test; so do results left over (see ScriptedTeller).
class ScriptedDraws final : public DrawScript {
 public:
  using Script = std::vector<std::pair<int, int>>;
  int Next(int n) override;
  void Add(const Script& more) { script_.insert(script_.end(), more.begin(), more.end()); }
  // Fails the test when draws are left over; then starts an empty script.
  void ExpectAllDrawn();

 private:
  Script script_;
  std::size_t next_ = 0;
};

namespace detail {
struct ScriptHolder {
  ScriptedDraws draws;
};
}  // namespace detail

// A teller whose draws follow a script: each Script() starts a new one once
// the last is used up, and one with draws left over fails the test, as
// does a teller destroyed with draws left over.
class ScriptedTeller : private detail::ScriptHolder, public Teller {
 public:
  ScriptedTeller() : Teller(draws) {}
  explicit ScriptedTeller(const ScriptedDraws::Script& script) : Teller(draws) { draws.Add(script); }
  ScriptedTeller(std::initializer_list<std::pair<int, int>> script) : ScriptedTeller(ScriptedDraws::Script(script)) {}
  ~ScriptedTeller();

  void Script(const ScriptedDraws::Script& script) {
    draws.ExpectAllDrawn();
    draws.Add(script);
  }
  void Script(std::initializer_list<std::pair<int, int>> script) { Script(ScriptedDraws::Script(script)); }
  // Appends more draws, for scripts built in pieces.
  void Add(const ScriptedDraws::Script& more) { draws.Add(more); }
  void Add(std::initializer_list<std::pair<int, int>> more) { draws.Add(ScriptedDraws::Script(more)); }
  void Add(int n, int result) { draws.Add({{n, result}}); }
};

// Runs `section` (a section, or something that tells with `t`) from an
// empty text and returns exactly what it wrote.
template <class Section>
std::string Capture(Teller& t, Section section) {
  t.Clear();
  if constexpr (std::is_invocable_v<Section, Teller&>) {
    section(t);
  } else {
    section();
  }
  return std::string(t.Text());
}

// A record as the reset leaves it, with 100 for its looks draw, age and
// adultAge 18 and sex 1, ready for a section.
Character PreparedCharacter();
// The record exactly as a story starts it: zeroed, then the reset, with
// 100 for its looks draw.
void ResetRecord(Teller& t);

// The draws of GenerateName for the name "Abab Ababab".
std::vector<std::pair<int, int>> MinimalName();
inline constexpr const char* kMinimalName = "Abab Ababab";

// The script of three dice that sum to `total`, 0 to 15, as three Random(6).
std::vector<std::pair<int, int>> Dice(int total);

}  // namespace backstory
