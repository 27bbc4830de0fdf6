// The yardstick: the work no way of telling a story can avoid, done as fast
// as this machine allows, for seeds 0 to COUNT-1, written to standard output.
//
//   yardstick COUNT        the run, timed by bench/yardstick.sh
//   yardstick --check N    every output of seeds 0 to N-1 against std::mt19937_64
//
// A story of seed s reads the first K outputs of std::mt19937_64(s). Output
// k twists word k, which reads words k, k+1 and k+156 of the seeded state,
// so the story needs the seeding chain up to word K+155, K words twisted and
// tempered, each output made a real (x >> 11) * 2^-53 and a draw
// int(real * n), and its bytes copied to the output. That, and nothing else,
// is done here:
//  - the chains of twelve seeds interleaved, since one chain is a run of
//    dependent multiplications;
//  - the twist, the tempering, the real and the draw of output k of two
//    seeds at once in SSE2 (their chains side by side, so every load is a
//    whole row), which every x86-64 processor has: the project builds for
//    plain x86-64, and so must this to be comparable; every third output
//    in general-purpose registers, which work beside the vector unit;
//  - one memcpy a story into a 64 KiB buffer, handed over 64 KiB a write.
//
// K and the bytes are the averages of real stories, measured by
// bench/story_counts.cc (each draw of every story counted through a draw
// script that passes it on to the engine, the story's bytes counted with the
// banner) over seeds 0 to 9,999,999: 1,216,756,854 outputs (121.68 a
// story) and 11,760,778,001 bytes (1,176.08 a story); a million seeds from
// 2^31 and the last million give 121.70 and 1,176.13-1,176.14. Here every
// seed gets 121 or 122 outputs and 1,176 or 1,177 bytes, so that the first
// N seeds add up to the same averages. Stories that read more than 156
// outputs (2.8% of them) need only the 312 words of the chain, not K+156; that
// makes the yardstick seed 0.25% more words than real stories read, a
// little more work than the floor, never less.
//
// The draws cannot be skipped: the folds of every story's outputs and draws
// are written into its bytes, the first seeds and every 65536th are checked
// against std::mt19937_64 on every run, and --check compares every output
// and every draw.
#include <emmintrin.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Real stories over seeds 0 to 9,999,999, as said above.
constexpr uint64_t kOutputsMeasured = 1216756854;
constexpr uint64_t kBytesMeasured = 11760778001;
constexpr uint64_t kStoriesMeasured = 10000000;

constexpr int kWords = 312;
constexpr int kShift = 156;
constexpr int kMostOutputs = 122;  // what the averages above round to, at most
constexpr int kGroup = 12;         // seeds whose chains are interleaved (in pairs)
constexpr std::size_t kWriteSize = 64 * 1024;
constexpr std::size_t kMostBytes = 2048;  // more than the 1,177 bytes a story gets here

constexpr uint64_t kSeedFactor = 6364136223846793005u;
constexpr uint64_t kUpper = ~uint64_t{0} << 31;
constexpr uint64_t kLower = (uint64_t{1} << 31) - 1;
constexpr uint64_t kMatrix = 0xB5026F5AA96619E9u;

// The width n of each draw. The cost of a draw does not depend on n; these
// are spread like a story's (a few tables of 2 to 1001 rows).
alignas(16) double widths[kMostOutputs + 2];
// The same twice over, one for each seed of a pair.
alignas(16) double pairedWidths[kMostOutputs + 2][2];

void MakeWidths() {
  constexpr int kSome[] = {150, 2, 1001, 6, 6, 6, 100, 36, 12, 3, 20, 76, 51, 8, 250, 4, 102, 1000, 10, 16, 30};
  for (int k = 0; k < kMostOutputs + 2; ++k) {
    widths[k] = kSome[k % (sizeof kSome / sizeof kSome[0])];
    pairedWidths[k][0] = pairedWidths[k][1] = widths[k];
  }
}

// Spreads an average a story over the seeds: the counts of the first s
// seeds always add up to floor(s * total / stories).
class Spread {
 public:
  Spread(uint64_t total, uint64_t stories) : whole_(total / stories), part_(total % stories), stories_(stories) {}
  int Next() {
    rest_ += part_;
    if (rest_ >= stories_) {
      rest_ -= stories_;
      return static_cast<int>(whole_ + 1);
    }
    return static_cast<int>(whole_);
  }

 private:
  uint64_t whole_, part_, stories_, rest_ = 0;
};

// What a story's draws come to: the xor of its outputs and the sum of its
// draws, both written into its bytes.
struct Folds {
  uint64_t outputs;
  uint32_t draws;
  bool operator==(const Folds&) const = default;
};

// The three parts of the work (seeding, draws, copy) are kept out of line,
// each called once for a group, a pair or a story, so that bench/profile.sh
// can count them apart.

