// The 64-bit Mersenne Twister, giving exactly the outputs of
// std::mt19937_64, shaped for stories that use a few of them.
//
// std::mt19937_64 seeds all 312 words of its state and twists them all
// before its first output, though a story reads about 122. This engine
// seeds the chain only as far as the next outputs need it and twists one
// word per output, in the standard's order and in place, so every word is
// the standard's at the moment it is read. A batch of engines can also be
// seeded together, their chains interleaved, since one chain is a run of
// dependent multiplications that leaves the processor mostly idle.
#pragma once

#include <cstddef>
#include <cstdint>

namespace backstory {

class Engine {
 public:
  static constexpr int kWords = 312;   // the standard's n
  static constexpr int kMiddle = 156;  // the standard's m: word i is twisted with word i + m

  // Seeds as std::mt19937_64(seed) does; the chain is made as it is read.
  void Seed(uint64_t seed) {
    words_[0] = seed;
    seeded_ = 1;
    next_ = 0;
    slowAt_ = 0;
  }

  // The next kAhead outputs x as the reals (x >> 11) * 2^-53 that the draws
  // use. Computed together, the words of a run of outputs do not wait on
  // each other, and the loops below vectorise: a run never crosses word
  // 156 (where the twist starts to read twisted words) or word 311 (which
  // reads word 0).
  static constexpr int kAhead = 32;
  void Fill(double* reals) {
    int done = 0;
    while (done < kAhead) {
      if (next_ >= slowAt_) Prepare();
      const int first = next_;
      int end = first + (kAhead - done);
      if (end > slowAt_) end = slowAt_;
      if (first < kWords - kMiddle && end > kWords - kMiddle) end = kWords - kMiddle;
      if (end > kWords - 1) end = first < kWords - 1 ? kWords - 1 : kWords;
      uint64_t* const w = words_;
      uint64_t tempered[kAhead];
      const int n = end - first;
      if (first == kWords - 1) {
        // The last word's neighbour is word 0, already twisted in this block.
        tempered[0] = Temper(w[first] = Twist(w[first], w[0], w[kMiddle - 1]));
      } else if (first < kWords - kMiddle) {
        for (int k = 0; k < n; ++k) {
          uint64_t* const at = w + first + k;
          tempered[k] = Temper(at[0] = Twist(at[0], at[1], at[kMiddle]));
        }
      } else {
        for (int k = 0; k < n; ++k) {
          uint64_t* const at = w + first + k;
          tempered[k] = Temper(at[0] = Twist(at[0], at[1], at[kMiddle - kWords]));
        }
      }
      for (int k = 0; k < n; ++k) reals[done + k] = static_cast<double>(tempered[k] >> 11) * 0x1.0p-53;
      done += n;
      next_ = end;
    }
  }

  // Seeds `kCount` engines at once, their chains interleaved, as far as word
  // `words` - 1 (the whole state by default); the rest is made as it is read.
  template <std::size_t kCount>
  static void SeedAll(Engine* (&engines)[kCount], const uint64_t (&seeds)[kCount], int words = kWords) {
    uint64_t x[kCount];
    for (std::size_t e = 0; e < kCount; ++e) {
      x[e] = seeds[e];
      engines[e]->words_[0] = x[e];
    }
    for (int i = 1; i < words; ++i) {
      for (std::size_t e = 0; e < kCount; ++e) {
        x[e] = Chain(x[e], static_cast<uint64_t>(i));
        engines[e]->words_[i] = x[e];
      }
    }
    for (std::size_t e = 0; e < kCount; ++e) {
      engines[e]->seeded_ = words;
      engines[e]->next_ = 0;
      engines[e]->slowAt_ = words == kWords ? kWords : words - kMiddle;
    }
  }

 private:
  static constexpr uint64_t kUpper = ~uint64_t{0} << 31;
  static constexpr uint64_t kLower = (uint64_t{1} << 31) - 1;
  static constexpr uint64_t kMatrix = 0xB5026F5AA96619E9u;
  static constexpr uint64_t kSeedFactor = 6364136223846793005u;
  static constexpr int kSeedStep = 8;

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

  // Makes word next_ ready to twist: a new block, or the seeding carried a
  // few words past the one it reads.
  void Prepare() {
    if (next_ == kWords) next_ = 0;
    if (seeded_ < kWords && next_ + kMiddle >= seeded_) {
      int end = next_ + kMiddle + kSeedStep;
      if (end > kWords) end = kWords;
      // The chain four words a turn: fewer instructions for the loop.
      uint64_t x = words_[seeded_ - 1];
      int i = seeded_;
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
    slowAt_ = seeded_ == kWords ? kWords : seeded_ - kMiddle;
  }

  uint64_t words_[kWords];  // seeded before any is read
  int seeded_ = 0;
  int next_ = 0;
  int slowAt_ = 0;  // the first word that needs Prepare
};

}  // namespace backstory
