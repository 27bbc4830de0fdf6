#include "core/teller.h"

#include <algorithm>

namespace backstory {

int Teller::RandomAfterFill(int n) {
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
  std::memmove(reals_, ahead_ + next_, static_cast<std::size_t>(left) * sizeof reals_[0]);
  current_->Fill(reals_ + left);
  ahead_ = reals_;
  next_ = 0;
  filled_ = left + Engine::kAhead;
}

int Teller::FirstOutputs() const {
  constexpr uint32_t kBirth =
      FactBit(Fact::kName) | FactBit(Fact::kSex) | FactBit(Fact::kRace) | FactBit(Fact::kSpecies);
  return watched_ != 0 && (watched_ & ~kBirth) == 0 ? kBirthOutputs : Engine::kFirst;
}

void Teller::PrepareSeeds(uint32_t first, uint32_t count) {
  count = std::min(count, kSeedBatch);
  uint64_t seeds[kSeedBatch];
  for (uint32_t e = 0; e < kSeedBatch; ++e) seeds[e] = static_cast<uint32_t>(first + e);
  Engine::SeedAll<kSeedBatch>(batch_, seeds, FirstOutputs());
  batchFirst_ = first;
  batchFresh_ = (1u << count) - 1;
}

void Teller::Seed(uint32_t tick) {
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

void Teller::Choose(const std::vector<Condition>* conditions) {
  conditions_ = conditions;
  watched_ = 0;
  if (conditions == nullptr) return;
  for (const Condition& c : *conditions) watched_ |= FactBit(c.fact);
}

void Teller::Check(Fact f) {
  const FactNote* note = (notes_.noted & FactBit(f)) != 0 ? &notes_.facts[Index(f)] : nullptr;
  // A name is read from the text where it stands, still in the buffer.
  std::string_view text;
  if (note != nullptr && notes_.HasWords(f) && note->begin >= handedOver_ && note->end <= Position()) {
    text = std::string_view(buffer_ + (note->begin - handedOver_), note->end - note->begin);
  }
  for (const Condition& c : *conditions_) {
    if (c.fact == f && !Holds(c, note, text)) stopped_ = true;
  }
}

void Teller::SettleUntold() {
  for (uint32_t untold = watched_ & ~notes_.noted; untold != 0; untold &= untold - 1) {
    Check(static_cast<Fact>(__builtin_ctz(untold)));
  }
}

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

bool Holds(const Condition& c, const FactNote* note, std::string_view text) {
  if (note == nullptr) return c.compare == Compare::kNotEqual;
  // Words are compared for being the same or not, and nothing else.
  if (!c.word.empty()) {
    const bool same = SameIgnoringCase(note->word.empty() ? text : note->word, c.word);
    return (c.compare == Compare::kEqual) == same;
  }
  switch (c.compare) {
    case Compare::kEqual: return note->number == c.number;
    case Compare::kNotEqual: return note->number != c.number;
    case Compare::kLess: return note->number < c.number;
    case Compare::kLessOrEqual: return note->number <= c.number;
    case Compare::kGreater: return note->number > c.number;
    case Compare::kGreaterOrEqual: return note->number >= c.number;
  }
  return false;
}

}  // namespace backstory