// The chains of a pair of seeds side by side, word i of each in row i: the
// twist then reads whole rows, and makes both seeds' outputs k at once.
struct alignas(16) Rows {
  uint64_t row[kWords][2];
};

// Seeds the chains of kGroup seeds (kGroup / 2 pairs) together, each as far
// as its own count of words, all but the last word or so in one loop.
[[gnu::noinline]] void SeedChains(const uint64_t (&seeds)[kGroup], const int (&words)[kGroup], Rows* pairs) {
  uint64_t x[kGroup];
  int fewest = kWords;
  for (int e = 0; e < kGroup; ++e) {
    x[e] = seeds[e];
    pairs[e / 2].row[0][e % 2] = x[e];
    if (words[e] < fewest) fewest = words[e];
  }
  for (int i = 1; i < fewest; ++i) {
#pragma GCC unroll 16
    for (int e = 0; e < kGroup; ++e) {
      x[e] = kSeedFactor * (x[e] ^ (x[e] >> 62)) + static_cast<uint64_t>(i);
      pairs[e / 2].row[i][e % 2] = x[e];
    }
  }
  for (int e = 0; e < kGroup; ++e) {
    for (int i = fewest; i < words[e]; ++i) {
      x[e] = kSeedFactor * (x[e] ^ (x[e] >> 62)) + static_cast<uint64_t>(i);
      pairs[e / 2].row[i][e % 2] = x[e];
    }
  }
}

// Output k of both seeds of a pair, from rows k (`a`), k+1 (`b`) and k+156
// (`c`), k < 156 so that the twist reads seeded words only: the tempered
// outputs and their two draws int(real * n), in the low half.
struct Two {
  __m128i tempered;
  __m128i draws;
};

inline Two TwoDraws(__m128i a, __m128i b, __m128i c, __m128d n) {
  const __m128i y = _mm_or_si128(_mm_and_si128(a, _mm_set1_epi64x(static_cast<long long>(kUpper))),
                                 _mm_and_si128(b, _mm_set1_epi64x(static_cast<long long>(kLower))));
  // y's lowest bit is b's: the matrix is xored in or not.
  const __m128i odd = _mm_sub_epi64(_mm_setzero_si128(), _mm_and_si128(b, _mm_set1_epi64x(1)));
  __m128i z = _mm_xor_si128(_mm_xor_si128(c, _mm_srli_epi64(y, 1)),
                            _mm_and_si128(odd, _mm_set1_epi64x(static_cast<long long>(kMatrix))));
  z = _mm_xor_si128(z, _mm_and_si128(_mm_srli_epi64(z, 29), _mm_set1_epi64x(0x5555555555555555)));
  z = _mm_xor_si128(z, _mm_and_si128(_mm_slli_epi64(z, 17), _mm_set1_epi64x(0x71D67FFFEDA60000)));
  z = _mm_xor_si128(z,
                    _mm_and_si128(_mm_slli_epi64(z, 37), _mm_set1_epi64x(static_cast<long long>(0xFFF7EEE000000000u))));
  z = _mm_xor_si128(z, _mm_srli_epi64(z, 43));
  // The real (z >> 11) * 2^-53 from its high 21 bits and its low 32, each
  // put exactly into the fraction of a double: 2^31 + high * 2^-21 and
  // 2^-1 + low * 2^-53. (The first - (2^31 + 2^-1)) + the second is exact at
  // every step, so the real is exactly the standard conversion's.
  const __m128d high =
      _mm_sub_pd(_mm_castsi128_pd(_mm_or_si128(_mm_srli_epi64(z, 43), _mm_castpd_si128(_mm_set1_pd(0x1.0p31)))),
                 _mm_set1_pd(0x1.0p31 + 0x1.0p-1));
  const __m128d low = _mm_castsi128_pd(_mm_or_si128(_mm_and_si128(_mm_srli_epi64(z, 11), _mm_set1_epi64x(0xFFFFFFFF)),
                                                    _mm_castpd_si128(_mm_set1_pd(0x1.0p-1))));
  return {z, _mm_cvttpd_epi32(_mm_mul_pd(_mm_add_pd(high, low), n))};
}

// The same for one output in general-purpose registers, which work beside
// the vector unit: a third of the outputs are made here.
inline uint64_t Tempered(uint64_t a, uint64_t b, uint64_t c) {
  const uint64_t y = (a & kUpper) | (b & kLower);
  uint64_t z = c ^ (y >> 1) ^ (-(b & 1) & kMatrix);
  z ^= (z >> 29) & 0x5555555555555555u;
  z ^= (z << 17) & 0x71D67FFFEDA60000u;
  z ^= (z << 37) & 0xFFF7EEE000000000u;
  return z ^ (z >> 43);
}

