/*
 * Turns the source text of a pattern into a tree of nodes, kept in one vector and linked by index,
 * and tells whether such a tree can match within a given set of bytes. The parser descends from
 * alternatives to sequences to atoms and their repeats, sharing one read position and passing the
 * automaton's estimated size upwards, so that an oversized pattern is refused while it is being
 * read. Once the tree is complete, a second pass checks where each ^ and $ stands and marks those
 * at the pattern's edge. The first error is kept and ends both passes; the caller then gets its
 * message and an emptied pattern.
 */
#include "find/pattern.h"

#include <algorithm>

#include "echo/echo.h"

namespace backstory::find {

ByteSet ByteSet::Of(std::string_view bytes) {
  ByteSet set;
  // Without the cast, a char of 0x80 or above could be negative and turn into a huge index.
  for (const char c : bytes) set.Add(static_cast<unsigned char>(c));
  return set;
}

// Both ends are included. A `first` above `last` gives an empty set without complaint, so Class
// checks the order before it calls this.
ByteSet ByteSet::Range(unsigned first, unsigned last) {
  ByteSet set;
  for (unsigned b = first; b <= last; ++b) set.Add(b);
  return set;
}

void ByteSet::AddAll(const ByteSet& other) {
  for (int i = 0; i < 4; ++i) words_[i] |= other.words_[i];
}

ByteSet ByteSet::Intersect(const ByteSet& other) const {
  ByteSet set;
  for (int i = 0; i < 4; ++i) set.words_[i] = words_[i] & other.words_[i];
  return set;
}

// All 256 byte values take part, so the complement of an ASCII set holds every byte from 0x80 up.
// That is why `.` or [^a] matches one byte, not one whole UTF-8 character.
ByteSet ByteSet::Complement() const {
  ByteSet set;
  for (int i = 0; i < 4; ++i) set.words_[i] = ~words_[i];
  return set;
}

bool ByteSet::Empty() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }

int ByteSet::Count() const {
  int count = 0;
  for (const uint64_t w : words_) count += __builtin_popcountll(w);
  return count;
}

// Built on the first call and shared from then on, so the reference stays valid; callers that need
// another set take a copy, as Complement does.
const ByteSet& WordBytes() {
  static const ByteSet word = [] {
    ByteSet set = ByteSet::Range('a', 'z');
    set.AddAll(ByteSet::Range('A', 'Z'));
    set.AddAll(ByteSet::Range('0', '9'));
    set.Add('_');
    return set;
  }();
  return word;
}

// No tab, underscore or byte above 0x7F is in this set, so CanMatch against it refuses a pattern
// that cannot do without one of them.
ByteSet StoryAlphabet() {
  ByteSet set = ByteSet::Range('a', 'z');
  set.AddAll(ByteSet::Range('A', 'Z'));
  set.AddAll(ByteSet::Range('0', '9'));
  set.AddAll(ByteSet::Of(" ',-./\r\n"));
  return set;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The bytes after the first in a UTF-8 sequence have the form 10xxxxxx, 0x80 to 0xBF.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Gives -1 for anything else, including the '\0' that Peek returns past the end, so a cut-off \x4
// is caught by the same test as \xZZ.
int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Both cases of every letter in the set: case is always ignored.
ByteSet CaseClosed(ByteSet set) {
  for (unsigned b = 'a'; b <= 'z'; ++b) {
    if (set.Has(b) || set.Has(b - 'a' + 'A')) {
      set.Add(b);
      set.Add(b - 'a' + 'A');
    }
  }
  return set;
}

const ByteSet& DigitBytes() {
  static const ByteSet digits = ByteSet::Range('0', '9');
  return digits;
}

const ByteSet& SpaceBytes() {
  static const ByteSet space = ByteSet::Of(" \t\n\v\f\r");
  return space;
}

// The character (counted from 1, a UTF-8 sequence as one) at byte `offset`.
std::size_t CharacterAt(std::string_view source, std::size_t offset) {
  // Counts the bytes before `offset` that start a character, plus one. In é*, where é takes two
  // bytes, the * at offset 2 is character 2.
  std::size_t n = 1;
  for (std::size_t i = 0; i < offset && i < source.size(); ++i) n += !IsContinuation(source[i]);
  return n;
}

// Cuts a size down to one above the limit: still too large for TooLarge, but small enough that
// further sums and products cannot overflow.
int64_t Saturated(int64_t value) { return std::min<int64_t>(value, kMaxSize + 1); }

}  // namespace

