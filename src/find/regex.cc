#include "find/regex.h"

#include <algorithm>

#include "find/literal.h"

namespace backstory::find {

enum class Kind : uint8_t { kByte, kSplit, kAssert, kMatch };

struct Inst {
  Kind kind = Kind::kMatch;
  Op assertion = Op::kLineStart;  // kAssert: which
  int32_t out = -1;
  int32_t out1 = -1;  // kSplit: the other way
  ByteSet bytes;      // kByte
};

struct Program {
  std::vector<Inst> insts;
  int32_t start = -1;
  uint8_t classOf[256] = {};
  std::size_t classes = 1;
  bool lineStarts = false;  // the pattern has ^: a state keeps whether an LF came before
  bool words = false;       // \b or \B: a state keeps whether a word character came before
  Literal literal;          // what every match contains, looked for first
};

namespace {

constexpr int32_t kUnknown = -1;
constexpr int32_t kMatched = -2;
constexpr uint8_t kPrevWord = 1;
constexpr uint8_t kPrevNewline = 2;

// Builds the NFA backwards: each node is compiled knowing the state that
// follows it, so that a repeat can write out as many copies as it needs.
class Builder {
 public:
  Builder(const Pattern& pattern, Program& program) : pattern_(pattern), program_(program) {}

  int32_t Add(Inst inst) {
    program_.insts.push_back(inst);
    return static_cast<int32_t>(program_.insts.size()) - 1;
  }

  int32_t Split(int32_t out, int32_t out1) {
    Inst inst;
    inst.kind = Kind::kSplit;
    inst.out = out;
    inst.out1 = out1;
    return Add(inst);
  }

  int32_t Build(int index, int32_t next) {
    const Node& node = pattern_.node(index);
    switch (node.op) {
      case Op::kBytes: {
        Inst inst;
        inst.kind = Kind::kByte;
        inst.bytes = node.bytes;
        inst.out = next;
        return Add(inst);
      }
      case Op::kConcat:
        for (std::size_t i = node.children.size(); i-- > 0;) next = Build(node.children[i], next);
        return next;
      case Op::kAlternate: {
        int32_t start = Build(node.children.back(), next);
        for (std::size_t i = node.children.size() - 1; i-- > 0;) start = Split(Build(node.children[i], next), start);
        return start;
      }
      case Op::kRepeat: {
        const int child = node.children.front();
        int32_t start = next;
        int mandatory = node.min;
        if (node.max == kUnbounded) {
          // A loop: back to the child, or on.
          const int32_t loop = Split(-1, next);
          const int32_t body = Build(child, loop);
          program_.insts[static_cast<std::size_t>(loop)].out = body;
          start = node.min == 0 ? loop : body;
          mandatory = std::max(0, node.min - 1);
        } else {
          for (int i = node.min; i < node.max; ++i) start = Split(Build(child, start), next);
        }
        for (int i = 0; i < mandatory; ++i) start = Build(child, start);
        return start;
      }
      default: {
        Inst inst;
        inst.kind = Kind::kAssert;
        inst.assertion = node.op;
        inst.out = next;
        if (node.op == Op::kLineStart) program_.lineStarts = true;
        if (node.op == Op::kWordBoundary || node.op == Op::kNotWordBoundary) program_.words = true;
        return Add(inst);
      }
    }
  }

