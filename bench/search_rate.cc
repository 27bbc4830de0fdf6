// The library's search, as a host calls it: a run over a range of seeds
// on T threads, with conditions and words, timed from the call to its
// return. What it prints is the run's status, the seeds it looked at and
// their rate.
//   search_rate THREADS FROM WITHIN [--where CONDITION]... [--words WORDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backstory/backstory.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: search_rate THREADS FROM WITHIN [--where CONDITION]... [--words WORDS]\n");
    return 2;
  }
  backstory_search* search = nullptr;
  if (backstory_search_new(&search) != BACKSTORY_OK) return 2;
  const auto threads = static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10));
  const auto from = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const uint64_t within = std::strtoull(argv[3], nullptr, 10);
  int status = backstory_search_threads(search, threads);
  for (int i = 4; status == BACKSTORY_OK && i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    status = option == "--where"   ? backstory_search_where(search, argv[i + 1])
             : option == "--words" ? backstory_search_words(search, argv[i + 1])
                                   : BACKSTORY_BAD_ARGUMENT;
  }
  if (status != BACKSTORY_OK) {
    std::fprintf(stderr, "search_rate: %s\n", backstory_search_error(search));
    return 2;
  }
  uint32_t found = 0;
  const auto start = std::chrono::steady_clock::now();
  status = backstory_search_run(search, from, within, &found);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const uint64_t looked = backstory_search_looked(search);
  std::printf("%s: %llu seeds in %.3f s, %.0f seeds/s\n", backstory_status_text(status),
              static_cast<unsigned long long>(looked), seconds, static_cast<double>(looked) / seconds);
  backstory_search_free(search);
  return status == BACKSTORY_OK || status == BACKSTORY_NOT_FOUND ? 0 : 1;
}
