/*
 * Turns typed conditions into checked ones and tells whether a story meets them. Choice::Add
 * splits a text at its operator, finds the fact, reads the value by the fact's kind and stores a
 * Condition; a refused text stores nothing and gets an error line, with a suggested name where one
 * is near. CanBeMet weighs the stored conditions together against the tables' values and the ties
 * between facts. Heard applies them, through Holds, to one fact of a story being told. ListValues
 * and ListFacts read the same rows to show what can be asked for.
 */
#include "facts/choose.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <map>
#include <memory>
#include <set>

#include "core/name.h"
#include "echo/echo.h"
#include "facts/rows.h"
#include "facts/ties.h"
#include "household/household.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// Changes A to Z alone, whatever the locale; the bytes of other letters stay as they are.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
}

// Strips spaces only, not tabs, and returns a view into the same text, so the caller's bytes must
// outlive the result.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The number of single-letter edits from one word to the other.
std::size_t Distance(std::string_view a, std::string_view b) {
  // One row of the edit-distance table is kept: row[j] is the cost of turning the letters of `a`
  // read so far into the first j of `b`. Before any are read that is j insertions.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      // row[j] still holds the previous letter's cost (drop a letter), row[j - 1] already holds
      // this one's (add a letter), and `diagonal` is the old row[j - 1] (keep or replace). So
      // "dwarff" to "dwarf" costs 1, and a change of case costs nothing.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// "; did you mean 'dwarf'?" for the nearest of `names`, when one is near:
// the one the words end with, as a story's words end with what they are
// ("dwarf-slayer" is a slayer, a "loving housewife" a housewife), or the
// one a few letters off.
std::string Nearest(std::string_view wanted, const std::vector<std::string_view>& names) {
  const std::string lowered = Lowered(wanted);
  // The same words with other spaces between them.
  const auto words = [](std::string_view text) {
    std::string joined;
    for (const char c : text) {
      // A space is kept only after something other than a space, so leading and repeated spaces
      // vanish; one left at the end is popped below.
      if (c != ' ' || (!joined.empty() && joined.back() != ' ')) joined.push_back(Lower(c));
    }
    if (joined.ends_with(' ')) joined.pop_back();
    return joined;
  };
  for (const std::string_view name : names) {
    if (words(name) == words(wanted)) return "; did you mean '" + std::string(name) + "'?";
  }
  std::string_view last;
  for (const std::string_view name : names) {
    // The longest name the words end with wins. It must be shorter than the words, which also
    // keeps the index of the byte before it in range, and that byte must be a space, "-" or "/",
    // so that a name is not matched in the middle of a word.
    if (name.size() < lowered.size() && name.size() > last.size() && lowered.ends_with(Lowered(name)) &&
        std::string_view(" -/").find(lowered[lowered.size() - name.size() - 1]) != std::string_view::npos) {
      last = name;
    }
  }
  if (!last.empty()) return "; did you mean '" + std::string(last) + "'?";
  std::string_view best;
  std::size_t bestDistance = SIZE_MAX;
  for (const std::string_view name : names) {
    // Strictly less, so of names equally far the first in the list is suggested.
    const std::size_t d = Distance(wanted, name);
    if (d < bestDistance) {
      best = name;
      bestDistance = d;
    }
  }
  // Near: a few letters off, or the one that contains it.
  const bool near = bestDistance <= std::max<std::size_t>(2, wanted.size() / 3) ||
                    (!wanted.empty() && Lowered(best).find(lowered) != std::string::npos);
  if (near) return "; did you mean '" + std::string(best) + "'?";
  // Else those that contain it, however far, for a few letters or more:
  // "father" is father.name, father.standing or father.trade; a few names
  // at the most.
  std::vector<std::string_view> holding;
  for (const std::string_view name : names) {
    if (lowered.size() >= 3 && Lowered(name).find(lowered) != std::string::npos) holding.push_back(name);
  }
  if (holding.empty() || holding.size() > 4) return "";
  std::string said = "; did you mean ";
  for (std::size_t i = 0; i < holding.size(); ++i) {
    // Two names read "'a' or 'b'", three read "'a', 'b' or 'c'".
    if (i > 0) said += i + 1 == holding.size() ? " or " : ", ";
    said.append("'").append(holding[i]).append("'");
  }
  return said + "?";
}

// A value echoed back: a long one shortened, control bytes written out.
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(Echo(text)).push_back('\'');
  return quoted;
}