 private:
  const Pattern& pattern_;
  Program& program_;
};

// Splits the bytes into classes that no part of the program tells apart, so
// that a DFA state needs a row of classes, not of 256 bytes.
void MakeClasses(Program& program) {
  std::vector<ByteSet> sets;
  for (const Inst& inst : program.insts) {
    if (inst.kind == Kind::kByte) sets.push_back(inst.bytes);
  }
  if (program.words) sets.push_back(WordBytes());
  if (program.lineStarts) sets.push_back(ByteSet::Of("\n"));
  bool lineEnds = false;
  for (const Inst& inst : program.insts)
    lineEnds = lineEnds || (inst.kind == Kind::kAssert && inst.assertion == Op::kLineEnd);
  if (lineEnds) sets.push_back(ByteSet::Of("\r"));
  std::size_t classes = 1;
  for (const ByteSet& set : sets) {
    int16_t renamed[256][2];
    for (auto& pair : renamed) pair[0] = pair[1] = -1;
    std::size_t made = 0;
    for (unsigned b = 0; b < 256; ++b) {
      int16_t& id = renamed[program.classOf[b]][set.Has(b)];
      if (id < 0) id = static_cast<int16_t>(made++);
      program.classOf[b] = static_cast<uint8_t>(id);
    }
    classes = made;
  }
  program.classes = classes;
}

bool IsWord(int byte) { return byte >= 0 && WordBytes().Has(static_cast<unsigned>(byte)); }

uint64_t HashOf(const int32_t* insts, std::size_t length, uint8_t flags) {
  uint64_t h = 1469598103934665603ull ^ flags;
  for (std::size_t i = 0; i < length; ++i) {
    h ^= static_cast<uint32_t>(insts[i]);
    h *= 1099511628211ull;
  }
  return h ^ (h >> 29);
}

template <typename T>
std::size_t CapacityFor(const std::vector<T>& v, std::size_t extra) {
  const std::size_t need = v.size() + extra;
  return need <= v.capacity() ? v.capacity() : std::max(need, v.capacity() * 2);
}

template <typename T>
void GrowFor(std::vector<T>& v, std::size_t extra) {
  const std::size_t capacity = CapacityFor(v, extra);
  if (capacity > v.capacity()) v.reserve(capacity);
}

}  // namespace

Regex::Regex(const Pattern& pattern) {
  auto program = std::make_shared<Program>();
  Builder builder(pattern, *program);
  Inst match;
  match.kind = Kind::kMatch;
  const int32_t accept = builder.Add(match);
  program->start = pattern.root() >= 0 ? builder.Build(pattern.root(), accept) : accept;
  MakeClasses(*program);
  program->literal = RequiredLiteral(pattern);
  program_ = std::move(program);
}

std::size_t Regex::size() const { return program_->insts.size(); }

Dfa::Dfa(const Regex& regex, std::size_t budget) : program_(regex.program_), classes_(program_->classes) {
  const std::size_t insts = program_->insts.size();
  // A closure pushes the state's NFA states and the start, then at most two
  // for each NFA state it visits once: it never grows past this.
  stack_.reserve(insts * 3 + 2);
  next_.reserve(insts);
  mark_.assign(insts, 0);
  fixedBytes_ =
      sizeof(*this) + (stack_.capacity() + next_.capacity()) * sizeof(int32_t) + mark_.capacity() * sizeof(uint32_t);
  // Room for a few of the largest states at least, so that a search always
  // moves on after a flush.
  const std::size_t largest = sizeof(State) + (insts + classes_ + 4) * sizeof(int32_t);
  stats_.budget = std::max(budget, fixedBytes_ + 16 * largest);
  Account();
}

void Dfa::Account() {
  stats_.states = states_.size();
  stats_.bytes = fixedBytes_ + states_.capacity() * sizeof(State) +
                 (arena_.capacity() + table_.capacity() + hash_.capacity()) * sizeof(int32_t);
  stats_.peakBytes = std::max(stats_.peakBytes, stats_.bytes);
}

// The most the cache holds while it takes one more state of `extraInsts`
// NFA states: its buffers as they will be, and the old copy of the largest
// one that grows, which lives on while it is moved.
std::size_t Dfa::Projected(std::size_t extraInsts) const {
  std::size_t hash = hash_.capacity();
  if ((states_.size() + 1) * 2 > hash) hash = std::max<std::size_t>(64, hash * 2);
  const std::size_t before[] = {states_.capacity() * sizeof(State), arena_.capacity() * sizeof(int32_t),
                                table_.capacity() * sizeof(int32_t), hash_.capacity() * sizeof(int32_t)};
  const std::size_t after[] = {CapacityFor(states_, 1) * sizeof(State),
                               CapacityFor(arena_, extraInsts) * sizeof(int32_t),
                               CapacityFor(table_, classes_) * sizeof(int32_t), hash * sizeof(int32_t)};
  std::size_t total = fixedBytes_, moving = 0;
  for (int i = 0; i < 4; ++i) {
    total += after[i];
    if (after[i] > before[i]) moving = std::max(moving, before[i]);
  }
  return total + moving;
}

void Dfa::Flush() {
  // The capacities stay: the memory is used again, never given back and
  // asked for anew.
  states_.clear();
  arena_.clear();
  table_.clear();
  std::fill(hash_.begin(), hash_.end(), -1);
  std::fill(std::begin(startRows_), std::end(startRows_), -1);
  ++stats_.flushes;
}

void Dfa::Rehash(std::size_t capacity) {
  hash_.assign(capacity, -1);
  const std::size_t mask = capacity - 1;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const State& s = states_[i];
    std::size_t at = HashOf(arena_.data() + s.begin, s.length, s.flags) & mask;
    while (hash_[at] >= 0) at = (at + 1) & mask;
    hash_[at] = static_cast<int32_t>(i);
  }
}

