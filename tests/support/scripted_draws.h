// Test harness: scripted draws, captured output, prepared records.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/character.h"
#include "core/random.h"

namespace backstory {

// Hands out given results in order. Each entry is (n the section must ask
// for, result to give). A call with another n, a call past the end of the
// script, or results left over at the end of the test each fail the test.
class ScriptedDraws final : public DrawScript {
 public:
  using Script = std::vector<std::pair<int, int>>;
  ScriptedDraws(std::initializer_list<std::pair<int, int>> script);
  explicit ScriptedDraws(const Script& script);
  ~ScriptedDraws();
  ScriptedDraws(const ScriptedDraws&) = delete;
  ScriptedDraws& operator=(const ScriptedDraws&) = delete;

  // Appends more draws, for scripts built in pieces.
  void Add(int n, int result);
  void Add(std::initializer_list<std::pair<int, int>> more);
  void Add(const Script& more);
  int Next(int n) override;
  std::size_t left() const { return script_.size() - next_; }

 private:
  std::vector<std::pair<int, int>> script_;
  std::size_t next_ = 0;
};

// Runs `section` and returns exactly what it wrote.
template <class Section>
std::string Capture(Section section);

// A record as ResetCharacter leaves it, with `looks` 100, ready for a section.
Character PreparedCharacter();
// The record exactly as a story starts it: zeroed, then ResetCharacter, with
// 100 for its looks draw.
void ResetRecord();

// The draws of GenerateName for the name "Abab Ababab".
std::vector<std::pair<int, int>> MinimalName();
inline constexpr const char* kMinimalName = "Abab Ababab";

// The script of three dice that sum to `total`, 0 to 15, as three Random(6).
std::vector<std::pair<int, int>> Dice(int total);

std::string CaptureImpl(void (*run)(void*), void* section);

template <class Section>
std::string Capture(Section section) {
  return CaptureImpl([](void* s) { (*static_cast<Section*>(s))(); }, &section);
}

}  // namespace backstory
