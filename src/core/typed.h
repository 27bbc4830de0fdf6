// What a person typed, shown back in a message of one line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace backstory {

// The length of the UTF-8 character at the start of `text` when it is one
// of two to four bytes, well formed (no overlong form, no surrogate, none
// past U+10FFFF); 0 for anything else.
inline std::size_t MultiByteCharacter(std::string_view text) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const auto within = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
  const unsigned lead = byte(0);
  // The second byte's range depends on the lead; the others are 0x80-0xBF.
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;
  if (within(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (within(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (within(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (!within(byte(1), low, high)) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!within(byte(i), 0x80, 0xBF)) return 0;
  }
  return length;
}

// At most the first 60 characters of `typed`, then "...", with every byte
// that is a control character or not part of a UTF-8 character written
// \xHH: no input breaks the message's line, reaches the terminal as a
// command, or fills the screen.
inline std::string Shown(std::string_view typed) {
  static constexpr std::size_t kMostCharacters = 60;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  std::size_t i = 0;
  for (std::size_t characters = 0; i < typed.size() && characters < kMostCharacters; ++characters) {
    if (const std::size_t length = MultiByteCharacter(typed.substr(i)); length > 0) {
      shown.append(typed.substr(i, length));
      i += length;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(typed[i++]);
    if (c < 0x20 || c >= 0x7F) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (i < typed.size()) shown += "...";
  return shown;
}

}  // namespace backstory