// The state of the NFA states in next_ with `flags`: the one in the cache,
// or a new one (after emptying the cache if it would not fit).
int32_t Dfa::FindOrAdd(uint8_t flags) {
  const std::size_t length = next_.size();
  const uint64_t h = HashOf(next_.data(), length, flags);
  if (!hash_.empty()) {
    const std::size_t mask = hash_.size() - 1;
    for (std::size_t at = h & mask; hash_[at] >= 0; at = (at + 1) & mask) {
      const State& s = states_[static_cast<std::size_t>(hash_[at])];
      if (s.flags == flags && s.length == length && std::equal(next_.begin(), next_.end(), arena_.begin() + s.begin))
        return hash_[at];
    }
  }
  if (Projected(length) > stats_.budget && !states_.empty()) Flush();
  stats_.peakBytes = std::max(stats_.peakBytes, Projected(length));
  if ((states_.size() + 1) * 2 > hash_.size()) Rehash(std::max<std::size_t>(64, hash_.size() * 2));
  GrowFor(states_, 1);
  GrowFor(arena_, length);
  GrowFor(table_, classes_);
  const int32_t index = static_cast<int32_t>(states_.size());
  states_.push_back(State{static_cast<uint32_t>(arena_.size()), static_cast<uint32_t>(length), flags, -1});
  arena_.insert(arena_.end(), next_.begin(), next_.end());
  table_.insert(table_.end(), classes_, kUnknown);
  const std::size_t mask = hash_.size() - 1;
  std::size_t at = h & mask;
  while (hash_[at] >= 0) at = (at + 1) & mask;
  hash_[at] = index;
  Account();
  return index;
}

int32_t Dfa::StartRow(uint8_t flags) {
  if (startRows_[flags] < 0) {
    next_.clear();
    startRows_[flags] = FindOrAdd(flags) * static_cast<int32_t>(classes_);
  }
  return startRows_[flags];
}

uint8_t Dfa::FlagsAt(std::string_view text, std::size_t at) const {
  uint8_t flags = 0;
  if (program_->lineStarts && (at == 0 || text[at - 1] == '\n')) flags |= kPrevNewline;
  if (program_->words && at > 0 && IsWord(static_cast<unsigned char>(text[at - 1]))) flags |= kPrevWord;
  return flags;
}

bool Dfa::Closure(int32_t index, int next) {
  const Program& program = *program_;
  const State& state = states_[static_cast<std::size_t>(index)];
  const bool prevWord = state.flags & kPrevWord;
  const bool prevNewline = state.flags & kPrevNewline;
  const bool nextWord = IsWord(next);
  if (++generation_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0);
    generation_ = 1;
  }
  stack_.clear();
  next_.clear();
  // The search is unanchored: a match may begin before any byte.
  stack_.push_back(program.start);
  stack_.insert(stack_.end(), arena_.begin() + state.begin, arena_.begin() + state.begin + state.length);
  while (!stack_.empty()) {
    const int32_t at = stack_.back();
    stack_.pop_back();
    if (mark_[static_cast<std::size_t>(at)] == generation_) continue;
    mark_[static_cast<std::size_t>(at)] = generation_;
    const Inst& inst = program.insts[static_cast<std::size_t>(at)];
    switch (inst.kind) {
      case Kind::kMatch: return true;
      case Kind::kByte:
        if (next >= 0 && inst.bytes.Has(static_cast<unsigned>(next))) next_.push_back(inst.out);
        break;
      case Kind::kSplit:
        stack_.push_back(inst.out1);
        stack_.push_back(inst.out);
        break;
      case Kind::kAssert: {
        bool holds = false;
        switch (inst.assertion) {
          case Op::kLineStart: holds = prevNewline; break;
          case Op::kLineEnd: holds = next < 0 || next == '\r'; break;
          case Op::kWordBoundary: holds = prevWord != nextWord; break;
          default: holds = prevWord == nextWord; break;
        }
        if (holds) stack_.push_back(inst.out);
        break;
      }
    }
  }
  std::sort(next_.begin(), next_.end());
  next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
  return false;
}

