// What a person typed, echoed in a message of one line. Below every other
// floor: the standard library alone, for the pattern dialect, the choosing
// layer and the lab.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// Whether the UTF-8 character `c` (of MultiByteCharacter's length) acts on
// the text instead of standing in it: a C1 control (U+0080 to U+009F, which
// terminals may read as commands), a line or paragraph separator, or a
// mark that reorders the line (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069).
inline bool ActsOnText(std::string_view c) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(c[i]); };
  uint32_t point = 0;
  if (c.size() == 2) point = (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
  if (c.size() == 3) point = (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
  return (point >= 0x80 && point <= 0x9F) || point == 0x61C || point == 0x200E || point == 0x200F ||
         (point >= 0x2028 && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

// At most the first 60 characters of `typed`, then "...", with every byte
// that is a control character, part of a character that acts on the text,
// or not part of a UTF-8 character written \xHH: no input breaks the
// message's line, reaches the terminal as a command, reorders what is
// shown around it, or fills the screen.
inline std::string Echo(std::string_view typed) {
  static constexpr std::size_t kMostCharacters = 60;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  std::size_t i = 0;
  for (std::size_t characters = 0; i < typed.size() && characters < kMostCharacters; ++characters) {
    const std::size_t length = MultiByteCharacter(typed.substr(i));
    const std::string_view character = typed.substr(i, length);
    if (length > 0 && !ActsOnText(character)) {
      shown.append(character);
      i += length;
      continue;
    }
    // Each byte of what is not shown as it stands.
    for (const std::size_t end = i + std::max<std::size_t>(length, 1); i < end; ++i) {
      const unsigned char c = static_cast<unsigned char>(typed[i]);
      if (c < 0x20 || c >= 0x7F) {
        shown += "\\x";
        shown += kHex[c >> 4];
        shown += kHex[c & 15];
      } else {
        shown += static_cast<char>(c);
      }
    }
  }
  if (i < typed.size()) shown += "...";
  return shown;
}

}  // namespace backstory
