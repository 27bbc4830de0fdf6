// The one pattern dialect of the lab's --match and --not and of the page's
// find field: a subset of the usual regular expressions whose meaning is
// the same in every engine we run it on (Hyperscan, and our own matcher).
//
// A pattern matches a text when it matches somewhere in it. Case is always
// ignored. The text is bytes; a story is ASCII with CR LF line ends.
//
//   x            a character; a non-ASCII character (UTF-8) stands for its
//                bytes in order, and a quantifier after it repeats them all
//   \. \( \\ ... a backslash before any ASCII character that is neither a
//                letter nor a digit stands for that character
//   \r \n \t     CR, LF, tab; \xHH the byte of two hexadecimal digits
//   \d \D        an ASCII digit, anything else
//   \w \W        a word character [A-Za-z0-9_], anything else
//   \s \S        space, \t, \n, \v, \f or \r; anything else
//   .            any character but CR or LF
//   [abc] [^abc] a class, with ranges (a-z), escapes and \d \w \s \D \W \S;
//                ] [ and \ are escaped inside it; a - first or last is itself
//   (x) (?:x)    a group (nothing is captured: they mean the same)
//   x|y          either side; neither side may be empty
//   x* x+ x?     repeats, and x{n} x{n,} x{n,m} with counts up to 1000;
//                a lazy form (x*?, ...) matches the same texts
//   ^            the start of a line: the start of the text or after LF.
//                It may stand only where nothing comes before it in the
//                pattern, or where what comes before always ends with \n
//                (as in \r\n^)
//   $            the end of a line: the end of the text or right before CR.
//                It may stand only where nothing follows it in the pattern,
//                or where what follows always begins with \r (as in $\r\n)
//   \b \B        an ASCII word boundary, and anything but one
//
// Refused, each with a message that says what and where: backreferences,
// lookahead and lookbehind, named groups, inline options such as (?i),
// atomic groups, possessive repeats (x*+), \A \z \Z \G, unicode classes
// (\p{...}), other escapes, empty patterns, alternatives and groups,
// groups nested deeper than kMaxDepth, and patterns whose automaton would
// need more than kMaxSize steps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backstory::find {

// A set of bytes.
class ByteSet {
 public:
  constexpr ByteSet() = default;
  static ByteSet Of(std::string_view bytes);
  static ByteSet Range(unsigned first, unsigned last);

  bool Has(unsigned byte) const { return (words_[byte >> 6] >> (byte & 63)) & 1; }
  void Add(unsigned byte) { words_[byte >> 6] |= uint64_t{1} << (byte & 63); }
  void AddAll(const ByteSet& other);
  ByteSet Intersect(const ByteSet& other) const;
  ByteSet Complement() const;
  bool Empty() const;
  int Count() const;
  bool operator==(const ByteSet& other) const = default;

 private:
  uint64_t words_[4] = {};
};

// [A-Za-z0-9_], the characters of \w and of the sides of \b.
const ByteSet& WordBytes();

// The bytes a story can hold: letters, digits, space, ' , - . / CR and LF.
ByteSet StoryAlphabet();

enum class Op : uint8_t {
  kBytes,            // one byte of `bytes`
  kConcat,           // the children one after another; none: the empty text
  kAlternate,        // one of the children
  kRepeat,           // the child from `min` to `max` times (kUnbounded: any)
  kLineStart,        // ^
  kLineEnd,          // $
  kWordBoundary,     // \b
  kNotWordBoundary,  // \B
};

inline constexpr int kUnbounded = -1;
inline constexpr int kMaxRepeat = 1000;
inline constexpr int kMaxDepth = 100;
// Bytes, assertions and repeats counted with every repeat written out:
// about the number of states of the automaton.
inline constexpr int64_t kMaxSize = 10000;

struct Node {
  Op op = Op::kConcat;
  ByteSet bytes;              // kBytes: closed under case
  std::vector<int> children;  // kConcat, kAlternate; kRepeat: one
  int min = 0;
  int max = 0;
  // kLineEnd: the pattern ends right after it (else a \r always follows);
  // kLineStart: it starts right before it (else an \n always comes before).
  bool edge = false;
  std::size_t offset = 0;  // where it starts in the source, for messages
};

// A parsed pattern: a tree of nodes, the root last.
class Pattern {
 public:
  const Node& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
  int root() const { return root_; }
  std::size_t size() const { return nodes_.size(); }

  // Parses `source`; returns an empty string, or one line saying what is
  // wrong and at which character (counted from 1).
  static std::string Parse(std::string_view source, Pattern& pattern);
  // The text itself, case ignored: a word or phrase of the page's query.
  static Pattern Literal(std::string_view text);

 private:
  friend class Parser;
  int Add(Node node);

  std::vector<Node> nodes_;
  int root_ = -1;
};

// Whether some text made only of the bytes of `alphabet` may match: false
// means that none ever does (assertions are taken to hold).
bool CanMatch(const Pattern& pattern, const ByteSet& alphabet);
// The same for the part of the pattern under node `index`.
bool CanMatch(const Pattern& pattern, int index, const ByteSet& alphabet);

// What the stories are made of, for a message about a pattern that needs
// something else.
inline constexpr std::string_view kStoryAlphabetWords = "letters, digits, spaces and ',-./ only";

}  // namespace backstory::find