inline int DrawOf(uint64_t output, double n) {
  // z >> 11 has 53 bits, so as a signed integer it converts exactly.
  return static_cast<int>(static_cast<double>(static_cast<int64_t>(output >> 11)) * 0x1.0p-53 * n);
}

// Where the check wants every output and draw of both seeds kept.
struct Kept {
  uint64_t outputs[2][kMostOutputs];
  int32_t draws[2][kMostOutputs];
};

// The first outputs[0] and outputs[1] outputs of a pair's chains (which
// differ by one at the most) as draws, folded for each seed.
template <bool kKeep>
[[gnu::noinline]] void Draws(const Rows& w, const int (&outputs)[2], Folds (&folds)[2], Kept* kept = nullptr) {
  const auto row = [&w](int k) { return _mm_load_si128(reinterpret_cast<const __m128i*>(w.row[k])); };
  __m128i folded = _mm_setzero_si128();
  __m128i summed = _mm_setzero_si128();
  uint64_t scalarFold[2] = {0, 0};
  uint32_t scalarSum[2] = {0, 0};
  const auto vector = [&](int k, __m128i mask) {
    const Two t = TwoDraws(_mm_and_si128(row(k), mask), _mm_and_si128(row(k + 1), mask),
                           _mm_and_si128(row(k + kShift), mask), _mm_load_pd(pairedWidths[k]));
    folded = _mm_xor_si128(folded, t.tempered);
    summed = _mm_add_epi32(summed, t.draws);
    if constexpr (kKeep) {
      kept->outputs[0][k] = static_cast<uint64_t>(_mm_cvtsi128_si64(t.tempered));
      kept->outputs[1][k] = static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(t.tempered, t.tempered)));
      kept->draws[0][k] = _mm_cvtsi128_si32(t.draws);
      kept->draws[1][k] = _mm_cvtsi128_si32(_mm_srli_si128(t.draws, 4));
    }
  };
  const __m128i both = _mm_set1_epi64x(-1);
  const int common = outputs[0] < outputs[1] ? outputs[0] : outputs[1];
  int k = 0;
  for (; k + 3 <= common; k += 3) {
    vector(k, both);
    vector(k + 1, both);
    const int j = k + 2;
    for (int e = 0; e < 2; ++e) {
      const uint64_t z = Tempered(w.row[j][e], w.row[j + 1][e], w.row[j + kShift][e]);
      const int draw = DrawOf(z, widths[j]);
      scalarFold[e] ^= z;
      scalarSum[e] += static_cast<uint32_t>(draw);
      if constexpr (kKeep) {
        kept->outputs[e][j] = z;
        kept->draws[e][j] = draw;
      }
    }
  }
  for (; k < common; ++k) vector(k, both);
  // The one seed with one output more: the other's lane all zero, which
  // gives a zero output and a zero draw.
  if (outputs[0] != outputs[1]) vector(k, outputs[0] > outputs[1] ? _mm_set_epi64x(0, -1) : _mm_set_epi64x(-1, 0));
  alignas(16) uint64_t lanes[2];
  alignas(16) uint32_t sums[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(lanes), folded);
  _mm_store_si128(reinterpret_cast<__m128i*>(sums), summed);
  for (int e = 0; e < 2; ++e) folds[e] = {lanes[e] ^ scalarFold[e], sums[e] + scalarSum[e]};
}

// The same folds from std::mt19937_64 itself.
Folds Reference(uint64_t seed, int outputs) {
  std::mt19937_64 engine(seed);
  Folds folds{0, 0};
  for (int k = 0; k < outputs; ++k) {
    const uint64_t output = engine();
    folds.outputs ^= output;
    folds.draws += static_cast<uint32_t>(static_cast<int>(static_cast<double>(output >> 11) * 0x1.0p-53 * widths[k]));
  }
  return folds;
}

[[noreturn]] void Wrong(uint64_t seed, const char* what) {
  std::fprintf(stderr, "yardstick: seed %llu: %s differ from std::mt19937_64's\n",
               static_cast<unsigned long long>(seed), what);
  std::exit(1);
}

alignas(64) char output[kWriteSize + kMostBytes];
std::size_t used = 0;

void Hand(const char* bytes, std::size_t n) {
  while (n > 0) {
    const ssize_t written = write(STDOUT_FILENO, bytes, n);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      std::perror("yardstick: write");
      std::exit(101);
    }
    bytes += written;
    n -= static_cast<std::size_t>(written);
  }
}

// A story's bytes: any text will do, as long as the draws are in it.
alignas(64) char story[kMostBytes];

void MakeStory() {
  for (std::size_t i = 0; i < sizeof story; ++i) story[i] = static_cast<char>('a' + i % 26);
  for (std::size_t i = 80; i + 1 < sizeof story; i += 82) {
    story[i] = '\r';
    story[i + 1] = '\n';
  }
}

