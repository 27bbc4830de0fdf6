#include "find/literal.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace backstory::find {
namespace {

std::size_t Add(std::size_t a, std::size_t b) { return std::min(kFar, a + b); }
std::size_t Times(std::size_t a, std::size_t n) { return a == 0 || n == 0 ? 0 : (a >= kFar / n ? kFar : a * n); }

std::size_t MaxLength(const Pattern& pattern, int index) {
  const Node& node = pattern.node(index);
  switch (node.op) {
    case Op::kBytes: return 1;
    case Op::kConcat: {
      std::size_t length = 0;
      for (const int child : node.children) length = Add(length, MaxLength(pattern, child));
      return length;
    }
    case Op::kAlternate: {
      std::size_t length = 0;
      for (const int child : node.children) length = std::max(length, MaxLength(pattern, child));
      return length;
    }
    case Op::kRepeat: {
      const std::size_t child = MaxLength(pattern, node.children.front());
      if (node.max == kUnbounded) return child == 0 ? 0 : kFar;
      return Times(child, static_cast<std::size_t>(node.max));
    }
    default: return 0;
  }
}

// The byte a set of one character stands for, lower case; false for any
// other set.
bool LiteralByte(const Node& node, char& byte) {
  if (node.op != Op::kBytes) return false;
  const int count = node.bytes.Count();
  if (count == 1) {
    unsigned b = 0;
    while (!node.bytes.Has(b)) ++b;
    byte = static_cast<char>(b);
    return true;
  }
  for (unsigned b = 'a'; b <= 'z' && count == 2; ++b) {
    if (node.bytes.Has(b) && node.bytes.Has(b - 32)) {
      byte = static_cast<char>(b);
      return true;
    }
  }
  return false;
}

// Longer is better; of two as long, the one nearer the match's ends.
void Keep(Literal candidate, Literal& best) {
  if (candidate.text.size() > best.text.size() ||
      (candidate.text.size() == best.text.size() && !candidate.text.empty() &&
       Add(candidate.before, candidate.after) < Add(best.before, best.after))) {
    best = std::move(candidate);
  }
}

Literal Required(const Pattern& pattern, int index) {
  const Node& node = pattern.node(index);
  Literal best;
  switch (node.op) {
    case Op::kBytes: {
      char byte = 0;
      if (LiteralByte(node, byte)) best.text = std::string(1, byte);
      return best;
    }
    case Op::kConcat: {
      const std::size_t n = node.children.size();
      // The most bytes before each child, and from each child on.
      std::vector<std::size_t> prefix(n + 1, 0), suffix(n + 1, 0);
      for (std::size_t i = 0; i < n; ++i) prefix[i + 1] = Add(prefix[i], MaxLength(pattern, node.children[i]));
      for (std::size_t i = n; i-- > 0;) suffix[i] = Add(suffix[i + 1], MaxLength(pattern, node.children[i]));
      for (std::size_t i = 0; i < n;) {
        char byte = 0;
        if (LiteralByte(pattern.node(node.children[i]), byte)) {
          Literal run;
          std::size_t j = i;
          while (j < n && LiteralByte(pattern.node(node.children[j]), byte)) {
            run.text += byte;
            ++j;
          }
          run.before = prefix[i];
          run.after = suffix[j];
          Keep(std::move(run), best);
          i = j;
        } else {
          Literal inner = Required(pattern, node.children[i]);
          if (!inner.text.empty()) {
            inner.before = Add(prefix[i], inner.before);
            inner.after = Add(inner.after, suffix[i + 1]);
            Keep(std::move(inner), best);
          }
          ++i;
        }
      }
      return best;
    }
    case Op::kRepeat: {
      if (node.min == 0) return best;
      best = Required(pattern, node.children.front());
      if (best.text.empty()) return best;
      const std::size_t child = MaxLength(pattern, node.children.front());
      const std::size_t rounds = node.max == kUnbounded ? kFar : static_cast<std::size_t>(node.max - 1);
      best.after = Add(best.after, rounds == kFar ? (child == 0 ? 0 : kFar) : Times(child, rounds));
      return best;
    }
    default:
      // Either side of an alternative may match: neither is required.
      return best;
  }
}

// The bytes of stories from the commonest on; any byte not listed is rarer.
constexpr std::string_view kCommonFirst = " eaoirnstuhldy\r\nwfcmbgp,v.k'z-x0j1q2/3456789";

// From this rank on a byte is rare enough to be looked for alone: a story
// holds one seldom, and a second byte would only cost its comparisons.
constexpr std::size_t kAloneFrom = kCommonFirst.find('z');

std::size_t Rank(char byte) {
  const std::size_t at = kCommonFirst.find(byte);
  return at == std::string_view::npos ? kCommonFirst.size() : at;
}

unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// Whether the literal stands at `at`, case ignored.
bool StandsAt(const Literal& literal, const unsigned char* at) {
  for (std::size_t i = 0; i < literal.text.size(); ++i) {
    if (Folded(at[i]) != static_cast<unsigned char>(literal.text[i])) return false;
  }
  return true;
}

// The case bit of a byte looked for: a letter or its capital, with the bit
// set, is the letter; no other byte becomes it.
unsigned char CaseBit(unsigned char byte) { return byte >= 'a' && byte <= 'z' ? 0x20 : 0; }

#if defined(__SSE2__) || defined(__wasm_simd128__)
// A bit for each of the sixteen bytes from `p` that is `wanted`, case
// ignored: SSE2, which every x86-64 has, or WebAssembly's SIMD.
uint32_t Equal16(const unsigned char* p, unsigned char wanted) {
#if defined(__SSE2__)
  const __m128i x = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                 _mm_set1_epi8(static_cast<char>(CaseBit(wanted))));
  return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(wanted)))));
