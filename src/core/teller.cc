/*
 * Refills the random reals that the inline draws use up, and moves text from a fixed buffer to a
 * sink or to memory. Seed chooses the engine and must run before the first draw that has no
 * script. Text that the inline writers cannot place goes through Append, which flushes whenever
 * the buffer is full. Positions count flushed bytes too, so notes stay valid across flushes.
 */
#include "core/teller.h"

#include <algorithm>

namespace backstory {

int Teller::RandomAfterFill(int n) {
  // With a script, next_ and filled_ both stay 0, so the next draw comes here again.
  if (script_ != nullptr) return script_->Next(n);
  FillAhead();
  return RandomOf(ahead_[next_++], n);
}

void Teller::FillAhead() {
  current_->Fill(reals_);
  ahead_ = reals_;
  next_ = 0;
  filled_ = Engine::kAhead;
}

// The reals ahead not taken yet go first, the next outputs after them.
void Teller::FillAheadKeeping() {
  const int left = filled_ - next_;
  // The unread reals may already lie in reals_ and overlap their new place, hence memmove. Fewer
  // than kAhead are left, so a full refill fits behind them.
  std::memmove(reals_, ahead_ + next_, static_cast<std::size_t>(left) * sizeof reals_[0]);
  current_->Fill(reals_ + left);
  ahead_ = reals_;
  next_ = 0;
  filled_ = left + Engine::kAhead;
}

void Teller::PrepareSeeds(uint32_t first, uint32_t count, int outputs) {
  count = std::min(count, kSeedBatch);
  uint64_t seeds[kSeedBatch];
  for (uint32_t e = 0; e < kSeedBatch; ++e) seeds[e] = static_cast<uint32_t>(first + e);
  Engine::SeedAll<kSeedBatch>(batch_, seeds, outputs);
  batchFirst_ = first;
  // All the engines are seeded, but only `count` are offered: 3 gives binary 111.
  batchFresh_ = (1u << count) - 1;
}

void Teller::Seed(uint32_t tick) {
  // Unsigned, so a tick before the batch wraps to a huge index and fails the test below.
  const uint32_t index = tick - batchFirst_;
  if (index < kSeedBatch && (batchFresh_ >> index & 1) != 0) {
    batchFresh_ &= ~(1u << index);
    current_ = &batch_[index];
  } else {
    own_.Seed(tick);
    current_ = &own_;
  }
  ahead_ = current_->First();
  next_ = 0;
  filled_ = script_ != nullptr ? 0 : current_->FirstCount();
}

void Teller::Append(const char* bytes, std::size_t n) {
  while (n > kBufferSize - size_) {
    const std::size_t room = kBufferSize - size_;
    std::memcpy(buffer_ + size_, bytes, room);
    size_ += room;
    bytes += room;
    n -= room;
    Flush();
  }
  std::memcpy(buffer_ + size_, bytes, n);
  size_ += n;
}

void Teller::WriteAnyInt(int32_t n) {
  char digits[12];
  char* const end = digits + sizeof digits;
  char* p = end;
  // Work on the magnitude as unsigned so that INT32_MIN is written too.
  uint32_t magnitude = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) *--p = '-';
  WritePhrase(std::string_view(p, static_cast<std::size_t>(end - p)));
}

void Teller::Flush() {
  if (size_ == 0) return;
  const std::string_view bytes(buffer_, size_);
  // Raised by what size_ loses, so Position() does not change.
  handedOver_ += size_;
  size_ = 0;
  if (sink_ != nullptr) {
    sink_->Take(bytes);
  } else {
    kept_.append(bytes);
  }
}

std::string_view Teller::Text() {
  // A text that fitted the buffer is read where it stands; a longer one is
  // joined to what was kept aside.
  if (kept_.empty()) return {buffer_, size_};
  Flush();
  return kept_;
}

void Teller::Clear() {
  size_ = 0;
  handedOver_ = 0;
  kept_.clear();
  notes_.noted = 0;
  notes_.worded = 0;
  notes_.paragraphs = 0;
  stopped_ = false;
}

void Teller::Listen(const NoteListener* listener) {
  listener_ = listener;
  listened_ = listener != nullptr ? listener->FactsHeard() : 0;
}

std::string_view Teller::WordsAtHand(Fact f) const {
  const FactNote& note = notes_.facts[Index(f)];
  if (!notes_.HasWords(f) || note.begin < handedOver_ || note.end > Position()) return {};
  // With 65536 bytes handed over, words noted at 65540 start at buffer_ + 4.
  return {buffer_ + (note.begin - handedOver_), note.end - note.begin};
}

void Teller::SettleUntold() {
  // Each step clears the lowest set bit, so facts are heard in ascending order.
  for (uint32_t untold = listened_ & ~notes_.noted; untold != 0; untold &= untold - 1) {
    Hear(static_cast<Fact>(__builtin_ctz(untold)));
  }
}

}  // namespace backstory
