// The floor a story's cost is measured against, as a program: for each seed
// it seeds std::mt19937_64, makes as many draws as an average story and
// writes as many bytes, through a 32 KiB buffer, to standard output.
//   floor COUNT [DRAWS BYTES]   (defaults: 122 draws and 1176 bytes a story)
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 300000;
  const long draws = argc > 2 ? std::atol(argv[2]) : 122;
  const std::size_t bytes = argc > 3 ? static_cast<std::size_t>(std::atol(argv[3])) : 1176;
  static char buffer[32 * 1024];
  static char story[4096];
  std::memset(story, 'x', sizeof story);
  std::size_t used = 0;
  for (long seed = 0; seed < count; ++seed) {
    std::mt19937_64 engine(static_cast<uint64_t>(seed));
    uint64_t mixed = 0;
    for (long d = 0; d < draws; ++d) mixed ^= engine();
    // The draws land in the text, so none can be left out.
    story[0] = static_cast<char>('a' + (mixed >> 59));
    if (used + bytes > sizeof buffer) {
      if (write(STDOUT_FILENO, buffer, used) != static_cast<ssize_t>(used)) return 101;
      used = 0;
    }
    std::memcpy(buffer + used, story, bytes);
    used += bytes;
  }
  if (used > 0 && write(STDOUT_FILENO, buffer, used) != static_cast<ssize_t>(used)) return 101;
  return 0;
}
