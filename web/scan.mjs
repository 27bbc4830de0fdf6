// A search as the page and its workers run it over the core's calls
// (js/backstory.mjs): made from the find field's text as typed and the
// choices' conditions, run over a chunk of seeds, and a chunk's matches
// counted to say how rare a find is.
import { SEEDS } from '../js/backstory.mjs';

// Past this many matches the rest of a chunk is not looked at, so that a
// query that nearly every story says costs no more than one that none does.
const COUNT_MOST = 100;

const blank = (text) => /^[ \t\n\r\v\f]*$/.test(text);

// The core's search for `text` and `where`, the conditions as
// backstory-lab --where reads them: { search } or { error }, the core's own
// message.
export function makeSearch(api, text, where) {
  // With nothing chosen, nothing typed asks for words as only spaces do: the
  // core reads no words at all as a query that every story meets.
  const words = blank(text) ? (where.length > 0 ? '' : ' ') : text;
  try {
    return { search: new api.Search({ words, where }) };
  } catch (error) {
    return { error: error.message };
  }
}

// The distance from `first` of the first match among the `count` seeds from
// `first` upward (0 after 4294967295), or -1.
export function firstMatch(search, first, count) {
  const { found } = search.run(first, count);
  return found === null ? -1 : (found - first + SEEDS) % SEEDS;
}

// The matches of that chunk, the one at `at` and those after it, found by
// running again from after each: `matches` in its first `looked` seeds.
export function countMatches(search, first, count, at) {
  let matches = 1;
  let looked = at + 1;
  while (looked < count && matches < COUNT_MOST) {
    const next = firstMatch(search, (first + looked) % SEEDS, count - looked);
    if (next < 0) return { matches, looked: count };
    matches++;
    looked += next + 1;
  }
  return { matches, looked };
}