#else
  const v128_t x = wasm_v128_or(wasm_v128_load(p), wasm_i8x16_splat(static_cast<int8_t>(CaseBit(wanted))));
  return static_cast<uint32_t>(wasm_i8x16_bitmask(wasm_i8x16_eq(x, wasm_i8x16_splat(static_cast<int8_t>(wanted)))));
#endif
}
#endif

// The top bit of each of the eight bytes from `p` that is `wanted`, case
// ignored (and perhaps of bytes above one that is: a place marked wrongly
// is compared in full and refused), in a way that any processor runs.
uint64_t Equal8(const unsigned char* p, unsigned char wanted) {
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  uint64_t word;
  std::memcpy(&word, p, 8);
  const uint64_t x = (word | kOnes * CaseBit(wanted)) ^ (kOnes * wanted);
  return (x - kOnes) & ~x & kHighs;
}

// The first of the places from `at` marked in `marks`, kBits bits a place
// with the mark in the lowest, at which the literal stands; npos if none.
template <int kBits>
std::size_t FirstStanding(const Literal& literal, const unsigned char* bytes, std::size_t at, uint64_t marks) {
  for (; marks != 0; marks &= marks - 1) {
    const std::size_t place = at + static_cast<std::size_t>(std::countr_zero(marks)) / kBits;
    if (StandsAt(literal, bytes + place)) return place;
  }
  return std::string_view::npos;
}

// The places where the rare byte (and with kPair the second) stand as they
// do in the literal are marked sixteen places at a time where the processor
// compares sixteen bytes at once, then eight at a time; only a place marked
// is compared in full. Two bytes at their distance are seldom both right,
// so few places are.
template <bool kPair>
std::size_t Find(const Literal& literal, std::string_view text, std::size_t from) {
  const std::size_t k = literal.text.size();
  if (k == 0 || text.size() < k || from > text.size() - k) return std::string_view::npos;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto rare = static_cast<unsigned char>(literal.text[literal.rare]);
  const auto second = static_cast<unsigned char>(literal.text[literal.second]);
  const unsigned char* const atRare = bytes + literal.rare;
  const unsigned char* const atSecond = bytes + literal.second;
  // The places a literal may start at: every byte read below is in the text.
  const std::size_t places = text.size() - k + 1;
  std::size_t at = from;
#if defined(__SSE2__) || defined(__wasm_simd128__)
  for (; at + 16 <= places; at += 16) {
    uint32_t marks = Equal16(atRare + at, rare);
    if constexpr (kPair) marks &= Equal16(atSecond + at, second);
    const std::size_t place = FirstStanding<1>(literal, bytes, at, marks);
    if (place != std::string_view::npos) return place;
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + 8 <= places; at += 8) {
      uint64_t marks = Equal8(atRare + at, rare);
      if constexpr (kPair) marks &= Equal8(atSecond + at, second);
      const std::size_t place = FirstStanding<8>(literal, bytes, at, marks);
      if (place != std::string_view::npos) return place;
    }
  }
  for (; at < places; ++at) {
    if (StandsAt(literal, bytes + at)) return at;
  }
  return std::string_view::npos;
}

}  // namespace

Literal RequiredLiteral(const Pattern& pattern) {
  Literal literal;
  if (pattern.root() >= 0) literal = Required(pattern, pattern.root());
  if (literal.text.size() < 2) return Literal();
  for (std::size_t i = 1; i < literal.text.size(); ++i) {
    if (Rank(literal.text[i]) > Rank(literal.text[literal.rare])) literal.rare = i;
  }
  literal.second = literal.rare;
  if (Rank(literal.text[literal.rare]) >= kAloneFrom) return literal;
  literal.second = literal.rare == 0 ? 1 : 0;
  for (std::size_t i = 0; i < literal.text.size(); ++i) {
    if (i != literal.rare && Rank(literal.text[i]) > Rank(literal.text[literal.second])) literal.second = i;
  }
  return literal;
}

std::size_t FindLiteral(const Literal& literal, std::string_view text, std::size_t from) {
  return literal.second == literal.rare ? Find<false>(literal, text, from) : Find<true>(literal, text, from);
}

}  // namespace backstory::find