[[gnu::noinline]] void Tell(std::size_t bytes, Folds folds) {
  char* const at = output + used;
  std::memcpy(at, story, bytes);
  // Sixteen letters, four bits each: the outputs' fold and the draws' sum.
  const uint64_t mixed = folds.outputs ^ (static_cast<uint64_t>(folds.draws) * 0x9E3779B97F4A7C15u);
  for (int i = 0; i < 16; ++i) at[i] = static_cast<char>('a' + (mixed >> (4 * i) & 15));
  used += bytes;
  if (used >= kWriteSize) {
    Hand(output, kWriteSize);
    used -= kWriteSize;
    std::memcpy(output, output + kWriteSize, used);
  }
}

// The seeds of a group and their counts of outputs, in seed order.
struct Group {
  uint64_t seeds[kGroup];
  int outputs[kGroup];
  int words[kGroup];
};

Group NextGroup(uint64_t first, Spread& outputsEach) {
  Group g;
  for (int e = 0; e < kGroup; ++e) {
    g.seeds[e] = first + static_cast<uint64_t>(e);
    g.outputs[e] = outputsEach.Next();
    g.words[e] = g.outputs[e] + kShift;
  }
  return g;
}

int Run(uint64_t count) {
  Spread outputsEach(kOutputsMeasured, kStoriesMeasured);
  Spread bytesEach(kBytesMeasured, kStoriesMeasured);
  static Rows pairs[kGroup / 2];
  for (uint64_t first = 0; first < count; first += kGroup) {
    const Group g = NextGroup(first, outputsEach);
    SeedChains(g.seeds, g.words, pairs);
    for (int p = 0; p < kGroup / 2; ++p) {
      Folds folds[2];
      Draws<false>(pairs[p], {g.outputs[2 * p], g.outputs[2 * p + 1]}, folds);
      for (int e = 0; e < 2; ++e) {
        const uint64_t seed = g.seeds[2 * p + e];
        if (seed >= count) break;
        if ((seed & 0xFFFF) == 0 || seed < kGroup) {
          if (!(folds[e] == Reference(seed, g.outputs[2 * p + e]))) Wrong(seed, "the outputs or draws");
        }
        Tell(static_cast<std::size_t>(bytesEach.Next()), folds[e]);
      }
    }
  }
  Hand(output, used);
  return 0;
}

// Every output and every draw of seeds 0 to count-1, through the same
// seeding and the same draws as the run, against the standard engine.
int Check(uint64_t count) {
  Spread outputsEach(kOutputsMeasured, kStoriesMeasured);
  static Rows pairs[kGroup / 2];
  static Kept kept;
  uint64_t checked = 0;
  for (uint64_t first = 0; first < count; first += kGroup) {
    const Group g = NextGroup(first, outputsEach);
    SeedChains(g.seeds, g.words, pairs);
    for (int p = 0; p < kGroup / 2; ++p) {
      const int outputs[2] = {g.outputs[2 * p], g.outputs[2 * p + 1]};
      Folds folds[2], unkept[2];
      Draws<true>(pairs[p], outputs, folds, &kept);
      Draws<false>(pairs[p], outputs, unkept);
      for (int e = 0; e < 2; ++e) {
        const uint64_t seed = g.seeds[2 * p + e];
        if (seed >= count) break;
        std::mt19937_64 engine(seed);
        for (int k = 0; k < outputs[e]; ++k) {
          const uint64_t standard = engine();
          if (kept.outputs[e][k] != standard) Wrong(seed, "outputs");
          if (kept.draws[e][k] != static_cast<int>(static_cast<double>(standard >> 11) * 0x1.0p-53 * widths[k])) {
            Wrong(seed, "draws");
          }
          ++checked;
        }
        if (!(folds[e] == unkept[e]) || !(folds[e] == Reference(seed, outputs[e]))) Wrong(seed, "folds");
      }
    }
  }
  std::printf("yardstick: %llu outputs and draws of seeds 0 to %llu are std::mt19937_64's\n",
              static_cast<unsigned long long>(checked), static_cast<unsigned long long>(count - 1));
  return 0;
}

uint64_t Count(const char* text) {
  char* end = nullptr;
  const unsigned long long n = std::strtoull(text, &end, 10);
  // The seeds of a story are 32-bit.
  if (end == text || *end != '\0' || n == 0 || n > 4294967296) {
    std::fprintf(stderr, "yardstick: a count from 1 to 4294967296, not %s\n", text);
    std::exit(2);
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  MakeWidths();
  MakeStory();
  if (argc == 3 && std::strcmp(argv[1], "--check") == 0) return Check(Count(argv[2]));
  if (argc == 2) return Run(Count(argv[1]));
  std::fprintf(stderr, "usage: yardstick COUNT | yardstick --check COUNT\n");
  return 2;
}
