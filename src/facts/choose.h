// Choosing a character by what it is: conditions on its facts as a person
// writes them ("race=dwarf", "age>=100", "married"), checked against what
// the tables can produce before any story is told.
#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "core/facts.h"
#include "core/teller.h"
#include "facts/rows.h"

namespace backstory {

// A condition a person chooses a character by: `fact` `op` value. A words
// or text fact compares `word` (a words fact's word is one of its values,
// so spelt as the table spells it); a number or yes/no fact compares
// `number` (yes is 1). A fact the story never tells (no weapon line) has no
// value: it is unequal to every value and fails every comparison of order.
enum class Compare : uint8_t { kEqual, kNotEqual, kLess, kLessOrEqual, kGreater, kGreaterOrEqual };

struct Condition {
  Fact fact;
  Compare compare;
  std::string_view word;
  int64_t number = 0;
};

// Whether `note` (nullptr: the story does not tell the fact) meets `c`;
// `words` are the story's words for it where the note holds no word (a
// name).
bool Holds(const Condition& c, const FactNote* note, std::string_view words);

// The operators of a condition, each as a person writes it, a longer one
// before the one it starts with.
struct Operator {
  std::string_view text;
  Compare compare;
};
inline constexpr Operator kOperators[] = {
    {"!=", Compare::kNotEqual}, {"<=", Compare::kLessOrEqual}, {">=", Compare::kGreaterOrEqual},
    {"=", Compare::kEqual},     {"<", Compare::kLess},         {">", Compare::kGreater},
};

// The bytes the operators are made of: a fact's name ends at the first.
inline constexpr std::string_view kOperatorBytes = "!=<>";
static_assert(
    [] {
      for (const Operator& op : kOperators) {
        for (const char c : op.text) {
          if (kOperatorBytes.find(c) == std::string_view::npos) return false;
        }
      }
      for (const char c : kOperatorBytes) {
        bool used = false;
        for (const Operator& op : kOperators) used = used || op.text.find(c) != std::string_view::npos;
        if (!used) return false;
      }
      return true;
    }(),
    "the operator bytes are those of the operators");

// The longest condition taken, in bytes: far past any fact's name and
// value, and short enough that the nearest value is found at once.
inline constexpr std::size_t kConditionMost = 1000;

// The conditions a character is chosen by. A teller that listens to a
// choice ends a story as soon as a condition on a fact it decides fails.
class Choice final : public NoteListener {
 public:
  // The conditions' words are views of the choice's own texts: a copy's
  // would be the original's. A move keeps them (the list's nodes move).
  Choice() = default;
  Choice(const Choice&) = delete;
  Choice& operator=(const Choice&) = delete;
  Choice(Choice&&) = default;
  Choice& operator=(Choice&&) = default;
  ~Choice() = default;

  // Adds one condition: a fact's key, an operator and a value, or the key of
  // a yes/no fact alone (yes). Words are compared as the story writes them,
  // case ignored; numbers with = != < <= > >=. On a fault returns false and
  // one line that names it, with the nearest valid names ("no race
  // 'dwarff'; did you mean 'dwarf'?").
  bool Add(std::string_view text, std::string& error);

  const std::vector<Condition>& conditions() const { return conditions_; }
  bool empty() const { return conditions_.empty(); }

  // Whether some character could meet every condition, as far as the tables
  // and the ties between facts can tell (a value no row produces, two
  // conditions on one fact that exclude each other, or children asked of
  // one who is not married, cannot be met); if not, `why` says which.
  bool CanBeMet(std::string& why) const;

  // The facts the conditions name, and whether those on `f` hold in the
  // story `t` tells.
  uint32_t FactsHeard() const override { return facts_; }
  bool Heard(const Teller& t, Fact f) const override;

 private:
  std::vector<Condition> conditions_;
  uint32_t facts_ = 0;
  std::list<std::string> texts_;  // the words of text facts, kept for the views
};

// The fact that `name` names: its key, case and the spaces around it
// ignored. nullptr, and in `error` one line with the nearest key, if none.
const FactRow* FactNamed(std::string_view name, std::string& error);

// Every value a fact can take, read from the tables: the words of a words
// fact, "yes" and "no", or for a number one line with its range.
std::vector<std::string> ListValues(Fact f);
// The facts and their kinds, a line each: "race  words".
std::vector<std::string> ListFacts();

}  // namespace backstory
