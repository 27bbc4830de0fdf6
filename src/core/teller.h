// The teller: everything one story is made of, in one value. It owns the
// character's record, the draws (the engine, or a script in tests), the
// text written so far and the notes on what the text tells. Every section
// takes the teller, so what a section reads and writes is seen where it is
// called; two tellers never share anything, so stories can be told side by
// side on as many threads as there are tellers.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/character.h"
#include "core/engine.h"
#include "core/facts.h"
#include "core/inline.h"
#include "core/words.h"

namespace backstory {

// A replacement for the engine: tests hand out chosen results.
class DrawScript {
 public:
  virtual int Next(int n) = 0;

 protected:
  ~DrawScript() = default;
};

// Where a teller's text goes when its buffer is handed over.
class TextSink {
 public:
  virtual void Take(std::string_view bytes) = 0;

 protected:
  ~TextSink() = default;
};

class Teller;

// What the layer above hears of the facts a story decides. A teller that
// listens tells it each fact it listens for as soon as the story has
// decided it, and ends the story at the end of that section when the
// listener says so. A listener keeps nothing of a story, so one may serve
// many tellers at once.
class NoteListener {
 public:
  // The facts it listens for, a FactBit each.
  virtual uint32_t FactsHeard() const = 0;
  // Whether the story goes on now that `t` has decided fact `f`: noted (in
  // t.notes()), or not told at all (not noted) when the story is over.
  virtual bool Heard(const Teller& t, Fact f) const = 0;

 protected:
  ~NoteListener() = default;
};

class Teller {
 public:
  // Draws from the engine, seeded by Seed(). Written out, so that a teller
  // made with `Teller()` (or make_unique) does not first zero its buffer.
  Teller() {}
  // Draws from `script`, which outlives the teller.
  explicit Teller(DrawScript& script) : script_(&script) {}
  Teller(const Teller&) = delete;
  Teller& operator=(const Teller&) = delete;

  Character record{};

  // ---- Draws

  // A uniform integer from 0 to n-1 (from n+1 to 0 for a negative n; 0 for
  // 0). Every call consumes exactly one output of the engine, or asks the
  // script.
  //
  // Speed: a load, a multiplication and a conversion, inlined at every
  // draw. A script's teller never has reals ahead: its every draw takes the
  // slow way, where the script answers.
  BACKSTORY_ALWAYS_INLINE int Random(int n) {
    if (next_ == filled_) [[unlikely]]
      return RandomAfterFill(n);
    return RandomOf(ahead_[next_++], n);
  }

  // What Random(n) makes of the real u of an engine's output: 0 <= u < 1,
  // so u * n lies between n and 0, never outside the range of int, and the
  // conversion needs no guard.
  static int RandomOf(double u, int n) { return static_cast<int>(u * n); }

  // For text made of many draws at once, such as a name: at least `k` (at
  // most Engine::kAhead) of the reals the next draws will take, without
  // taking them, then Take what was used. Only for draws from the engine.
  bool Scripted() const { return script_ != nullptr; }
  const double* Ahead(int k) {
    if (filled_ - next_ < k) [[unlikely]]
      FillAheadKeeping();
    return ahead_ + next_;
  }
  void Take(int k) { next_ += k; }

  // Seeds the draws as a run whose tick count is `tick`: takes the engine
  // that PrepareSeeds made for it, once, or seeds one.
  void Seed(uint32_t tick);

  // Seeds the engines of the next `count` seeds from `first` on (at most
  // kSeedBatch, going on from 0 after the last) together, and makes the
  // first `outputs` outputs of each (at most Engine::kFirst; the rest are
  // made as they are read). For runs of many stories: several times faster
  // than seeding one by one.
  static constexpr uint32_t kSeedBatch = 8;
  void PrepareSeeds(uint32_t first, uint32_t count, int outputs);

  // ---- Text

  BACKSTORY_ALWAYS_INLINE void WritePhrase(std::string_view phrase) {
    if (phrase.size() <= kShort && size_ <= kBufferSize - kShort) {
      CopyShort(buffer_ + size_, phrase.data(), phrase.size());
      size_ += phrase.size();
      return;
    }
    Append(phrase.data(), phrase.size());
  }

  // A string literal: moves of a size known while compiling.
  template <std::size_t N>
  BACKSTORY_ALWAYS_INLINE void WritePhrase(const char (&literal)[N]) {
    constexpr std::size_t kSize = N - 1;
    if (size_ <= kBufferSize - kSize) [[likely]] {
      std::memcpy(buffer_ + size_, literal, kSize);
      size_ += kSize;
      return;
    }
    Append(literal, kSize);
  }

