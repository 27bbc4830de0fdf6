/* backstory: the background stories of fantasy role-playing-game characters,
 * as a library. Every story is the story that the program `backstory`
 * prints when its tick count is the seed, byte for byte.
 *
 * Plain C, so that any language can call it. No state is shared between
 * calls: every call may be made from any thread at any time, and calls on
 * different searches run side by side; one search is used by one thread at
 * a time, except backstory_search_stop and backstory_search_looked, which
 * any thread may call while a run goes on.
 *
 * Every call returns a status: BACKSTORY_OK, or a code that
 * backstory_status_text() describes; a search also keeps the message of its
 * last error (backstory_search_error()). No call ends the process or throws.
 *
 * Versions. backstory_version() gives the version of the library, as
 * `backstory-lab --version` gives it. BACKSTORY_API_VERSION counts the
 * versions of this interface: within one, a function, a type or a status
 * code once published here is never removed and never changes meaning, and
 * later libraries may only add. Removing or changing anything makes a new
 * API version, and the shared library's SONAME carries it
 * (libbackstory.so.1) as its symbols' version node does (BACKSTORY_1), so a
 * program built against one keeps working with every later library of the
 * same API version; a new API version comes with a new major version of the
 * library. The library exports these calls and nothing else, and keeps its
 * internals to itself in the archive too, so no name of a program's can
 * clash with them. The stories themselves
 * change only with the program's major or minor version, never with its
 * patch level. */
#ifndef BACKSTORY_BACKSTORY_H
#define BACKSTORY_BACKSTORY_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32) && defined(BACKSTORY_SHARED_BUILD)
#define BACKSTORY_API __declspec(dllexport)
#elif defined(__GNUC__)
#define BACKSTORY_API __attribute__((visibility("default")))
#else
#define BACKSTORY_API
#endif

#define BACKSTORY_API_VERSION 1

/* Status codes. */
enum {
  BACKSTORY_OK = 0,
  /* The buffer was too small: *length gives the bytes needed (without the
   * terminating NUL), and nothing was written. */
  BACKSTORY_BUFFER_TOO_SMALL = 1,
  /* An argument was wrong: a null pointer, a condition or a query that does
   * not hold (the search's message says what and where). */
  BACKSTORY_BAD_ARGUMENT = 2,
  /* No story of the seeds looked at matches the search (or none can). */
  BACKSTORY_NOT_FOUND = 3,
  /* The search was stopped by backstory_search_stop(). */
  BACKSTORY_STOPPED = 4,
  /* Memory ran out. */
  BACKSTORY_NO_MEMORY = 5
};

/* The library's version, such as "3.26". */
BACKSTORY_API const char* backstory_version(void);

/* A short English description of a status code. */
BACKSTORY_API const char* backstory_status_text(int status);

/* The story of `seed`: the three banner lines, an empty line and the four
 * paragraphs, plain ASCII with CR LF line ends, exactly the program's bytes.
 * Writes them and a terminating NUL into `buffer` of `capacity` bytes; sets
 * *length to the story's bytes (without the NUL) whether they fit or not,
 * so a call with capacity 0 and buffer NULL asks for the size (on
 * BACKSTORY_BAD_ARGUMENT *length is left as it was). A story has fewer than
 * 4096 bytes. Returns BACKSTORY_OK, BACKSTORY_BUFFER_TOO_SMALL or
 * BACKSTORY_BAD_ARGUMENT (length NULL, or buffer NULL with a capacity). */
BACKSTORY_API int backstory_tell(uint32_t seed, char* buffer, size_t capacity, size_t* length);

/* The character of `seed` as a JSON object, UTF-8 (ASCII in fact): the
 * facts that `backstory-lab --format jsonl` gives as "character" ("name",
 * "sex", "race", "world", "father", "mother", ..., "gold", "wealth"), with
 * the same buffer rules as backstory_tell. */
BACKSTORY_API int backstory_character(uint32_t seed, char* buffer, size_t capacity, size_t* length);

/* The facts a condition can name, as a JSON array, in the order of the
 * character object: each {"key": "race", "kind": "words", "values": [...]}
 * with every value a words fact can take, read from the tables (kind
 * "text" for a name; "number" with "least" and "most", the least and the
 * most the tables can give, or the record can hold where the tables give
 * no bound; "yes/no"). A fact with a line of its own on the character card
 * has its "label" ("Race"); a fact a page offers as a choice has "choice":
 * "list" (one of its values), "range" (a number from one value up to
 * another) or "yes/no". Same buffer rules as backstory_tell. */
