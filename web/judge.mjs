// What the core says of a search, in the page's words: its refusals and
// its reasons that no character can be found, each one sentence, with a
// character no story has named and the choices said as the person chose
// them.
import { inPersonsWords } from './facts.mjs';
import { makeSearch } from './scan.mjs';
import { named, sentence } from './say.mjs';

// The first character of `text` that no story has, for a refusal to name;
// in an expression, its syntax apart.
export function unsayable(text) {
  const expression = text.trimStart().startsWith('/');
  return [...text].find((c) => !/[A-Za-z0-9 ',\-./"\t\r\n]/.test(c) && !(expression && /[\\^$|?*+()[\]{}]/.test(c)));
}

// The judge over `api`, the core's calls.
export function makeJudge(api) {
  function voiced(reason, words, where) {
    const character = unsayable(words);
    if (character && /^no story can say that/i.test(reason)) return sentence(reason.replace(/that/, named(character)));
    return inPersonsWords(reason, where);
  }
  // A search of `words` and `where`, the conditions beside their words
  // (conditionsOf): { error }, or { search, none } where `none` is why none
  // can be found, or null. A NUL, which the core cannot be handed, is a
  // character no story has too.
  function judged(words, where) {
    const made = makeSearch(api, words.replaceAll('\0', '\x01'), where.map(([condition]) => condition));
    if (made.error) return { error: voiced(made.error, words, where) };
    const reason = made.search.whyNone();
    return { search: made.search, none: reason === null ? null : voiced(reason, words, where) };
  }
  // The same, the search freed.
  function once(words, where) {
    const made = judged(words, where);
    made.search?.free();
    return made;
  }
  return {
    judged, once,
    // null, or why no character meets `conditions` (as --where reads them).
    takes(conditions) {
      const made = once('', conditions.map((condition) => [condition, condition]));
      return made.error ?? made.none;
    },
    // null, or why the core cannot look for `q`.
    refuses: (q) => once(q, []).error ?? null,
  };
}
