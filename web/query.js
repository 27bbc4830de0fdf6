// What a person types in the find field, and how stories are tested against
// it. Shared by the page, which reads the field and marks what a story says,
// and the search workers. compileQuery is the one place that knows how a
// chunk of seeds is searched: a matcher in the core takes its place alone.
'use strict';

const QUERY_MOST = 1000;  // characters a query may have
const QUOTE_MOST = 60;    // characters of a person's input quoted back

// Long input quoted back whole would push the page wider than any screen.
function shorten(text, most = QUOTE_MOST) {
  return text.length <= most ? text : `${text.slice(0, most - 1)}…`;
}

// Words and "quoted phrases", all of which must appear (case ignored), or a
// /regular expression/ with its flags. Returns { words } or { source, flags }
// or { error }.
function parseQuery(text) {
  const trimmed = text.trim();
  if (trimmed.length > QUERY_MOST) return { error: 'That is too long to look for: a thousand characters at the most.' };
  const regex = /^\/(.+)\/([a-z]*)$/s.exec(trimmed);
  if (regex) {
    const flags = Array.from(new Set((regex[2] + 'i').replace(/[gy]/g, ''))).join('');
    try {
      new RegExp(regex[1], flags);
    } catch (error) {
      // The engine's message quotes the whole expression; the reason comes last.
      const reason = error.message.slice(error.message.lastIndexOf(': ') + 2);
      return { error: `That regular expression does not work (${reason.toLowerCase()}): ${shorten(trimmed)}` };
    }
    return { source: regex[1], flags };
  }
  const words = [];
  for (const part of trimmed.matchAll(/"([^"]*)"|(\S+)/g)) {
    const word = (part[1] !== undefined ? part[1] : part[2]).toLowerCase();
    if (word.length > 0) words.push(word);
  }
  if (words.length === 0) return { error: 'Type what the story must say: words, "a phrase" or /a regular expression/.' };
  return { words };
}

// The story of a seed after its banner, as a string. A story is printable
// ASCII and CR LF (the lab's check holds every seed to it), so each byte is
// one character; a TextDecoder would do the same, but in fifteen workers at
// once it scales to less than twice one worker's rate, and this to ten.
function storyText(core, seed) {
  const start = core._backstory_tell(seed);
  const banner = core._backstory_banner_length();
  return String.fromCharCode.apply(null, core.HEAPU8.subarray(start + banner, start + core._backstory_length()));
}

// A parsed query made ready to search with `core`: { error } or
// { canMatch, find(first, count) }. find looks at the `count` seeds from
// `first` upward (0 after 4294967295) and returns the distance from `first`
// of the first whose story matches, or -1. canMatch is false for a query no
// story can match, which needs no search at all.
function compileQuery(core, query) {
  if (query.error) return { error: query.error };
  if (query.words) {
    // Words are looked for inside the core, a whole chunk in one call, so
    // that no story becomes a JavaScript string.
    const bytes = new TextEncoder().encode(query.words.map((w) => `${w}\0`).join('') + '\0');
    if (bytes.length > 4096) return { error: 'That is too long to look for.' };
    return {
      canMatch: true,
      find(first, count) {
        core.HEAPU8.set(bytes, core._backstory_terms());
        return core._backstory_find_words(first, count);
      },
    };
  }
  const pattern = new RegExp(query.source, query.flags);
  return {
    canMatch: true,
    find(first, count) {
      for (let i = 0; i < count; i++) {
        if (pattern.test(storyText(core, (first + i) >>> 0))) return i;
      }
      return -1;
    },
  };
}

// Where a story (after its banner) says what a query asks, as sorted
// [start, end) pairs; none when the story does not match the whole query.
function matchRanges(query, story) {
  const ranges = [];
  if (query.words) {
    const lower = story.toLowerCase();
    for (const word of query.words) {
      let at = lower.indexOf(word);
      if (at < 0) return [];
      for (; at >= 0; at = lower.indexOf(word, at + word.length)) ranges.push([at, at + word.length]);
    }
  } else if (query.source !== undefined) {
    const pattern = new RegExp(query.source, `${query.flags}g`);
    for (let found = pattern.exec(story); found; found = pattern.exec(story)) {
      if (found[0].length === 0) pattern.lastIndex++;
      else ranges.push([found.index, found.index + found[0].length]);
    }
  }
  return ranges.sort((a, b) => a[0] - b[0]);
}
