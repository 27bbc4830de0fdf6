/* A C program whose global names are words the library uses inside:
 * Engine, Tell, Random, Seed, Facts, Choose. Linked with the shared library
 * or the archive, it must build, keep its own meanings and get the
 * library's answers: the story of seed 132 and the first female dwarf from
 * 0 whose story says "married", which it prints. */
#include <backstory/backstory.h>

#include <stdio.h>

unsigned long long Engine = 42;
int Seed;
int Tell(int x) { return x * 3; }
int Random(int n) { return n - 1; }
const char* Facts(void) { return "the program's own facts"; }
int Choose(void) { return 7; }

int main(void) {
  char story[4096];
  size_t length = 0;
  backstory_search* search = NULL;
  uint32_t found = 0;
  int ok;
  Seed = 5;
  if (Engine != 42 || Tell(Seed) != 15 || Random(10) != 9 || Facts()[0] != 't' || Choose() != 7) {
    fprintf(stderr, "clash: the program's own names were taken over\n");
    return 1;
  }
  if (backstory_tell(132, story, sizeof story, &length) != BACKSTORY_OK) return 1;
  fwrite(story, 1, length, stdout);
  if (backstory_search_new(&search) != BACKSTORY_OK) return 1;
  ok = backstory_search_where(search, "race=dwarf") == BACKSTORY_OK &&
       backstory_search_where(search, "sex=female") == BACKSTORY_OK &&
       backstory_search_words(search, "married") == BACKSTORY_OK && backstory_search_check(search) == BACKSTORY_OK &&
       backstory_search_run(search, 0, 1000000, &found) == BACKSTORY_OK;
  if (!ok) fprintf(stderr, "clash: %s\n", backstory_search_error(search));
  backstory_search_free(search);
  if (!ok) return 1;
  printf("%lu\n", (unsigned long)found);
  return 0;
}