const FactRow* FindIgnoringCase(std::string_view key) {
  for (const FactRow& row : Facts()) {
    if (Lowered(row.key) == Lowered(key)) return &row;
  }
  return nullptr;
}

std::vector<std::string_view> Keys() {
  std::vector<std::string_view> keys;
  for (const FactRow& row : Facts()) keys.push_back(row.key);
  return keys;
}

std::string_view CompareText(Compare compare) {
  for (const Operator& op : kOperators) {
    if (op.compare == compare) return op.text;
  }
  return "";
}

// A condition as a person reads it back: "race=dwarf", "age>=100".
// A name is typed text: echoed as every echo of typed input is, escaped and
// cut short, never raw.
std::string Written(const Condition& c) {
  const FactRow& row = RowOf(c.fact);
  std::string value = row.kind == FactKind::kYesNo    ? (c.number != 0 ? "yes" : "no")
                      : row.kind == FactKind::kNumber ? std::to_string(c.number)
                      : row.kind == FactKind::kText   ? Echo(c.word)
                                                      : std::string(c.word);
  return std::string(row.key) + std::string(CompareText(c.compare)) + value;
}

// The same words, case ignored.
bool Equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

// `error` is written only when no key matches; on success it keeps what it held.
const FactRow* FactNamed(std::string_view name, std::string& error) {
  const std::string_view key = Trimmed(name);
  const FactRow* row = FindIgnoringCase(key);
  if (row == nullptr) error = "no fact " + Quoted(key) + Nearest(key, Keys()) + " (--list names them)";
  return row;
}

