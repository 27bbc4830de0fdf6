/*
 * Writes a parsed pattern as the text of a Hyperscan expression. ToHyperscan first rules out a
 * pattern that can match nothing, then Writer walks the tree from the root, joining what each
 * child gives, with Set writing the byte leaves.
 */
#include "find/hyperscan.h"

namespace backstory::find {
namespace {

bool IsAlphanumeric(unsigned b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9'); }

// Whatever is not a letter or digit goes out as hex, so no byte is taken for syntax, in a class or
// outside: "]" becomes \x5d.
void AppendByte(unsigned b, std::string& out) {
  static const char kHex[] = "0123456789abcdef";
  if (IsAlphanumeric(b)) {
    out += static_cast<char>(b);
    return;
  }
  out += "\\x";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Sets are closed under case, and Hyperscan ignores case: a letter stands
// for both of its cases, a class for itself.
std::string Set(const ByteSet& bytes) {
  std::string out;
  const int count = bytes.Count();
  // Only a pair of one letter's cases shrinks to that letter: a and A give "a", but a and b give
  // "[a-b]".
  for (unsigned b = 'a'; b <= 'z' && count == 2; ++b) {
    if (bytes.Has(b) && bytes.Has(b - 'a' + 'A')) return std::string(1, static_cast<char>(b));
  }
  if (count == 1) {
    unsigned b = 0;
    while (!bytes.Has(b)) ++b;
    AppendByte(b, out);
    return out;
  }
  out += '[';
  for (unsigned b = 0; b < 256; ++b) {
    if (!bytes.Has(b)) continue;
    unsigned last = b;
    while (last + 1 < 256 && bytes.Has(last + 1)) ++last;
    AppendByte(b, out);
    if (last > b) {
      out += '-';
      AppendByte(last, out);
    }
    // The run is written, so the loop goes on after it: the ten digits give "[0-9]".
    b = last;
  }
  out += ']';
  return out;
}

// Keeps a reference, so the pattern must outlive the writer.
class Writer {
 public:
  explicit Writer(const Pattern& pattern) : pattern_(pattern) {}

  bool Possible(int index) const { return CanMatch(pattern_, index, ByteSet().Complement()); }

  std::string Write(int index) const {
    const Node& node = pattern_.node(index);
    switch (node.op) {
      case Op::kBytes: return Set(node.bytes);
      case Op::kConcat: {
        std::string out;
        for (const int child : node.children) out += Write(child);
        return out;
      }
      case Op::kAlternate: {
        // The group keeps "|" from splitting what stands around the alternatives.
        std::string out = "(?:";
        bool first = true;
        for (const int child : node.children) {
          // Hyperscan refuses a part that can never match.
          if (!Possible(child)) continue;
          if (!first) out += '|';
          out += Write(child);
          first = false;
        }
        return out + ")";
      }
      case Op::kRepeat: {
        const int child = node.children.front();
        if (node.max == 0 || !Possible(child)) return "";
        const std::string inner = Write(child);
        if (inner.empty()) return "";
        const Node& what = pattern_.node(child);
        // A quantifier binds to one item only; a longer child needs a group, as in "(?:ab)+".
        std::string out = what.op == Op::kBytes ? inner : "(?:" + inner + ")";
        if (node.min == 0 && node.max == 1) return out + "?";
        if (node.min == 0 && node.max == kUnbounded) return out + "*";
        if (node.min == 1 && node.max == kUnbounded) return out + "+";
        // Bounds 2 and 5 give "{2,5}", 3 and 3 give "{3}", and 2 without a limit gives "{2,}".
        out += "{" + std::to_string(node.min);
        if (node.max == kUnbounded) return out + ",}";
        if (node.max != node.min) out += "," + std::to_string(node.max);
        return out + "}";
      }
      case Op::kLineStart: return node.edge ? "^" : "";
      case Op::kLineEnd:
        // The match may stop right after the CR it ends before: either way
        // the same texts match.
        return node.edge ? "(?:\\r|\\z)" : "";
      case Op::kWordBoundary: return "\\b";
      case Op::kNotWordBoundary: return "\\B";
    }
    return "";
  }

 private:
  const Pattern& pattern_;
};

}  // namespace

HyperscanPattern ToHyperscan(const Pattern& pattern) {
  HyperscanPattern result;
  if (!CanMatch(pattern, ByteSet().Complement())) {
    // The expression stays empty here, so test `never` before compiling.
    result.never = true;
    return result;
  }
  result.expression = Writer(pattern).Write(pattern.root());
  // A root repeated at most 0 times, for one, writes nothing; the empty group stands for the empty
  // match.
  if (result.expression.empty()) result.expression = "(?:)";
  return result;
}

}  // namespace backstory::find