// Nodes refer to each other by index because push_back may move the vector: an index survives
// that, while a reference from node() must not be used after another Add.
int Pattern::Add(Node node) {
  nodes_.push_back(std::move(node));
  return static_cast<int>(nodes_.size()) - 1;
}

// Recursive descent over the source; every error stops the parse with one
// message, so no partial tree is ever used.
class Parser {
 public:
  Parser(std::string_view source, Pattern& pattern) : source_(source), pattern_(pattern) {}

  std::string Run() {
    if (source_.empty()) return "the pattern is empty";
    int64_t size = 0;
    const int root = Alternation(0, size);
    if (!error_.empty()) return error_;
    // Without an error, Alternation stops at the end of the source or at a ). At depth 0 no Group
    // is waiting for that ), so text left over here begins with one.
    if (at_ < source_.size()) return Fail(at_, "the ) at character %at% closes no group");
    pattern_.root_ = root;
    // What may stand beside each ^ and $: at the root, the pattern's edges.
    Walk(root, Side{true, false, false}, Side{true, false, false});
    return error_;
  }

 private:
  // The size that a node adds to the automaton, kept beside the tree.
  struct Sized {
    // -1 when the parse has failed; error_ must be tested before the index is used.
    int node;
    int64_t size;
  };

  // Keeps the first error, since later ones may merely follow from it. The mark %at% in a message
  // becomes the character number, not the byte offset, which would mislead after non-ASCII text.
  std::string Fail(std::size_t offset, std::string_view message) {
    if (!error_.empty()) return error_;
    std::string text(message);
    const std::string where = std::to_string(CharacterAt(source_, offset));
    if (const std::size_t mark = text.find("%at%"); mark != std::string::npos) text.replace(mark, 4, where);
    // Past the part that a message quotes, show the place itself too.
    if (CharacterAt(source_, offset) > 60) {
      // Starts ten bytes early, then steps back to the start of a character so that the quote does
      // not open in the middle of one. In ASCII text, offset 80 quotes bytes 70 to 93.
      std::size_t from = offset >= 10 ? offset - 10 : 0;
      while (from > 0 && IsContinuation(source_[from])) --from;
      text += " (near '" + Echo(source_.substr(from, 24)) + "')";
    }
    error_ = text;
    return error_;
  }