int32_t Dfa::Step(int32_t index, unsigned byte) {
  const std::size_t row = static_cast<std::size_t>(index) * classes_ + program_->classOf[byte];
  if (Closure(index, static_cast<int>(byte))) {
    table_[row] = kMatched;
    return kMatched;
  }
  uint8_t flags = 0;
  if (program_->words && IsWord(static_cast<int>(byte))) flags |= kPrevWord;
  if (program_->lineStarts && byte == '\n') flags |= kPrevNewline;
  const std::size_t flushes = stats_.flushes;
  const int32_t target = FindOrAdd(flags) * static_cast<int32_t>(classes_);
  // After a flush the state we came from is gone; only the target counts.
  if (stats_.flushes == flushes) table_[row] = target;
  return target;
}

bool Dfa::AcceptsAtEnd(int32_t index) {
  State& state = states_[static_cast<std::size_t>(index)];
  if (state.endAccepts < 0) {
    const bool accepts = Closure(index, -1);
    states_[static_cast<std::size_t>(index)].endAccepts = accepts ? 1 : 0;
  }
  return states_[static_cast<std::size_t>(index)].endAccepts == 1;
}

bool Dfa::Run(std::string_view text, std::size_t from, std::size_t to, int32_t& row) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const uint8_t* classOf = program_->classOf;
  const int32_t classes = static_cast<int32_t>(classes_);
  int32_t at = row;
  const int32_t* table = table_.data();
  for (std::size_t i = from; i < to; ++i) {
    int32_t next = table[at + classOf[bytes[i]]];
    if (next < 0) [[unlikely]] {
      if (next == kUnknown) {
        next = Step(at / classes, bytes[i]);
        table = table_.data();
      }
      if (next == kMatched) {
        stats_.read = i + 1;
        return true;
      }
    }
    at = next;
  }
  row = at;
  stats_.read = to;
  return false;
}

bool Dfa::Matches(std::string_view text) {
  const std::size_t n = text.size();
  const Literal& literal = program_->literal;
  const int32_t classes = static_cast<int32_t>(classes_);
  int32_t row = -1;
  if (literal.text.empty()) {
    row = StartRow(FlagsAt(text, 0));
    return Run(text, 0, n, row) || AcceptsAtEnd(row / classes);
  }
  // A match holds an occurrence of the literal and lies within `before` and
  // `after` bytes of it: the automaton reads only those stretches, one run
  // through stretches that touch. A match that began before a new run would
  // have held an earlier occurrence and ended inside the stretches read.
  std::size_t read = 0;  // the current run has read up to here
  for (std::size_t at = FindLiteral(literal, text, 0); at != std::string_view::npos;
       at = FindLiteral(literal, text, at + 1)) {
    const std::size_t start = literal.before >= at ? 0 : at - literal.before;
    if (row < 0 || start > read) {
      row = StartRow(FlagsAt(text, start));
      read = start;
    }
    // Up to the byte after the latest end: the byte that decides $ and \b.
    const std::size_t end = literal.after >= kFar ? n : std::min(n, at + literal.text.size() + literal.after + 1);
    if (end > read) {
      if (Run(text, read, end, row)) return true;
      read = end;
    }
    if (read == n) return AcceptsAtEnd(row / classes);
  }
  stats_.read = n;
  return false;
}

}  // namespace backstory::find
