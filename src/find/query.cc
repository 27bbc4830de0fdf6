/*
 * Turns typed text into terms, each term into a pattern, and each pattern into an automaton that
 * stories are run through. Text starting with a slash gives a single term, and other text is split
 * into words and quoted phrases. Parse has to succeed first: until then there are no patterns or
 * automata, and both tests answer false.
 */
#include "find/query.h"

#include <cctype>

namespace backstory::find {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  // Counts the bytes that start a character, so a two-byte UTF-8 letter counts once.
  for (const char c : text) n += !IsContinuation(c);
  return n;
}

// A phrase as the story shows it: its lines joined by spaces, so that a
// space after a full stop (where a line may end) is a space or a line end.
Pattern PhraseOf(std::string_view phrase) {
  if (phrase.find(". ") == std::string_view::npos) return Pattern::Literal(phrase);
  std::string source;
  for (std::size_t i = 0; i < phrase.size(); ++i) {
    const char c = phrase[i];
    const bool ascii = static_cast<unsigned char>(c) < 0x80;
    if (c == ' ' && i > 0 && phrase[i - 1] == '.') {
      // Only a space right after a full stop gets the choice: "a. b" becomes a\.(?: |\r\n)b.
      source += "(?: |\\r\\n)";
    } else {
      // Letters and digits stay bare because a backslash would change their meaning (\d is a
      // digit), and bytes of non-ASCII characters because the dialect escapes ASCII only.
      if (ascii && !std::isalnum(static_cast<unsigned char>(c))) source.push_back('\\');
      source.push_back(c);
    }
  }
  Pattern pattern;
  return Pattern::Parse(source, pattern).empty() ? pattern : Pattern::Literal(phrase);
}

constexpr std::string_view kEmpty = "Type what the story must say: words, \"a phrase\" or /a regular expression/.";

}  // namespace

std::string Query::Parse(std::string_view text, Query& query) {
  // A refusal further down can leave words in terms_, but never patterns or automata.
  query = Query();
  std::size_t first = 0, last = text.size();
  while (first < last && IsSpace(text[first])) ++first;
  while (last > first && IsSpace(text[last - 1])) --last;
  const std::string_view trimmed = text.substr(first, last - first);
  if (Characters(trimmed) > kMaxLength)
    return "That is too long to look for: " + std::to_string(kMaxLength) + " characters at the most.";
  if (trimmed.empty()) return std::string(kEmpty);

  if (trimmed.front() == '/') {
    // The last slash closes, so inner ones need no escape: /a/b/ looks for a/b, while /a/b is
    // refused for its flag b.
    const std::size_t close = trimmed.rfind('/');
    if (close == 0) {
      // Counted from 1 in the untrimmed text: after two spaces the slash is character 3.
      return "The regular expression at character " + std::to_string(Characters(text.substr(0, first)) + 1) +
             " is never closed: end it with /.";
    }
    const std::string_view flags = trimmed.substr(close + 1);
    for (std::size_t i = 0; i < flags.size(); ++i) {
      const char flag = flags[i];
      if (flag != 'i') {
        const bool letter = (flag >= 'a' && flag <= 'z') || (flag >= 'A' && flag <= 'Z');
        if (!letter) return "Only the flag i may follow the closing / of a regular expression.";
        return std::string("The flag ") + flag +
               " does not work here: only i may follow the closing / (case is always ignored).";
      }
      if (flags.find('i', i + 1) != std::string_view::npos) return "The flag i is given twice.";
    }
    const std::string_view source = trimmed.substr(1, close - 1);
    Pattern pattern;
    if (const std::string error = Pattern::Parse(source, pattern); !error.empty())
      return "That regular expression does not work: " + error + ".";
    query.expression_ = true;
    query.terms_.emplace_back(source);
    query.patterns_.push_back(std::move(pattern));
  } else {
    // Walks the untrimmed text so that the position in the quote message fits what was typed.
    for (std::size_t i = 0; i < text.size();) {
      if (IsSpace(text[i])) {
        ++i;
      } else if (text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) {
          return "The quote at character " + std::to_string(Characters(text.substr(0, i)) + 1) +
                 " is never closed: end the phrase with another \".";
        }
        // An empty pair of quotes adds no term; if nothing else was typed, the query is refused as
        // empty.
        if (close > i + 1) query.terms_.emplace_back(text.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        std::size_t end = i;
        while (end < text.size() && !IsSpace(text[end]) && text[end] != '"') ++end;
        // A quote also ends a word: ab"c d" gives ab and c d.
        query.terms_.emplace_back(text.substr(i, end - i));
        i = end;
      }
    }
    if (query.terms_.empty()) return std::string(kEmpty);
    for (const std::string& term : query.terms_) query.patterns_.push_back(PhraseOf(term));
  }
  for (const Pattern& pattern : query.patterns_) query.dfas_.emplace_back(Regex(pattern));
  return {};
}

bool Query::CanMatch(const ByteSet& alphabet) const {
  for (const Pattern& pattern : patterns_) {
    if (!find::CanMatch(pattern, alphabet)) return false;
  }
  return !patterns_.empty();
}

// Not const, since each Dfa adds states to its cache as it reads; threads must not share a Query
// here.
bool Query::Matches(std::string_view text) {
  for (Dfa& dfa : dfas_) {
    if (!dfa.Matches(text)) return false;
  }
  return !dfas_.empty();
}

}  // namespace backstory::find