bool Choice::Add(std::string_view text, std::string& error) {
  // Checked before anything else, since the search for a near name compares the typed text letter
  // by letter with each candidate.
  if (text.size() > kConditionMost) {
    error = "a condition is " + std::to_string(kConditionMost) + " bytes at the most, not " +
            std::to_string(text.size()) + ": '" + Echo(text) + "'";
    return false;
  }
  // With no operator `at` is npos, and substr(0, at) below takes the whole text as the name.
  const std::size_t at = text.find_first_of(kOperatorBytes);
  if (Trimmed(text.substr(0, at)).empty()) {
    error = "a condition starts with a fact's name, such as race=dwarf (--list names them)";
    return false;
  }
  const FactRow* row = FactNamed(text.substr(0, at), error);
  if (row == nullptr) return false;
  // The number starts as 1, so the key of a yes/no fact on its own means yes: "married" is stored
  // like "married=yes".
  Condition c{row->fact, Compare::kEqual, {}, 1};
  std::string_view value;
  if (at == std::string_view::npos) {
    if (row->kind != FactKind::kYesNo) {
      error = std::string(row->key) + " needs a value, such as " + std::string(row->key) +
              (row->kind == FactKind::kNumber ? ">=10" : "=...") + " (--list " + std::string(row->key) +
              " shows its values)";
      return false;
    }
  } else {
    const std::string_view rest = text.substr(at);
    // The first match in kOperators is taken, so ">=10" is read as ">=" and "10", not as ">" and
    // "=10".
    const auto found = std::find_if(std::begin(kOperators), std::end(kOperators),
                                    [&](const Operator& o) { return rest.starts_with(o.text); });
    // Only a "!" without "=" gets here: each other operator byte is an operator by itself.
    if (found == std::end(kOperators)) {
      error = "'" + std::string(rest.substr(0, 1)) + "' stands only in '" + std::string(rest.substr(0, 1)) +
              "=', as in " + std::string(row->key) + std::string(rest.substr(0, 1)) + "=...";
      return false;
    }
    const std::string_view op = found->text;
    c.compare = found->compare;
    value = Trimmed(text.substr(at + op.size()));
    const bool ordered = c.compare != Compare::kEqual && c.compare != Compare::kNotEqual;
    if (ordered && row->kind != FactKind::kNumber) {
      error = std::string(row->key) + " is " + std::string(KindWords(row->kind)) + ": only = and != compare it, not " +
              std::string(op);
      return false;
    }
    if (value.empty()) {
      error = std::string(row->key) + std::string(op) + " needs a value after the " + std::string(op);
      return false;
    }
  }
  switch (row->kind) {
    case FactKind::kWords: {
      const std::vector<std::string_view> words = row->values();
      const auto found = std::find_if(words.begin(), words.end(), [&](std::string_view w) { return Equal(w, value); });
      if (found == words.end()) {
        error = "no " + std::string(row->key) + " " + Quoted(value) + Nearest(value, words) + " (--list " +
                std::string(row->key) + " shows them)";
        return false;
      }
      // The table's spelling is stored rather than the typed one. The tie check in CanBeMet looks
      // words up by exact match, and `value` is only a view of the caller's text.
      c.word = *found;
      break;
    }
    // The condition needs a copy that outlives the caller's text. A list's nodes stay where they
    // are as more are added, so earlier views remain valid.
    case FactKind::kText: c.word = texts_.emplace_back(value); break;
    case FactKind::kNumber: {
      const char* const end = value.data() + value.size();
      // One sign at the most: from_chars reads a "-", and "+" is skipped here.
      const bool plus = value.starts_with('+') && !value.starts_with("+-");
      const auto [stop, problem] = std::from_chars(value.data() + (plus ? 1 : 0), end, c.number);
      // from_chars reads past all the digits even when the number does not fit, so `stop` at the
      // end means the value was a well-formed number that is merely too large or too small. With
      // letters after the digits it falls to the next error instead.
      if (problem == std::errc::result_out_of_range && stop == end) {
        error = std::string(row->key) + " is a number: " + Quoted(value) + " is too far from 0 to compare";
        return false;
      }
      if (problem != std::errc{} || stop != end) {
        error = std::string(row->key) + " is a number: " + Quoted(value) + " is not one";
        // "age=>10" is age>=10 with its operator written the other way round.
        const std::string_view after = Trimmed(value.substr(1));
        long long number = 0;
        // "age=>10" is split at "=", which leaves ">10" as the value. The sign is moved to the
        // front to suggest "age>=10", but only when what follows it reads as a number to its end.
        if (c.compare == Compare::kEqual && (value.starts_with('<') || value.starts_with('>')) && !after.empty() &&
            std::from_chars(after.data(), after.data() + after.size(), number).ptr == after.data() + after.size()) {
          error += "; did you mean " + std::string(row->key) + value[0] + "=" + std::string(after) + "?";
        }
        return false;
      }
      break;
    }
    case FactKind::kYesNo:
      // Empty only when the key stood alone; an operator without a value was refused above.
      if (!value.empty()) {
        const std::string v = Lowered(value);
        if (v == "yes" || v == "true") {
          c.number = 1;
        } else if (v == "no" || v == "false") {
          c.number = 0;
        } else {
          error = std::string(row->key) + " is yes or no: " + Quoted(value) + " is neither";
          return false;
        }
      }
      break;
  }
  // Reached only once every check has passed. The fact's bit goes into the mask that FactsHeard
  // returns, so both must be updated together.
  conditions_.push_back(c);
  facts_ |= FactBit(c.fact);
  return true;
}

// Conditions on other facts count as holding here, so a true result speaks for `f` alone. Words
// are asked of the teller only when the note exists and holds none itself.
bool Choice::Heard(const Teller& t, Fact f) const {
  const FactNote* note = t.notes().Has(f) ? &t.notes()[f] : nullptr;
  const std::string_view words = note != nullptr && note->word.empty() ? t.WordsAtHand(f) : std::string_view();
  return std::all_of(conditions_.begin(), conditions_.end(),
                     [&](const Condition& c) { return c.fact != f || Holds(c, note, words); });
}