  // Also false after an error, which ends the loops that read on while there is more.
  bool More() const { return error_.empty() && at_ < source_.size(); }
  // Gives '\0' past the end, so callers may look ahead without checking the length. A NUL in the
  // source looks the same, so the end itself has to be tested through at_.
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < source_.size() ? source_[at_ + ahead] : '\0'; }

  // Every set that the parser puts in the tree passes through here, so case is ignored for escapes
  // too: \x41 matches a as well as A.
  int Leaf(ByteSet bytes) {
    Node node;
    node.op = Op::kBytes;
    node.bytes = CaseClosed(bytes);
    return pattern_.Add(std::move(node));
  }

  // Assertions are made here as well, with no children.
  int Composite(Op op, std::vector<int> children) {
    Node node;
    node.op = op;
    node.children = std::move(children);
    return pattern_.Add(std::move(node));
  }

  bool TooLarge(int64_t size, std::size_t offset) {
    if (size <= kMaxSize) return false;
    Fail(offset, "the pattern is too large at character %at%: its automaton would need more than " +
                     std::to_string(kMaxSize) + " states");
    return true;
  }

  // Each side adds its own size plus one state for the branch: ab|c counts 2 + 1 + 1 + 1 = 5.
  // Stops before a ) or at the end and leaves it to the caller to judge which was right.
  int Alternation(int depth, int64_t& size) {
    std::vector<int> sides;
    size = 0;
    while (true) {
      const std::size_t start = at_;
      int64_t sideSize = 0;
      const int side = Sequence(depth, sideSize);
      if (!error_.empty()) return -1;
      const bool bar = Peek() == '|' && at_ < source_.size();
      // This reference is good until the next node is added, so it is read before the loop goes
      // round.
      const Node& made = pattern_.node(side);
      // An empty side is refused here only if there is a | next to it. A lone empty side is passed
      // up, so that Group can report () as an empty group.
      if (made.op == Op::kConcat && made.children.empty() && (bar || !sides.empty())) {
        Fail(start, "an empty alternative at character %at%: each side of | needs something to match");
        return -1;
      }
      sides.push_back(side);
      size = Saturated(size + sideSize + 1);
      if (TooLarge(size, start)) return -1;
      if (!bar) break;
      ++at_;
    }
    // Without a | no branch is needed: the side stands for itself, and the state added for it is
    // taken off again.
    if (sides.size() == 1) {
      size -= 1;
      return sides.front();
    }
    return Composite(Op::kAlternate, std::move(sides));
  }

  int Sequence(int depth, int64_t& size) {
    std::vector<int> items;
    size = 0;
    while (More() && Peek() != '|' && Peek() != ')') {
      const std::size_t start = at_;
      Sized atom = Atom(depth);
      if (!error_.empty()) return -1;
      atom = Quantified(atom, start);
      if (!error_.empty()) return -1;
      items.push_back(atom.node);
      size = Saturated(size + atom.size);
      if (TooLarge(size, start)) return -1;
    }
    // A lone item is returned as it is, but a lone kConcat is wrapped in another. A kConcat
    // without children coming from here therefore means that nothing was read, which Alternation
    // and Group rely on.
    if (items.size() == 1 && pattern_.node(items.front()).op != Op::kConcat) return items.front();
    return Composite(Op::kConcat, std::move(items));
  }

  // A group around a lone assertion returns the assertion's own node, so (?:^)* is refused just
  // like ^*.
  bool IsAssertion(int node) const {
    const Op op = pattern_.node(node).op;
    return op == Op::kLineStart || op == Op::kLineEnd || op == Op::kWordBoundary || op == Op::kNotWordBoundary;
  }

  // Reads a count of a repeat; false if there is none.
  bool Count(int& value) {
    // Leaves `value` alone when there is no digit; Quantified then takes {n,} as unbounded.
    if (!IsDigit(Peek())) return false;
    int64_t n = 0;
    while (IsDigit(Peek())) {
      // Held at one above the limit, so a long run of digits cannot overflow and is still refused
      // as too large.
      n = std::min<int64_t>(n * 10 + (Peek() - '0'), int64_t{kMaxRepeat} + 1);
      ++at_;
    }
    value = static_cast<int>(n);
    return true;
  }

  Sized Quantified(Sized atom, std::size_t atomStart) {
    bool repeated = false;
    // After one repeat has been read the loop goes round again, just to see whether another
    // follows: a*b ends it, while a** is refused.
    while (More()) {
      const std::size_t start = at_;
      const char c = Peek();
      int min = 0, max = 0;
      if (c == '*') {
        min = 0, max = kUnbounded, ++at_;
      } else if (c == '+') {
        min = 1, max = kUnbounded, ++at_;
      } else if (c == '?') {
        min = 0, max = 1, ++at_;
      } else if (c == '{') {
        ++at_;
        if (!Count(min)) {
          Fail(start, "the { at character %at% starts no repeat count {n}, {n,} or {n,m}: write \\{ for the character");
          return atom;
        }
        // {3} means exactly three; a comma after the count replaces this maximum.
        max = min;
        if (Peek() == ',') {
          ++at_;
          if (!Count(max)) max = kUnbounded;
        }
        if (Peek() != '}') {
          Fail(start, "the { at character %at% starts no repeat count {n}, {n,} or {n,m}: write \\{ for the character");
          return atom;
        }
        ++at_;
        if (min > kMaxRepeat || max > kMaxRepeat) {
          Fail(start, "the repeat count at character %at% is above " + std::to_string(kMaxRepeat));
          return atom;
        }
        // kUnbounded is a mark and not a count, so it must not be compared with the minimum.
        if (max != kUnbounded && min > max) {
          Fail(start, "the repeat count at character %at% has its minimum above its maximum");
          return atom;
        }
      } else {
        break;
      }
      // The repeat as it was written, such as {2,3}, for the messages to quote.
      const std::string_view sign = source_.substr(start, at_ - start);
      if (repeated) {
        Fail(start, "the " + std::string(sign) + " at character %at% repeats a repeat: put the first in (?:...)");
        return atom;
      }
      if (atom.node < 0 || IsAssertion(atom.node)) {
        Fail(start, "the " + std::string(sign) + " at character %at% has nothing to repeat");
        return atom;
      }
      // Tested before the lazy ?, and at the second sign: without this, a++ would be reported as a
      // repeat of a repeat.
      if (Peek() == '+') {
        Fail(at_, "possessive repeats such as " + std::string(sign) + "+ (at character %at%) are not supported");
        return atom;
      }
      if (Peek() == '?') ++at_;  // lazy: the same texts match
      repeated = true;
      Node node;
      node.op = Op::kRepeat;
      node.children = {atom.node};
      node.min = min;
      node.max = max;
      // Every copy written out, and a step for each optional one.
      const int64_t copies = max == kUnbounded ? std::max(min, 1) : max;
      // For a{2,3} the atom has size 1 and there are 3 copies: 1 + 3 * 2 = 7. For a* one copy is
      // counted, giving 3, and for a{0} none, giving 1.
      const int64_t size = Saturated(1 + Saturated(copies * (atom.size + 1)));
      atom = Sized{pattern_.Add(std::move(node)), size};
      if (TooLarge(size, atomStart)) return atom;
    }
    return atom;
  }

  Sized Atom(int depth) {
    const std::size_t start = at_;
    const char c = Peek();
    switch (c) {
      case '(': return Group(depth);
      case '[': return Sized{Class(), 1};
      case '.': ++at_; return Sized{Leaf(ByteSet::Of("\r\n").Complement()), 1};
      case '^':
      case '$': {
        ++at_;
        const int node = Composite(c == '^' ? Op::kLineStart : Op::kLineEnd, {});
        // The position is stored in the node because Walk reports a misplaced ^ or $ after the
        // whole source has been read, when at_ no longer points to it.
        pattern_.nodes_[static_cast<std::size_t>(node)].offset = start;
        return Sized{node, 1};
      }
      case '\\': return Escape();
      case '*':
      case '+':
      // Quantified takes the repeats that follow an atom, so one that arrives here stands at the
      // start of a sequence: at the start of the pattern, or after ( or |.
      case '?': Fail(start, std::string("the ") + c + " at character %at% has nothing to repeat"); return Sized{-1, 0};
      case '{':
        Fail(start, "the { at character %at% starts no repeat count {n}, {n,} or {n,m}: write \\{ for the character");
        return Sized{-1, 0};
      default: break;
    }
    // A UTF-8 character is its bytes in order, repeated as one.
    if (static_cast<unsigned char>(c) >= 0xC0) {
      std::vector<int> bytes;
      do {
        bytes.push_back(Leaf(ByteSet::Of(source_.substr(at_, 1))));
        ++at_;
      } while (at_ < source_.size() && IsContinuation(Peek()));
      // A lead byte with no continuation after it is treated as a plain byte. Otherwise the bytes
      // are joined in one node, so that é+ repeats both bytes of é and not just the last.
      if (bytes.size() == 1) return Sized{bytes.front(), 1};
      const int64_t size = static_cast<int64_t>(bytes.size());
      return Sized{Composite(Op::kConcat, std::move(bytes)), size};
    }
    ++at_;
    return Sized{Leaf(ByteSet::Of(std::string_view(&c, 1))), 1};
  }

  Sized Group(int depth) {
    const std::size_t start = at_;
    // Each nested group adds a round of Group, Alternation, Sequence and Atom to the stack. The
    // limit bounds that recursion, and with it the later ones over the finished tree.
    if (depth >= kMaxDepth) {
      Fail(start, "groups are nested deeper than " + std::to_string(kMaxDepth) + " at character %at%");
      return Sized{-1, 0};
    }
    ++at_;
    if (Peek() == '?') {
      const char kind = Peek(1);
      const char next = Peek(2);
      if (kind == ':') {
        at_ += 2;
      } else if (kind == '=' || kind == '!') {
        Fail(start, std::string("lookahead (?") + kind + " at character %at% is not supported");
        return Sized{-1, 0};
      } else if (kind == '<' && (next == '=' || next == '!')) {
        // Must come before the test for named groups, which begin with the same (?<.
        Fail(start, std::string("lookbehind (?<") + next + " at character %at% is not supported");
        return Sized{-1, 0};
      } else if (kind == '<' || kind == 'P' || kind == '\'') {
        Fail(start, "named groups (at character %at%) are not supported: write (...) or (?:...)");
        return Sized{-1, 0};
      } else if (kind == '>') {
        Fail(start, "atomic groups (?> at character %at% are not supported");
        return Sized{-1, 0};
      } else if (kind == '#') {
        Fail(start, "comments (?# at character %at% are not supported");
        return Sized{-1, 0};
      } else if (IsLetter(kind) || kind == '-' || kind == '^') {
        Fail(start, "inline options such as (?i) (at character %at%) are not supported: case is always ignored");
        return Sized{-1, 0};
      } else {
        Fail(start, "(? at character %at% starts no group of this dialect: write (...) or (?:...)");
        return Sized{-1, 0};
      }
    }
    int64_t size = 0;
    const int inner = Alternation(depth + 1, size);
    if (!error_.empty()) return Sized{-1, 0};
    if (Peek() != ')' || at_ >= source_.size()) {
      Fail(start, "the group opened at character %at% is never closed");
      return Sized{-1, 0};
    }
    ++at_;
    // The group leaves no node of its own: its contents are returned directly, so (...) and
    // (?:...) give the same tree.
    const Node& node = pattern_.node(inner);
    if (node.op == Op::kConcat && node.children.empty()) {
      Fail(start, "an empty group at character %at%");
      return Sized{-1, 0};
    }
    return Sized{inner, size};
  }

  // One escape outside a class: a node, or an error.
  Sized Escape() {
    ByteSet set;
    const std::size_t start = at_;
    const char c = Peek(1);
    // These two match a position and not a byte, so they are handled before EscapedSet, which
    // refuses them because a class has no use for them.
    if (c == 'b' || c == 'B') {
      at_ += 2;
      return Sized{Composite(c == 'b' ? Op::kWordBoundary : Op::kNotWordBoundary, {}), 1};
    }
    if (!EscapedSet(start, set)) return Sized{-1, 0};
    return Sized{Leaf(set), 1};
  }

  // The bytes of the escape at `start`, inside a class or not; false after
  // an error. Moves past it.
  bool EscapedSet(std::size_t start, ByteSet& set) {
    if (start + 1 >= source_.size()) {
      Fail(start, "the pattern ends with a lone \\ at character %at%");
      return false;
    }
    const char c = source_[start + 1];
    const std::string escape = std::string("\\") + c;
    // Moves past the letter before the switch, so that \x finds its digits at Peek() and Peek(1).
    at_ = start + 2;
    switch (c) {
      case 'r': set = ByteSet::Of("\r"); return true;
      case 'n': set = ByteSet::Of("\n"); return true;
      case 't': set = ByteSet::Of("\t"); return true;
      case 'd': set = DigitBytes(); return true;
      case 'D': set = DigitBytes().Complement(); return true;
      case 'w': set = WordBytes(); return true;
      case 'W': set = WordBytes().Complement(); return true;
      case 's': set = SpaceBytes(); return true;
      case 'S': set = SpaceBytes().Complement(); return true;
      case 'x': {
        const int high = HexValue(Peek());
        const int low = HexValue(Peek(1));
        if (high < 0 || low < 0) {
          Fail(start, "\\x at character %at% needs two hexadecimal digits, as in \\x41");
          return false;
        }
        at_ += 2;
        // Adds to `set` where the other cases assign, so callers must pass an empty one. For \x41
        // the byte is 4 * 16 + 1 = 65.
        set.Add(static_cast<unsigned>(high * 16 + low));
        return true;
      }
      case 'b':
      case 'B': Fail(start, escape + " at character %at% means nothing inside a class"); return false;
      case 'A':
      case 'z':
      case 'Z':
      case 'G':
        Fail(start, escape + " at character %at% is not supported: ^ is the start of a line, $ its end");
        return false;
      case 'p':
      case 'P':
        Fail(start, "unicode classes such as " + escape + "{...} (at character %at%) are not supported");
        return false;
      case 'k': Fail(start, "backreferences such as \\k<name> (at character %at%) are not supported"); return false;
      default: break;
    }
    if (c >= '1' && c <= '9') {
      Fail(start, "backreferences such as " + escape + " (at character %at%) are not supported");
      return false;
    }
    if (c == '0') {
      Fail(start, "octal escapes such as \\0 (at character %at%) are not supported: write \\xHH");
      return false;
    }
    if (IsLetter(c)) {
      Fail(start, escape + " at character %at% is not an escape of this dialect");
      return false;
    }
    if (static_cast<unsigned char>(c) >= 0x80 || c < ' ' || c == 0x7f) {
      Fail(start, "the \\ at character %at% escapes no ASCII punctuation");
      return false;
    }
    // What remains is a space or ASCII punctuation, which the backslash makes literal, as in \. or
    // \[.
    set = ByteSet::Of(std::string_view(&c, 1));
    return true;
  }

  // One member of a class: a byte (single is true) or a shorthand's set.
  bool ClassItem(ByteSet& set, bool& single, unsigned& byte) {
    const std::size_t start = at_;
    const char c = Peek();
    if (c == '\\') {
      if (!EscapedSet(start, set)) return false;
    } else if (c == '[') {
      Fail(start, "a [ at character %at% inside a class: write \\[ for the character");
      return false;
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      Fail(start, "a class takes ASCII characters only, and the one at character %at% is not");
      return false;
    } else {
      ++at_;
      set = ByteSet::Of(std::string_view(&c, 1));
    }
    // Judged by the set and not by how it was written, so \t or \x41 may end a range while \d may
    // not. This works because the set has not been case-closed yet: a letter still counts as one
    // byte.
    single = set.Count() == 1;
    byte = 0;
    if (single) {
      while (!set.Has(byte)) ++byte;
    }
    return true;
  }

  int Class() {
    const std::size_t start = at_;
    ++at_;
    const bool negated = Peek() == '^' && at_ < source_.size();
    if (negated) ++at_;
    // A ] right after [ or [^ does not count as a member, unlike in some other dialects.
    if (Peek() == ']' && at_ < source_.size()) {
      Fail(start, "an empty class at character %at%: write \\] for the character ]");
      return -1;
    }
    ByteSet set;
    while (true) {
      if (at_ >= source_.size()) {
        Fail(start, "the class opened at character %at% is never closed");
        return -1;
      }
      if (Peek() == ']') break;
      const std::size_t itemStart = at_;
      ByteSet item;
      bool single = false;
      unsigned first = 0;
      if (!ClassItem(item, single, first)) return -1;
      // A - makes a range only when a member follows it. In [a-] it is taken as a plain character
      // on the next round, and in [-a] it has already been read as the first member.
      if (Peek() == '-' && Peek(1) != ']' && at_ + 1 < source_.size()) {
        ++at_;
        ByteSet end;
        bool endSingle = false;
        unsigned last = 0;
        if (!ClassItem(end, endSingle, last)) return -1;
        if (!single || !endSingle) {
          Fail(itemStart, "the range at character %at% needs one character at each end");
          return -1;
        }
        if (first > last) {
          Fail(itemStart, "the range at character %at% runs backwards");
          return -1;
        }
        item = ByteSet::Range(first, last);
      }
      set.AddAll(item);
    }
    ++at_;
    // Case is ignored before the complement: [^a] refuses A as well.
    set = CaseClosed(set);
    // The complement of a case-closed set is itself closed, so Leaf changes nothing. Complementing
    // first would leave A in [^a], and Leaf would then bring a back.
    return Leaf(negated ? set.Complement() : set);
  }

  // What may stand right beside a node on one side: the pattern's edge (its
  // end after it, its start before it); the one byte that $ may be followed
  // by (\r) or ^ preceded by (\n); anything else (another byte, or an
  // assertion).
  struct Side {
    // More than one of these can hold, since alternatives and optional parts put different things
    // beside the same node.
    bool edge;
    bool own;
    bool other;
  };
  // What a node may begin (or end) with, and whether it may match nothing at
  // all; an assertion counts as something.
  struct Edge {
    bool nullable;
    bool own;
    bool other;
  };

  // `first`: the node's first items, else its last; `own`: the byte that
  // is no trouble on that side.
  Edge EdgeOf(int index, bool first) const {
    const Node& node = pattern_.node(index);
    switch (node.op) {
      case Op::kBytes: {
        // Holds only if the set has no byte besides the harmless one. \s contains \r but other
        // bytes too, so it counts as `other`.
        const bool own = node.bytes.Intersect(ByteSet::Of(first ? "\r" : "\n").Complement()).Empty();
        return Edge{false, own, !own};
      }
      case Op::kConcat: {
        // Works inwards from the chosen end and stops at the first child that must match
        // something. Read from its start, \r?\n gives both: \r may come first, and so may \n,
        // which is `other`.
        Edge edge{true, false, false};
        for (std::size_t k = 0; k < node.children.size(); ++k) {
          const Edge e = EdgeOf(node.children[first ? k : node.children.size() - 1 - k], first);
          edge.own = edge.own || e.own;
          edge.other = edge.other || e.other;
          if (!e.nullable) {
            edge.nullable = false;
            break;
          }
        }
        return edge;
      }
      case Op::kAlternate: {
        Edge edge{false, false, false};
        for (const int child : node.children) {
          const Edge e = EdgeOf(child, first);
          edge.nullable = edge.nullable || e.nullable;
          edge.own = edge.own || e.own;
          edge.other = edge.other || e.other;
        }
        return edge;
      }
      case Op::kRepeat: {
        // With {0} the child is never matched, so it puts nothing beside its neighbours.
        if (node.max == 0) return Edge{true, false, false};
        const Edge e = EdgeOf(node.children.front(), first);
        return Edge{e.nullable || node.min == 0, e.own, e.other};
      }
      default: return Edge{false, false, true};
    }
  }

  // A neighbour that can match nothing lets what lies beyond it show through. In $\r? at the end
  // of a pattern, the $ may have either \r or the edge after it, and is refused for that.
  static Side Beside(Edge edge, Side beyond) {
    if (!edge.nullable) return Side{false, edge.own, edge.other};
    return Side{beyond.edge, beyond.own || edge.own, beyond.other || edge.other};
  }

  // Adds what another round of a repeat brings; whether the edge can be reached does not change.
  static Side Either(Side side, Edge edge) { return Side{side.edge, side.own || edge.own, side.other || edge.other}; }

  // Hyperscan takes ^ only where nothing can come before it and a $ (written
  // "\r or the end") only where nothing can come after it; before a \r and
  // after an \n they say nothing and are left out. So each may stand only
  // where one of these always holds.
  void Walk(int index, Side before, Side after) {
    if (!error_.empty()) return;
    Node& node = pattern_.nodes_[static_cast<std::size_t>(index)];
    switch (node.op) {
      case Op::kConcat: {
        const std::vector<int> children = node.children;
        std::vector<Side> afters(children.size(), after);
        // Filled from the right, since what follows a child depends on the next child and on what
        // follows that one in turn. The last child keeps the `after` of the whole sequence.
        for (std::size_t i = children.size(); i-- > 1;) afters[i - 1] = Beside(EdgeOf(children[i], true), afters[i]);
        for (std::size_t i = 0; i < children.size(); ++i) {
          Walk(children[i], before, afters[i]);
          // The left side needs no such list: it grows as the loop moves on.
          before = Beside(EdgeOf(children[i], false), before);
        }
        return;
      }
      case Op::kAlternate: {
        const std::vector<int> children = node.children;
        for (const int child : children) Walk(child, before, after);
        return;
      }
      case Op::kRepeat: {
        // Contents that are never matched are not checked, so a ^ or $ in them is accepted
        // anywhere.
        if (node.max == 0) return;
        const int child = node.children.front();
        // Another round may follow, or come before.
        if (node.max == kUnbounded || node.max > 1) {
          // In (?:a$)+ the $ may be followed by the a of the next round, so it is refused,
          // although a$ alone is accepted.
          after = Either(after, EdgeOf(child, true));
          before = Either(before, EdgeOf(child, false));
        }
        Walk(child, before, after);
        return;
      }
      case Op::kLineEnd:
        // A mix of edge and \r is refused too, because the node's single `edge` flag could not
        // describe both cases.
        if (after.other || (after.edge && after.own)) {
          Fail(node.offset,
               "$ at character %at% may stand only at the end of the pattern or right before \\r "
               "(as in $\\r\\n), and the same whichever way the pattern matches");
          return;
        }
        // True for a $ at the pattern's end, which has to be tested; false for one before \r, as
        // in $\r\n, where the next byte already guarantees it.
        node.edge = after.edge;
        return;
      case Op::kLineStart:
        if (before.other || (before.edge && before.own)) {
          Fail(node.offset,
               "^ at character %at% may stand only at the start of the pattern or right after \\n "
               "(as in \\r\\n^), and the same whichever way the pattern matches");
          return;
        }
        // Likewise true at the pattern's start and false after \n.
        node.edge = before.edge;
        return;
      default: return;
    }
  }

  // A view of the caller's text, which must outlive the parser.
  std::string_view source_;
  Pattern& pattern_;
  std::size_t at_ = 0;
  // Empty as long as all is well; the parsing methods test it after each call that may fail.
  std::string error_;
};

