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

// The query as the core reads it: the words and phrases quoted, or the
// expression between slashes.
function coreText(query) {
  if (query.words) return query.words.map((w) => (/\s/.test(w) ? `"${w}"` : w)).join(' ');
  return `/${query.source}/`;
}

// A parsed query made ready to search with the core's calls `api`: { error }
// or { canMatch, find(first, count) }. find looks at the `count` seeds from
// `first` upward (0 after 4294967295) and returns the distance from `first`
// of the first whose story matches, or -1. canMatch is false for a query no
// story can match, which needs no search at all. The core searches: its
// automata never backtrack, and a story never becomes a JavaScript string.
function compileQuery(api, query) {
  if (query.error) return { error: query.error };
  let search;
  try {
    search = new api.Search({ words: coreText(query) });
  } catch (error) {
    return { error: error.message };
  }
  return {
    canMatch: search.whyNone() === null,
    find(first, count) {
      const { found } = search.run(first, count);
      return found === null ? -1 : (found - first + 4294967296) % 4294967296;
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
