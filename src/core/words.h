// The words of a table's row, written "..."_w: {3, " farmer"_w}. A Words
// is a view of one kept copy of its text, and may be read kRoom bytes past
// its end.
//
// Speed: the writer copies any words in moves of a fixed size; a table's
// phrases differ in length from draw to draw, and moves chosen by the
// length would be a branch the processor cannot predict.
#pragma once

#include <cstddef>
#include <string_view>

namespace backstory {

// A string literal as a template argument.
template <std::size_t N>
struct Text {
  char chars[N];
  consteval Text(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  static constexpr std::size_t kSize = N - 1;
};

template <Text kText>
struct Kept;

class Words {
 public:
  // Every copy may read this many bytes from the first, whatever the size.
  static constexpr std::size_t kRoom = 32;

  constexpr Words();  // no words

  constexpr const char* data() const { return data_; }
  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  constexpr std::string_view view() const { return {data_, size_}; }
  constexpr operator std::string_view() const { return view(); }
  friend constexpr bool operator==(Words a, Words b) { return a.view() == b.view(); }
  friend constexpr bool operator==(Words a, std::string_view b) { return a.view() == b; }

 private:
  template <Text kText>
  friend struct Kept;
  constexpr Words(const char* data, std::size_t size) : data_(data), size_(size) {}

  const char* data_;
  std::size_t size_;
};

// The one copy of each text, with its room after it.
template <Text kText>
struct Kept {
  static constexpr std::size_t kSize = sizeof(kText.chars) - 1;
  struct Chars {
    char chars[kSize + Words::kRoom] = {};
  };
  static constexpr Chars kChars = [] {
    Chars kept;
    for (std::size_t i = 0; i < kSize; ++i) kept.chars[i] = kText.chars[i];
    return kept;
  }();
  static constexpr Words kWords{kChars.chars, kSize};
};

template <Text kText>
consteval Words operator""_w() {
  return Kept<kText>::kWords;
}

constexpr Words::Words() : Words(Kept<"">::kWords) {}

}  // namespace backstory