std::string Pattern::Parse(std::string_view source, Pattern& pattern) {
  // Cleared first, so that nodes from an earlier parse do not remain in the vector.
  pattern = Pattern();
  Parser parser(source, pattern);
  std::string error = parser.Run();
  if (!error.empty()) pattern = Pattern();
  return error;
}

// Takes every byte as itself, so * or ( needs no backslash, and there are no errors or size limit.
// An empty text gives a sequence without children, which Parse would refuse.
Pattern Pattern::Literal(std::string_view text) {
  Pattern pattern;
  std::vector<int> bytes;
  for (const char c : text) {
    Node node;
    node.op = Op::kBytes;
    node.bytes = CaseClosed(ByteSet::Of(std::string_view(&c, 1)));
    bytes.push_back(pattern.Add(std::move(node)));
  }
  Node root;
  root.op = Op::kConcat;
  root.children = std::move(bytes);
  pattern.root_ = pattern.Add(std::move(root));
  return pattern;
}

namespace {

// Looks at bytes alone, so false is certain while true means just that nothing rules a match out.
bool Possible(const Pattern& pattern, int index, const ByteSet& alphabet) {
  const Node& node = pattern.node(index);
  switch (node.op) {
    case Op::kBytes: return !node.bytes.Intersect(alphabet).Empty();
    case Op::kConcat:
      return std::all_of(node.children.begin(), node.children.end(),
                         [&](int child) { return Possible(pattern, child, alphabet); });
    case Op::kAlternate:
      return std::any_of(node.children.begin(), node.children.end(),
                         [&](int child) { return Possible(pattern, child, alphabet); });
    // With a minimum of 0 the child may be left out, so its bytes do not matter: x* passes even if
    // the alphabet has no x.
    case Op::kRepeat: return node.min == 0 || Possible(pattern, node.children.front(), alphabet);
    // Assertions are taken as possible, whatever stands beside them.
    default: return true;
  }
}

}  // namespace

// A pattern without a root matches nothing. The form below has no such test, so its index must be
// that of an existing node.
bool CanMatch(const Pattern& pattern, const ByteSet& alphabet) {
  return pattern.root() >= 0 && Possible(pattern, pattern.root(), alphabet);
}

bool CanMatch(const Pattern& pattern, int index, const ByteSet& alphabet) { return Possible(pattern, index, alphabet); }

}  // namespace backstory::find
