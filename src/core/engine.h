// The 64-bit Mersenne Twister, giving exactly the outputs of
// std::mt19937_64, shaped for stories that use a few of them.
//
// std::mt19937_64 seeds all 312 words of its state and twists them all
// before its first output, though a story reads about 122. This engine
// seeds the chain only as far as the outputs read need it and twists one
// word per output, in the standard's order and in place, so every word is
// the standard's at the moment it is read. A batch of engines can also be
// seeded together, their chains interleaved, since one chain is a run of
// dependent multiplications that leaves the processor mostly idle.
//
// Outputs are read as the reals (x >> 11) * 2^-53 that the draws use. The
// first kFirst of them, which nearly every story reads (half the stories
// read 119 or fewer, nine in ten 138 or fewer), are made at once when the
// engine is seeded: one loop of a fixed length, whose outputs do not wait
// on each other, in place of a fill every few draws whose ends the
// processor cannot foresee. The rest are made kAhead at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace backstory {

class Engine {
 public:
  static constexpr int kWords = 312;   // the standard's n
  static constexpr int kMiddle = 156;  // the standard's m: word i is twisted with word i + m
  static constexpr int kFirst = 128;   // outputs made when seeded, at most
  static constexpr int kAhead = 32;    // outputs made by each Fill after them

  // Seeds as std::mt19937_64(seed) does and makes the first `first` outputs
  // (0 to kFirst); the rest of the chain is made as it is read.
  void Seed(uint64_t seed, int first = kFirst) {
    const uint64_t seeds[1] = {seed};
    SeedAll(std::span<Engine, 1>(this, 1), seeds, first);
  }

  // Seeds the `kCount` engines of an array at once, their chains
  // interleaved as far as the first `first` outputs (0 to kFirst) of each
  // need, and makes those outputs. (An array, so that every engine's words
  // are found at a fixed distance from the first's.)
  template <std::size_t kCount>
  static void SeedAll(std::type_identity_t<std::span<Engine, kCount>> engines, const uint64_t (&seeds)[kCount],
                      int first = kFirst) {
    // Output k < 156 twists word k with words k + 1 and k + 156.
    const int words = first + kMiddle;
    uint64_t x[kCount];
    for (std::size_t e = 0; e < kCount; ++e) {
      x[e] = seeds[e];
      engines[e].words_[0] = x[e];
    }
    for (int i = 1; i < words; ++i) {
      for (std::size_t e = 0; e < kCount; ++e) {
        x[e] = Chain(x[e], static_cast<uint64_t>(i));
        engines[e].words_[i] = x[e];
      }
    }
    for (Engine& engine : engines) engine.MakeFirst(words, first);
  }

  // The first outputs, made when the engine was seeded.
  const double* First() const { return first_; }
  int FirstCount() const { return firstCount_; }

  // The next kAhead outputs after those made. A run of outputs never crosses
  // word 156 (where the word m on is found m back) or word 311 (which reads
  // word 0, twisted at the start of the block).
  void Fill(double* reals) {
    int done = 0;
    while (done < kAhead) {
      if (next_ == kWords) next_ = 0;
      const int first = next_;
      int end = first + (kAhead - done);
      if (first < kWords - kMiddle) {
        if (end > kWords - kMiddle) end = kWords - kMiddle;
        SeedUpTo(end + kMiddle);
      } else if (first < kWords - 1) {
        if (end > kWords - 1) end = kWords - 1;
      } else {
        end = kWords;
      }
      uint64_t* const w = words_;
      double* const out = reals + done - first;
      if (first == kWords - 1) {
        out[first] = Real(Temper(w[first] = Twist(w[first], w[0], w[kMiddle - 1])));
      } else if (first < kWords - kMiddle) {
        MakeBelowMiddle(first, end, out);
      } else {
        for (int k = first; k < end; ++k) out[k] = Real(Temper(w[k] = Twist(w[k], w[k + 1], w[k + kMiddle - kWords])));
      }
      done += end - first;
      next_ = end;
    }
  }

  // (z >> 11) * 2^-53 from the high 21 bits and the low 32 of z >> 11, each
  // put exactly into the fraction of a double: 2^31 + high * 2^-21 and
  // 2^-1 + low * 2^-53. (The first - (2^31 + 2^-1)) + the second is exact at
  // every step, so the real is exactly the plain conversion's; unlike the
  // conversion of a 64-bit integer, it takes instructions that every x86-64
  // processor has in vector form.
  static double Real(uint64_t z) {
    const double high = AsDouble((z >> 43) | 0x41E0000000000000u) - (0x1.0p31 + 0x1.0p-1);
    const double low = AsDouble(((z >> 11) & 0xFFFFFFFFu) | 0x3FE0000000000000u);
    return high + low;
  }

 private:
  // The double whose bits are `bits` (std::bit_cast, which the WebAssembly
  // build's library lacks).
  static double AsDouble(uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }

  static constexpr uint64_t kUpper = ~uint64_t{0} << 31;
  static constexpr uint64_t kLower = (uint64_t{1} << 31) - 1;
  static constexpr uint64_t kMatrix = 0xB5026F5AA96619E9u;
  static constexpr uint64_t kSeedFactor = 6364136223846793005u;

  // Word i of the seeding chain from word i - 1.
  static uint64_t Chain(uint64_t before, uint64_t i) { return kSeedFactor * (before ^ (before >> 62)) + i; }

  // The new value of a word from itself, its neighbour and the word m on.
  static uint64_t Twist(uint64_t word, uint64_t next, uint64_t far) {
    const uint64_t y = (word & kUpper) | (next & kLower);
    return far ^ (y >> 1) ^ (-(y & 1) & kMatrix);
  }

  static uint64_t Temper(uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555u;
    z ^= (z << 17) & 0x71D67FFFEDA60000u;
    z ^= (z << 37) & 0xFFF7EEE000000000u;
    return z ^ (z >> 43);
  }

  // Outputs `from` to `end` - 1 (below 312 - 156, whose word m on is not
  // twisted yet in this block) as out[from] to out[end - 1].
  void MakeBelowMiddle(int from, int end, double* out) {
    uint64_t* const w = words_;
    for (int k = from; k < end; ++k) out[k] = Real(Temper(w[k] = Twist(w[k], w[k + 1], w[k + kMiddle])));
  }

  // The first `count` outputs, once the chain is seeded to word `seeded` - 1.
  void MakeFirst(int seeded, int count) {
    MakeBelowMiddle(0, count, first_);
    seeded_ = seeded;
    next_ = count;
    firstCount_ = count;
  }

  // Carries the seeding chain as far as word `end` - 1, four words a turn:
  // fewer instructions for the loop.
  void SeedUpTo(int end) {
    if (end > kWords) end = kWords;
    int i = seeded_;
    if (i >= end) return;
    uint64_t x = words_[i - 1];
    for (; i + 4 <= end; i += 4) {
      uint64_t* const w = words_ + i;
      const uint64_t at = static_cast<uint64_t>(i);
      w[0] = x = Chain(x, at);
      w[1] = x = Chain(x, at + 1);
      w[2] = x = Chain(x, at + 2);
      w[3] = x = Chain(x, at + 3);
    }
    for (; i < end; ++i) words_[i] = x = Chain(x, static_cast<uint64_t>(i));
    seeded_ = end;
  }

  uint64_t words_[kWords];  // seeded before any is read
  double first_[kFirst];
  int seeded_ = 0;
  int next_ = 0;
  int firstCount_ = 0;
};

}  // namespace backstory
