// For the few functions on every story's path that the compiler would
// otherwise leave out of line, though they are a few instructions: a draw,
// a phrase written. Inlined, each call keeps only what its arguments need
// (most phrases are literals of a known length) and its own branch history.
#pragma once

#if defined(__GNUC__)
#define BACKSTORY_ALWAYS_INLINE [[gnu::always_inline]] inline
#else
#define BACKSTORY_ALWAYS_INLINE inline
#endif