  // A table's words.
  //
  // Speed: two moves of a fixed size, whatever their length up to twice
  // the room after them. The second copies the bytes after the first
  // room, or the first room again for words that fit it: a choice of an
  // address, not a branch.
  BACKSTORY_ALWAYS_INLINE void WritePhrase(Words words) {
    constexpr std::size_t kRoom = Words::kRoom;
    const std::size_t at = size_;  // held apart: a byte written could be any object's
    if (words.size() <= 2 * kRoom && at <= kBufferSize - 2 * kRoom) [[likely]] {
      const std::size_t second = words.size() > kRoom ? kRoom : 0;
      std::memcpy(buffer_ + at, words.data(), kRoom);
      std::memcpy(buffer_ + at + second, words.data() + second, kRoom);
      size_ = at + words.size();
      return;
    }
    Append(words.data(), words.size());
  }

  void WriteChar(char c) {
    if (size_ < kBufferSize) {
      buffer_[size_++] = c;
      return;
    }
    Append(&c, 1);
  }

  // Decimal, no added spaces, "-" for a negative n.
  //
  // Speed: a story's numbers (ages, heights, weights, gold) have one to
  // five digits: all five are made and the leading zeros shifted out, with
  // no branch on how many digits there are.
  BACKSTORY_ALWAYS_INLINE void WriteInt(int32_t n) {
    if constexpr (std::endian::native == std::endian::little) {
      const uint32_t v = static_cast<uint32_t>(n);
      const std::size_t at = size_;
      if (v < 100000 && at <= kBufferSize - 8) [[likely]] {
        const uint32_t tens = v / 10, hundreds = v / 100, thousands = v / 1000, tenThousands = v / 10000;
        const uint64_t digits = uint64_t{'0' + tenThousands} | uint64_t{'0' + thousands - 10 * tenThousands} << 8 |
                                uint64_t{'0' + hundreds - 10 * thousands} << 16 |
                                uint64_t{'0' + tens - 10 * hundreds} << 24 | uint64_t{'0' + v - 10 * tens} << 32;
        const uint32_t length = 1 + (v >= 10) + (v >= 100) + (v >= 1000) + (v >= 10000);
        const uint64_t shown = digits >> (8 * (5 - length));
        std::memcpy(buffer_ + at, &shown, sizeof shown);
        size_ = at + length;
        return;
      }
    }
    WriteAnyInt(n);
  }
  // CR LF on every platform.
  void EndLine() { WritePhrase("\r\n"); }

  // Room for `n` bytes (n <= kShort) at the current position, to be written
  // in place and then counted with Commit: text made a letter at a time,
  // such as a name, goes straight into the buffer.
  char* Reserve(std::size_t n) {
    if (n > kBufferSize - size_) Flush();
    return buffer_ + size_;
  }
  void Commit(std::size_t written) { size_ += written; }

  // Where the next byte stands in the text told since the last Clear.
  uint64_t Position() const { return handedOver_ + size_; }

  // The text told since the last Clear, when it is kept in memory (no sink).
  std::string_view Text();
  // Forgets the text and the notes: the next story starts at position 0.
  void Clear();
  // Hands the text to `sink` whenever the buffer fills and at Flush;
  // nullptr keeps it in memory, however long it grows.
  void SendTo(TextSink* sink) { sink_ = sink; }
  void Flush();

  // ---- Notes on what the story tells, and the listener

  // The value of a fact, as the section that decides it writes it; a
  // listener listening for it hears it at once.
  void Note(Fact f, std::string_view word) {
    notes_.facts[Index(f)].word = word;
    Noted(f);
  }
  void Note(Fact f, int64_t number) {
    notes_.facts[Index(f)].number = number;
    Noted(f);
  }
  // A value that a later part of the story may still change (the trade
  // before the outcome of the work): heard at Settle.
  void Draft(Fact f, std::string_view word) {
    notes_.facts[Index(f)].word = word;
    notes_.noted |= FactBit(f);
  }
  // The listener hears `f` as the story now tells it, or as a fact it does
  // not tell when nothing was noted.
  void Settle(Fact f) {
    if ((listened_ & FactBit(f)) != 0) [[unlikely]]
      Hear(f);
  }
  // The words of the text from `begin` to here tell fact `f`.
  void NoteWords(Fact f, uint64_t begin) {
    FactNote& note = notes_.facts[Index(f)];
    note.begin = static_cast<uint32_t>(begin);
    note.end = static_cast<uint32_t>(Position());
    notes_.worded |= FactBit(f);
  }
  // A paragraph ends here, its empty line written.
  void NoteParagraph() {
    if (notes_.paragraphs < 4) notes_.paragraphEnds[notes_.paragraphs++] = static_cast<uint32_t>(Position());
  }
  const StoryNotes& notes() const { return notes_; }
  // The words that tell fact `f` while they are still in the buffer (a
  // name, as soon as it is written); empty when they are not.
  std::string_view WordsAtHand(Fact f) const;

