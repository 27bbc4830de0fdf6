// What the find form asks, and where a story says it. Shared by the page and
// the search workers. The core is the one judge of a query: the text a
// person typed goes to it as it is, with the conditions of the choices, and
// its messages are what the page says. What is left here is marking the
// story shown, which the core has no call for.
'use strict';

const QUOTE_MOST = 60;    // characters of a person's input quoted back
// A chunk's matches are counted to say how rare a find is; past this many
// the rest of the chunk is not looked at, so that a query that nearly every
// story says costs no more than one that none does.
const COUNT_MOST = 100;

// Long input quoted back whole would push the page wider than any screen.
// Counted in characters, so that none is cut in two.
function shorten(text, most = QUOTE_MOST) {
  const characters = Array.from(text);
  return characters.length <= most ? text : `${characters.slice(0, most - 1).join('')}…`;
}

// Only spaces: with choices made, the words are left to them.
function blank(text) {
  return /^[ \t\n\r\v\f]*$/.test(text);
}

// The core's search for the find field's text as typed and `where`, the
// conditions as backstory-lab --where reads them: { search } or { error },
// the core's own message.
function makeSearch(api, text, where) {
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
function firstMatch(search, first, count) {
  const { found } = search.run(first, count);
  return found === null ? -1 : (found - first + 4294967296) % 4294967296;
}

// The matches of that chunk, the one at `at` and those after it, found by
// running again from after each: `matches` in its first `looked` seeds.
function countMatches(search, first, count, at) {
  let matches = 1;
  let looked = at + 1;
  while (looked < count && matches < COUNT_MOST) {
    const next = firstMatch(search, (first + looked) % 4294967296, count - looked);
    if (next < 0) return { matches, looked: count };
    matches++;
    looked += next + 1;
  }
  return { matches, looked };
}

// The words and "quoted phrases" of a query, lowered, read as the core
// reads them: spaces part words, a quote starts and ends a phrase.
function termsOf(text) {
  const terms = [];
  for (const part of text.matchAll(/"([^"]*)"?|([^ \t\n\r\v\f"]+)/g)) {
    const term = part[1] !== undefined ? part[1] : part[2];
    if (term) terms.push(term.toLowerCase());
  }
  return terms;
}

// Whether JavaScript's engine, which backtracks, could take ages over an
// expression that the core reads in one pass: a repeat of something that
// repeats or has alternatives, as in (\w+\s?)+, or many open-ended repeats.
function risky(source) {
  const groups = [{ varies: false }];
  let open = 0;
  for (let i = 0; i < source.length; i++) {
    const c = source[i];
    if (c === '\\') {
      i++;
    } else if (c === '[') {
      for (i++; i < source.length && source[i] !== ']'; i++) if (source[i] === '\\') i++;
    } else if (c === '(') {
      groups.push({ varies: false });
    } else if (c === ')' && groups.length > 1) {
      const group = groups.pop();
      if (/^[*+?{]/.test(source.slice(i + 1)) && group.varies) return true;
      if (group.varies) groups[groups.length - 1].varies = true;
    } else if (c === '|') {
      groups[groups.length - 1].varies = true;
    } else if ('*+?{'.includes(c)) {
      groups[groups.length - 1].varies = true;
      if (c !== '?' && !/^\{\d+\}/.test(source.slice(i))) open++;
    }
  }
  return open > 3;
}

// Where `story` (after its banner) says what the query `text` asks, as
// sorted [start, end) pairs, for a story the core found to match. Words and
// phrases exactly; a regular expression as JavaScript reads it, which is
// near enough to mark, and not at all where it could backtrack for long.
function matchRanges(text, story) {
  const trimmed = text.trim();
  const ranges = [];
  const close = trimmed.lastIndexOf('/');
  if (trimmed.startsWith('/') && close > 0) {
    const source = trimmed.slice(1, close);
    if (risky(source)) return [];
    let pattern;
    try {
      pattern = new RegExp(source, 'gim');
    } catch {
      return [];
    }
    for (let found = pattern.exec(story); found; found = pattern.exec(story)) {
      if (found[0].length === 0) pattern.lastIndex++;
      else ranges.push([found.index, found.index + found[0].length]);
    }
  } else {
    const lower = story.toLowerCase();
    for (const term of termsOf(trimmed)) {
      for (let at = lower.indexOf(term); at >= 0; at = lower.indexOf(term, at + term.length)) ranges.push([at, at + term.length]);
    }
  }
  return ranges.sort((a, b) => a[0] - b[0]);
}
