// SHA-256 of a stream of bytes, for the digests of long runs of stories.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace backstory {

class Sha256 {
 public:
  Sha256();
  void Add(std::string_view bytes);
  // The digest in lower-case hexadecimal; ends the stream.
  std::string Hex();

 private:
  void Block(const unsigned char* block);
  std::array<uint32_t, 8> state_;
  unsigned char pending_[64];
  std::size_t pendingSize_ = 0;
  uint64_t length_ = 0;
};

}  // namespace backstory
