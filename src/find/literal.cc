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
    case Op::kBytes:
      return 1;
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
    default:
      return 0;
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

std::size_t Rank(char byte) {
  const std::size_t at = kCommonFirst.find(byte);
  return at == std::string_view::npos ? kCommonFirst.size() : at;
}

unsigned char Folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }

// The first index from `from` (and before `end`) whose byte, case ignored,
// is `byte`: sixteen bytes at a time where the processor compares them at
// once (SSE2, which every x86-64 has, and WebAssembly's SIMD), then eight at
// a time in a way that any processor runs.
std::size_t NextByte(const unsigned char* text, std::size_t from, std::size_t end, unsigned char byte) {
  const bool letter = byte >= 'a' && byte <= 'z';
  // A letter or its capital, with the case bit set, is the letter; no other
  // byte becomes it.
  const unsigned char caseBit = letter ? 0x20 : 0;
  std::size_t i = from;
#if defined(__SSE2__)
  {
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(byte));
    const __m128i mask = _mm_set1_epi8(static_cast<char>(caseBit));
    for (; i + 16 <= end; i += 16) {
      const __m128i x = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)), mask);
      const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, wanted)));
      if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(hits));
    }
  }
#elif defined(__wasm_simd128__)
  {
    const v128_t wanted = wasm_i8x16_splat(static_cast<int8_t>(byte));
    const v128_t mask = wasm_i8x16_splat(static_cast<int8_t>(caseBit));
    for (; i + 16 <= end; i += 16) {
      const v128_t x = wasm_v128_or(wasm_v128_load(text + i), mask);
      const auto hits = static_cast<uint32_t>(wasm_i8x16_bitmask(wasm_i8x16_eq(x, wanted)));
      if (hits != 0) return i + static_cast<std::size_t>(std::countr_zero(hits));
    }
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHighs = 0x8080808080808080ull;
    const uint64_t wanted = kOnes * byte;
    const uint64_t mask = kOnes * caseBit;
    for (; i + 8 <= end; i += 8) {
      uint64_t word;
      std::memcpy(&word, text + i, 8);
      const uint64_t x = (word | mask) ^ wanted;
      // Marks each zero byte (and perhaps bytes above one): the lowest mark is
      // the first zero.
      const uint64_t zero = (x - kOnes) & ~x & kHighs;
      if (zero != 0) return i + static_cast<std::size_t>(std::countr_zero(zero)) / 8;
    }
  }
  for (; i < end; ++i) {
    if ((text[i] | caseBit) == byte) return i;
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
  return literal;
}

std::size_t FindLiteral(const Literal& literal, std::string_view text, std::size_t from) {
  const std::size_t k = literal.text.size();
  if (k == 0 || text.size() < k || from > text.size() - k) return std::string_view::npos;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const auto rare = static_cast<unsigned char>(literal.text[literal.rare]);
  // Each place of the rare byte where the whole literal could fit.
  const std::size_t end = text.size() - k + literal.rare + 1;
  for (std::size_t at = from + literal.rare; at < end; ++at) {
    at = NextByte(bytes, at, end, rare);
    if (at == std::string_view::npos) return at;
    const std::size_t start = at - literal.rare;
    std::size_t i = 0;
    while (i < k && Folded(bytes[start + i]) == static_cast<unsigned char>(literal.text[i])) ++i;
    if (i == k) return start;
  }
  return std::string_view::npos;
}

}  // namespace backstory::find