BACKSTORY_API int backstory_facts(char* buffer, size_t capacity, size_t* length);

/* A search for the first character, from a seed upward, that meets
 * conditions on its facts and whose story says given words. */
typedef struct backstory_search backstory_search;

/* A new search with no condition and no words (every story matches).
 * Returns BACKSTORY_OK, BACKSTORY_BAD_ARGUMENT or BACKSTORY_NO_MEMORY. */
BACKSTORY_API int backstory_search_new(backstory_search** search);

/* Frees a search (NULL is allowed). Not while a run is under way. */
BACKSTORY_API void backstory_search_free(backstory_search* search);

/* Adds a condition as backstory-lab --where reads it: "race=dwarf",
 * "age>=100", "married"; 1000 bytes at the most. Returns BACKSTORY_BAD_ARGUMENT, with the search's
 * message saying why ("no race 'dwarff'; did you mean 'dwarf'?"), for one
 * that does not hold. */
BACKSTORY_API int backstory_search_where(backstory_search* search, const char* condition);

/* Sets what the story must say, as the page's find field reads it: words
 * and "quoted phrases" that must all appear, case ignored (a phrase as the
 * story is shown, its lines joined by spaces: a space after a full stop is
 * that or the line end there), or a /regular expression/, 1000 characters
 * at the most. Replaces the words set before;
 * an empty text, or NULL, clears them. Returns BACKSTORY_BAD_ARGUMENT with
 * a message for a query that does not hold, and keeps the words set
 * before. */
BACKSTORY_API int backstory_search_words(backstory_search* search, const char* words);

/* Whether some character can meet the search's conditions and some story
 * say its words, as far as the tables can tell: BACKSTORY_OK, or
 * BACKSTORY_NOT_FOUND with the message saying why none can (a value no row
 * produces, a character no story is made of); answered at once. */
BACKSTORY_API int backstory_search_check(backstory_search* search);

/* Looks at up to `within` seeds from `from` upward (going on from 0 after
 * 4294967295; at most 4294967296 of them) and sets *found to the first
 * whose character meets every condition and whose story says the words,
 * on the threads of backstory_search_threads(). Returns BACKSTORY_OK,
 * BACKSTORY_NOT_FOUND (none did, or none can: the message says which),
 * BACKSTORY_STOPPED or BACKSTORY_BAD_ARGUMENT.
 *
 * What a run costs: each seed it looks at is a story told on the thread
 * that looks at it, and stopped as soon as a condition on it is decided
 * false (a condition on the sex or the race at the story's first draws, so
 * such a search looks at several times as many seeds a second as one that
 * reads the words of every story). A run on T threads looks at about T
 * times as many seeds a second as on one, up to one thread a core, and
 * takes T threads of the host's (the calling one among them) until it
 * returns. docs/library.md gives the rates measured. */
BACKSTORY_API int backstory_search_run(backstory_search* search, uint32_t from, uint64_t within, uint32_t* found);

/* Makes a run under way on another thread return BACKSTORY_STOPPED soon,
 * and the next run too, until backstory_search_go() is called. */
BACKSTORY_API void backstory_search_stop(backstory_search* search);
BACKSTORY_API void backstory_search_go(backstory_search* search);

/* The seeds the last run looked at, or the one under way has so far: any
 * thread may read it while a run goes on, to show how far it is. On
 * several threads it counts the seeds of the chunks each thread has
 * finished, a few thousand at a time, some of them past the one found. */
BACKSTORY_API uint64_t backstory_search_looked(const backstory_search* search);

/* The threads each later run of the search uses: 1 (the default) to 1024,
 * or 0 for one a core. What is found is the same on any number of threads.
 * Where the system starts fewer (a limit on the host's processes), a run
 * goes on with those it starts. A build without threads (WebAssembly
 * without them) runs on the calling thread alone. Returns BACKSTORY_OK, or
 * BACKSTORY_BAD_ARGUMENT for more than 1024. */
BACKSTORY_API int backstory_search_threads(backstory_search* search, unsigned threads);

/* The message of the search's last error, or "" (never NULL; valid until
 * the next call on the search). */
BACKSTORY_API const char* backstory_search_error(const backstory_search* search);

#ifdef __cplusplus
}
#endif

#endif /* BACKSTORY_BACKSTORY_H */