bool Holds(const Condition& c, const FactNote* note, std::string_view words) {
  // An untold fact is unequal to every value, so "!=" holds and each other comparison fails.
  if (note == nullptr) return c.compare == Compare::kNotEqual;
  // Words are compared for being the same or not, and nothing else.
  if (!c.word.empty()) return (c.compare == Compare::kEqual) == Equal(note->word.empty() ? words : note->word, c.word);
  switch (c.compare) {
    case Compare::kEqual: return note->number == c.number;
    case Compare::kNotEqual: return note->number != c.number;
    case Compare::kLess: return note->number < c.number;
    case Compare::kLessOrEqual: return note->number <= c.number;
    case Compare::kGreater: return note->number > c.number;
    case Compare::kGreaterOrEqual: return note->number >= c.number;
  }
  return false;
}

bool Choice::CanBeMet(std::string& why) const {
  // What the conditions leave of each fact they name, for the ties between
  // facts: a words fact's values and whether it may be untold, a number's
  // range.
  struct Left {
    std::vector<std::string_view> words;
    // Least above most, so the range starts out empty; only number and yes/no facts are given
    // another.
    NumberRange range{0, -1};
    bool untold = false;
  };
  std::map<Fact, Left> left;
  // The conditions on one fact joined for the message, such as "age>=10 and age<5"; empty when
  // there are none.
  const auto written = [&](Fact f) {
    std::string all;
    for (const Condition& c : conditions_) {
      if (c.fact == f) all += (all.empty() ? "" : " and ") + Written(c);
    }
    return all;
  };
  for (const FactRow& row : Facts()) {
    std::vector<const Condition*> on;
    for (const Condition& c : conditions_) {
      if (c.fact == row.fact) on.push_back(&c);
    }
    if (on.empty()) continue;
    const auto fail = [&](const std::string& reason) {
      why = "no character can be " + written(row.fact) + reason;
      return false;
    };
    if (row.kind == FactKind::kNumber || row.kind == FactKind::kYesNo) {
      NumberRange range = RangeOf(row.fact);
      // Kept as the tables gave it, since `range` is narrowed below and the message names the full
      // one.
      const NumberRange tables = range;
      std::set<int64_t> excluded;
      // Below the least or above the most leaves nothing; the number one
      // past is taken only within the range, where it cannot overflow.
      bool none = false;
      for (const Condition* c : on) {
        switch (c->compare) {
          // Both ends are clamped: 5 asked of 10 to 90 gives 10 to 5, which is empty. Two
          // different numbers empty it in the same way.
          case Compare::kEqual: range = {std::max(range.least, c->number), std::min(range.most, c->number)}; break;
          case Compare::kNotEqual: excluded.insert(c->number); break;
          case Compare::kLess:
            if (c->number <= range.least)
              none = true;
            else
              range.most = std::min(range.most, c->number - 1);
            break;
          case Compare::kLessOrEqual: range.most = std::min(range.most, c->number); break;
          case Compare::kGreater:
            if (c->number >= range.most)
              none = true;
            else
              range.least = std::max(range.least, c->number + 1);
            break;
          case Compare::kGreaterOrEqual: range.least = std::max(range.least, c->number); break;
        }
      }
      while (range.least <= range.most && excluded.count(range.least) != 0) ++range.least;
      while (range.least <= range.most && excluded.count(range.most) != 0) --range.most;
      if (none || range.least > range.most) {
        // With several conditions the message quotes them all and needs no more; a single one on a
        // number is explained by the range it misses.
        if (on.size() > 1 || row.kind == FactKind::kYesNo) return fail("");
        return fail(": " + std::string(row.key) + " is from " + std::to_string(tables.least) + " to " +
                    std::to_string(tables.most));
      }
      left[row.fact].range = range;
    } else {
      // Words: what one condition asks for exactly, the others must allow.
      const Condition* equal = nullptr;
      for (const Condition* c : on) {
        if (c->compare == Compare::kEqual) {
          if (equal != nullptr && !Equal(equal->word, c->word)) return fail("");
          equal = c;
        }
      }
      // A second pass, because the "=" may have been added after the "!=" that contradicts it.
      for (const Condition* c : on) {
        if (equal != nullptr && c->compare == Compare::kNotEqual && Equal(equal->word, c->word)) return fail("");
      }
      if (equal != nullptr && row.kind == FactKind::kText && !CouldBeName(equal->word)) {
        return fail(": a name is a first name and a family name, each of vowels and consonants by turns");
      }
      if (row.kind == FactKind::kWords) {
        Left& l = left[row.fact];
        l.words = row.values();
        for (const Condition* c : on) {
          // Under "=" this drops the values that differ from the word, under "!=" the one that
          // matches it.
          std::erase_if(l.words,
                        [&](std::string_view w) { return Equal(w, c->word) != (c->compare == Compare::kEqual); });
        }
        // A fact the story may leave untold is unequal to every value.
        l.untold = row.untold && equal == nullptr;
        if (l.words.empty() && !l.untold) return fail("");
      }
    }
  }
  // Each tie holds: some group of it has values of both facts left.
  const auto fits = [&](Fact f, const TiedValues& values) {
    // A fact that left no entry, being unconditioned or a text fact, fits every group.
    const auto found = left.find(f);
    if (found == left.end()) return true;
    const Left& l = found->second;
    if (values.untold && l.untold) return true;
    for (const std::string_view word : values.words) {
      if (std::find(l.words.begin(), l.words.end(), word) != l.words.end()) return true;
    }
    // Two ranges overlap when each begins no later than the other ends: 10 to 20 and 20 to 30
    // share 20.
    return std::any_of(values.ranges.begin(), values.ranges.end(),
                       [&](const NumberRange& r) { return r.least <= l.range.most && l.range.least <= r.most; });
  };
  for (std::size_t i = 0; i < TieCount(); ++i) {
    // A tie can only fail through a fact with an entry in `left`, so the others are passed over
    // before TieAt is called.
    if (!left.contains(TieFirst(i)) && !left.contains(TieSecond(i))) continue;
    const Tie& tie = TieAt(i);
    // One group must suit both facts at once. If the first fact fits only one group and the second
    // only another, each is possible alone but the pair is not.
    if (std::none_of(tie.groups.begin(), tie.groups.end(),
                     [&](const TiedGroup& g) { return fits(tie.first, g.first) && fits(tie.second, g.second); })) {
      const std::string first = written(tie.first), second = written(tie.second);
      why = "no character can be " + first;
      // Either side may have no conditions of its own, and then the " and " is left out.
      why.append(first.empty() || second.empty() ? "" : " and ").append(second).append(": ").append(tie.reason);
      return false;
    }
  }
  return true;
}

// Words and yes/no come back as values that Add accepts after "="; numbers and text give a single
// line of description instead.
std::vector<std::string> ListValues(Fact f) {
  const FactRow& row = RowOf(f);
  switch (row.kind) {
    case FactKind::kWords: {
      std::vector<std::string> values;
      for (const std::string_view w : row.values()) values.emplace_back(w);
      return values;
    }
    case FactKind::kYesNo: return {"yes", "no"};
    case FactKind::kNumber: {
      const NumberRange range = RangeOf(f);
      return {"a whole number from " + std::to_string(range.least) + " to " + std::to_string(range.most)};
    }
    case FactKind::kText: return {"words made up letter by letter for each character, not from a list"};
  }
  return {};
}

std::vector<std::string> ListFacts() {
  std::size_t width = 0;
  // The longest key is measured first, so that the kinds line up in one column two spaces past it.
  for (const FactRow& row : Facts()) width = std::max(width, row.key.size());
  std::vector<std::string> lines;
  for (const FactRow& row : Facts()) {
    std::string line(row.key);
    line.resize(width + 2, ' ');
    lines.push_back(line.append(KindWords(row.kind)));
  }
  return lines;
}

}  // namespace backstory