  // The listener that hears the facts of every story from now on; nullptr:
  // none. It outlives its use.
  void Listen(const NoteListener* listener);
  // The facts the listener listens for, a FactBit each.
  uint32_t listened() const { return listened_; }
  // Whether the listener ended the story: the run tells no further section.
  bool Stopped() const { return stopped_; }
  // The listener hears the facts it listens for that the story did not tell.
  void SettleUntold();

  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

 private:
  static constexpr std::size_t kShort = 32;

  static int Index(Fact f) { return static_cast<int>(f); }

  void Noted(Fact f) {
    notes_.noted |= FactBit(f);
    if ((listened_ & FactBit(f)) != 0) [[unlikely]]
      Hear(f);
  }
  void Hear(Fact f) {
    if (!listener_->Heard(*this, f)) stopped_ = true;
  }
  int RandomAfterFill(int n);
  void FillAhead();
  void FillAheadKeeping();
  void Append(const char* bytes, std::size_t n);
  void WriteAnyInt(int32_t n);

  // Copies n <= 32 bytes with two overlapping moves of a fixed size: most
  // phrases are short, and this costs less than a call to memcpy.
  template <std::size_t K>
  BACKSTORY_ALWAYS_INLINE static void CopyEnds(char* to, const char* from, std::size_t n) {
    char head[K], tail[K];
    std::memcpy(head, from, K);
    std::memcpy(tail, from + n - K, K);
    std::memcpy(to, head, K);
    std::memcpy(to + n - K, tail, K);
  }
  BACKSTORY_ALWAYS_INLINE static void CopyShort(char* to, const char* from, std::size_t n) {
    if (n >= 16) {
      CopyEnds<16>(to, from, n);
    } else if (n >= 8) {
      CopyEnds<8>(to, from, n);
    } else if (n >= 4) {
      CopyEnds<4>(to, from, n);
    } else if (n > 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }

  // Draws: the engine's next outputs, made ahead: the engine's first ones,
  // then a few at a time in reals_.
  int next_ = 0;
  int filled_ = 0;  // ahead_[next_] to ahead_[filled_ - 1] are ahead
  const double* ahead_ = nullptr;
  double reals_[2 * Engine::kAhead] = {};
  DrawScript* script_ = nullptr;
  Engine* current_ = nullptr;

  // Text.
  std::size_t size_ = 0;
  uint64_t handedOver_ = 0;  // bytes given away or kept aside since Clear
  TextSink* sink_ = nullptr;
  std::string kept_;  // what overflowed the buffer, without a sink

  // Notes and the listener.
  StoryNotes notes_;
  uint32_t listened_ = 0;  // a bit for each fact the listener hears
  bool stopped_ = false;
  const NoteListener* listener_ = nullptr;

  // The engine of a lone seed, and those of the seeds prepared together.
  uint32_t batchFirst_ = 0;
  uint32_t batchFresh_ = 0;  // a bit for each prepared engine not used yet
  Engine own_;
  Engine batch_[kSeedBatch];

  char buffer_[kBufferSize];
};

// Notes the words written while it lives as telling fact `f`:
// `{ const NotedWords race(t, Fact::kRace); ChooseRace(t, RaceRoll::kBirth); }`.
class NotedWords {
 public:
  NotedWords(Teller& t, Fact f) : t_(t), f_(f), begin_(t.Position()) {}
  ~NotedWords() { t_.NoteWords(f_, begin_); }
  NotedWords(const NotedWords&) = delete;
  NotedWords& operator=(const NotedWords&) = delete;

 private:
  Teller& t_;
  Fact f_;
  uint64_t begin_;
};

// Three six-sided dice, each counted from 0: a total from 0 to 15, bell-shaped.
inline int ThreeDice(Teller& t) { return t.Random(6) + t.Random(6) + t.Random(6); }
inline constexpr int kThreeDiceTotals = 16;

}  // namespace backstory
