/* Uses the library as a C program would, and prints what it is asked for:
 *   consumer story SEED          the story's bytes
 *   consumer character SEED      the character's JSON and a line end
 *   consumer find FROM WITHIN WORDS [CONDITION...]
 *                                the first seed found, and a line end
 * Exits with 1, saying why, when a call fails. */
#include <backstory/backstory.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int fail(const char* what, int status, const char* message) {
  fprintf(stderr, "consumer: %s: %s%s%s\n", what, backstory_status_text(status), *message ? ": " : "", message);
  return 1;
}

/* Tells or describes `seed` with `call`, asking first for the size. */
static int print(int (*call)(uint32_t, char*, size_t, size_t*), uint32_t seed, const char* end) {
  size_t length = 0;
  int status = call(seed, NULL, 0, &length);
  if (status != BACKSTORY_BUFFER_TOO_SMALL) return fail("size", status, "");
  char* text = malloc(length + 1);
  if (text == NULL) return fail("malloc", BACKSTORY_NO_MEMORY, "");
  status = call(seed, text, length + 1, &length);
  if (status != BACKSTORY_OK) return fail("text", status, "");
  fwrite(text, 1, length, stdout);
  fputs(end, stdout);
  free(text);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 3 && strcmp(argv[1], "story") == 0)
    return print(backstory_tell, (uint32_t)strtoul(argv[2], NULL, 10), "");
  if (argc >= 3 && strcmp(argv[1], "character") == 0) {
    return print(backstory_character, (uint32_t)strtoul(argv[2], NULL, 10), "\n");
  }
  if (argc >= 5 && strcmp(argv[1], "find") == 0) {
    backstory_search* search = NULL;
    int status = backstory_search_new(&search);
    if (status != BACKSTORY_OK) return fail("new", status, "");
    for (int i = 5; i < argc; ++i) {
      status = backstory_search_where(search, argv[i]);
      if (status != BACKSTORY_OK) return fail("where", status, backstory_search_error(search));
    }
    status = backstory_search_words(search, argv[4]);
    if (status != BACKSTORY_OK) return fail("words", status, backstory_search_error(search));
    uint32_t found = 0;
    status = backstory_search_run(search, (uint32_t)strtoul(argv[2], NULL, 10), strtoull(argv[3], NULL, 10), &found);
    if (status != BACKSTORY_OK) return fail("run", status, backstory_search_error(search));
    printf("%lu\n", (unsigned long)found);
    backstory_search_free(search);
    return 0;
  }
  fprintf(stderr, "usage: consumer story SEED | character SEED | find FROM WITHIN WORDS [CONDITION...]\n");
  return 2;
}
