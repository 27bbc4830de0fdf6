// A C++ program whose own names are the library's internal ones: a
// namespace backstory with a Teller, a Fact kept in a std::set, TellBirth, a
// Choice that can be met, and an Engine and a Tell of its own. Linked with
// the shared library or the archive, it must build, keep its own meanings
// and get the library's answers: the story of seed 132 and the first
// female dwarf from 0 whose story says "married", which it prints.
#include <backstory/backstory.h>

#include <cstdio>
#include <set>
#include <string>

namespace backstory {

struct Fact {
  std::string key;
  int weight;
  bool operator<(const Fact& other) const { return key < other.key; }
};

class Teller {
 public:
  void Seed(unsigned int seed);
  unsigned int seed = 0;
};
void Teller::Seed(unsigned int value) { seed = value * 2 + 1; }

int TellBirth(Teller& t) { return static_cast<int>(t.seed) + 7; }
int TellSeed(Teller& t, unsigned int seed) {
  t.Seed(seed);
  return TellBirth(t);
}

struct Choice {
  bool CanBeMet(std::string& why) const {
    why = "the program's own choice";
    return false;
  }
};

// Inserted one by one, as the library inserts its own facts: the same
// template, over another type of the same name.
std::set<Fact> Facts() {
  std::set<Fact> facts;
  for (const Fact& fact : {Fact{"race", 1}, Fact{"sex", 2}, Fact{"age", 3}, Fact{"race", 4}}) facts.insert(fact);
  return facts;
}

}  // namespace backstory

struct Engine {
  unsigned long long state = 42;
};
Engine engine;
int Tell(int x) { return x * 3; }

int main() {
  // The program's own names mean what it says they do.
  backstory::Teller teller;
  std::string why;
  const std::set<backstory::Fact> facts = backstory::Facts();
  if (backstory::TellSeed(teller, 10) != 28 || backstory::Choice{}.CanBeMet(why) || facts.size() != 3 ||
      facts.begin()->key != "age" || engine.state != 42 || Tell(5) != 15) {
    std::fprintf(stderr, "clash: the program's own names were taken over\n");
    return 1;
  }
  // And the library's calls get the library's.
  char story[4096];
  size_t length = 0;
  if (backstory_tell(132, story, sizeof story, &length) != BACKSTORY_OK) return 1;
  std::fwrite(story, 1, length, stdout);
  backstory_search* search = nullptr;
  if (backstory_search_new(&search) != BACKSTORY_OK) return 1;
  uint32_t found = 0;
  const bool ok = backstory_search_where(search, "race=dwarf") == BACKSTORY_OK &&
                  backstory_search_where(search, "sex=female") == BACKSTORY_OK &&
                  backstory_search_words(search, "married") == BACKSTORY_OK &&
                  backstory_search_check(search) == BACKSTORY_OK &&
                  backstory_search_run(search, 0, 1000000, &found) == BACKSTORY_OK;
  if (!ok) std::fprintf(stderr, "clash: %s\n", backstory_search_error(search));
  backstory_search_free(search);
  if (!ok) return 1;
  std::printf("%lu\n", static_cast<unsigned long>(found));
  return 0;
}
