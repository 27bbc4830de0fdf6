// The 64-bit Mersenne Twister, giving exactly the outputs of
// std::mt19937_64, shaped for stories that use a few of them.
//
// std::mt19937_64 seeds all 312 words of its state and twists them all
// before its first output, though a story reads about 122. This engine
// seeds the chain only as far as the next output needs it and twists one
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
  static constexpr int kWords = 312;
  static constexpr int kShift = 156;  // the standard's m

  // Seeds as std::mt19937_64(seed) does.
  void Seed(uint64_t seed) {
    words_[0] = seed;
    seeded_ = 1;
    next_ = 0;
    slowAt_ = 0;
  }

  uint64_t operator()() {
    // One test for both rare cases: the end of a block of 312, and a word
    // that the seeding has not reached yet (twisting word i reads word
    // i + m, which the first half of the first block reads early).
    if (next_ >= slowAt_) [[unlikely]] Prepare();
    const int i = next_++;
    const uint64_t y = (words_[i] & kUpper) | (words_[i + 1 == kWords ? 0 : i + 1] & kLower);
    const uint64_t twisted = words_[i < kWords - kShift ? i + kShift : i - (kWords - kShift)] ^ (y >> 1) ^
                             ((y & 1) != 0 ? kMatrix : 0);
    words_[i] = twisted;
    uint64_t z = twisted;
    z ^= (z >> 29) & 0x5555555555555555u;
    z ^= (z << 17) & 0x71D67FFFEDA60000u;
    z ^= (z << 37) & 0xFFF7EEE000000000u;
    return z ^ (z >> 43);
  }

  // The next kAhead outputs x as the reals (x >> 11) * 2^-53 that the draws
  // use. Computed together, the words of a run of outputs do not wait on
  // each other, and the loops below vectorise: a run never crosses word
  // 156 (where the twist starts to read twisted words) or word 311 (which
  // reads word 0).
  static constexpr int kAhead = 32;
  void Fill(double (&reals)[kAhead]) {
    int done = 0;
    while (done < kAhead) {
      if (next_ >= slowAt_) Prepare();
      const int first = next_;
      int end = first + (kAhead - done);
      if (end > slowAt_) end = slowAt_;
      if (first < kWords - kShift && end > kWords - kShift) end = kWords - kShift;
      if (end > kWords - 1) end = first < kWords - 1 ? kWords - 1 : kWords;
      uint64_t* const w = words_;
      uint64_t tempered[kAhead];
      const int n = end - first;
      if (first == kWords - 1) {
        tempered[0] = Temper(TwistWith(first, w[0], w[kShift - 1]));
      } else if (first < kWords - kShift) {
        for (int k = 0; k < n; ++k) tempered[k] = Temper(TwistAt<kShift>(w + first + k));
      } else {
        for (int k = 0; k < n; ++k) tempered[k] = Temper(TwistAt<kShift - kWords>(w + first + k));
      }
      for (int k = 0; k < n; ++k) reals[done + k] = static_cast<double>(tempered[k] >> 11) * 0x1.0p-53;
      done += n;
      next_ = end;
    }
  }

  // Seeds `count` engines at once, their chains interleaved, to the end.
  template <std::size_t kCount>
  static void SeedAll(Engine* (&engines)[kCount], const uint64_t (&seeds)[kCount]) {
    uint64_t x[kCount];
    for (std::size_t e = 0; e < kCount; ++e) {
      x[e] = seeds[e];
      engines[e]->words_[0] = x[e];
    }
    for (int i = 1; i < kWords; ++i) {
      for (std::size_t e = 0; e < kCount; ++e) {
        x[e] = kSeedFactor * (x[e] ^ (x[e] >> 62)) + static_cast<uint64_t>(i);
        engines[e]->words_[i] = x[e];
      }
    }
    for (std::size_t e = 0; e < kCount; ++e) {
      engines[e]->seeded_ = kWords;
      engines[e]->next_ = 0;
      engines[e]->slowAt_ = kWords;
    }
  }

 private:
  static constexpr uint64_t kUpper = ~uint64_t{0} << 31;
  static constexpr uint64_t kLower = (uint64_t{1} << 31) - 1;
  static constexpr uint64_t kMatrix = 0xB5026F5AA96619E9u;
  static constexpr uint64_t kSeedFactor = 6364136223846793005u;
  static constexpr int kSeedStep = 8;

  uint64_t TwistWith(int i, uint64_t after, uint64_t far) {
    const uint64_t y = (words_[i] & kUpper) | (after & kLower);
    const uint64_t twisted = far ^ (y >> 1) ^ (-(y & 1) & kMatrix);
    words_[i] = twisted;
    return twisted;
  }

  static uint64_t Temper(uint64_t z) {
    z ^= (z >> 29) & 0x5555555555555555u;
    z ^= (z << 17) & 0x71D67FFFEDA60000u;
    z ^= (z << 37) & 0xFFF7EEE000000000u;
    return z ^ (z >> 43);
  }

  // The word at `word` twisted in place; `reach` is +m in the first half of
  // the state and m - n in the second.
  template <int kReach>
  static uint64_t TwistAt(uint64_t* word) {
    const uint64_t y = (word[0] & kUpper) | (word[1] & kLower);
    const uint64_t twisted = word[kReach] ^ (y >> 1) ^ (-(y & 1) & kMatrix);
    word[0] = twisted;
    return twisted;
  }

  // Makes word next_ ready to twist: a new block, or the seeding carried a
  // few words past the one it reads.
  void Prepare() {
    if (next_ == kWords) next_ = 0;
    if (seeded_ < kWords && next_ + kShift >= seeded_) {
      int end = next_ + kShift + kSeedStep;
      if (end > kWords) end = kWords;
      // The chain four words a turn: fewer instructions for the loop.
      uint64_t x = words_[seeded_ - 1];
      int i = seeded_;
      for (; i + 4 <= end; i += 4) {
        uint64_t* const w = words_ + i;
        const uint64_t at = static_cast<uint64_t>(i);
        w[0] = x = kSeedFactor * (x ^ (x >> 62)) + at;
        w[1] = x = kSeedFactor * (x ^ (x >> 62)) + (at + 1);
        w[2] = x = kSeedFactor * (x ^ (x >> 62)) + (at + 2);
        w[3] = x = kSeedFactor * (x ^ (x >> 62)) + (at + 3);
      }
      for (; i < end; ++i) words_[i] = x = kSeedFactor * (x ^ (x >> 62)) + static_cast<uint64_t>(i);
      seeded_ = end;
    }
    slowAt_ = seeded_ == kWords ? kWords : seeded_ - kShift;
  }

  uint64_t words_[kWords] = {};
  int seeded_ = 0;
  int next_ = 0;
  int slowAt_ = 0;  // the first word that needs Prepare
};

}  // namespace backstory
