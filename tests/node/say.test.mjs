// How the page says things (web/say.mjs), the core's refusals in its words
// (web/judge.mjs), its lists (web/facts.mjs) and what it marks in a story
// (web/marks.mjs), in Node; a chunk's matches counted (web/scan.mjs) with
// the real core, against the native lab.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { bind } from '../../js/backstory.mjs';
import { choicesOf } from '../../web/facts.mjs';
import { makeJudge } from '../../web/judge.mjs';
import { matchRanges, risky } from '../../web/marks.mjs';
import { countMatches, firstMatch, makeSearch } from '../../web/scan.mjs';
import { duration, lookedAt, named, percent, rarityText, typed } from '../../web/say.mjs';
import { nativeCount, nativeFind, nativeStory } from '../web/support.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { default: createCore } = await import(pathToFileURL(path.join(root, 'build-web/npm/core.mjs')));
const api = bind(await createCore());

test('times, shares, counts and how rare a find is, as the page says them', () => {
  assert.deepEqual([0.4, 59.4, 60, 3599, 3600 * 26 + 125].map(duration),
    ['less than a second', '59 s', '1 min 0 s', '59 min 59 s', '26 h 2 min']);
  assert.deepEqual([[0, 2 ** 32], [2 ** 32 / 3, 2 ** 32], [2 ** 32, 2 ** 32]].map(([done, total]) => percent(done, total)),
    ['0.00%', '33.3%', '100.0%']);
  // A single seed, and no time for a find that took none.
  assert.deepEqual([[1, 3], [14, 40], [6058, 2345]].map(([looked, ms]) => lookedAt(looked, ms)),
    ['after looking at 1 seed', 'after looking at 14 seeds', 'after looking at 6,058 seeds (2.3 s)']);
  const said = [[1, 4312], [23, 53248], [3, 5], [100, 128], [95, 100], [94, 100], [7, 70], [9, 1234567], [2, 1234]]
    .map(([matches, looked]) => rarityText(matches, looked));
  assert.deepEqual(said, [
    'Only this one in the 4,312 characters looked at: about 1 in 4,300, an estimate from a single match.',
    'About 1 in 2,300 characters is like this: 23 of the 53,248 looked at.',
    'About 1 in 2 characters is like this: 3 of the 5 looked at.',
    'Most characters are like this: 100 of the 128 looked at.',
    'Nearly every character is like this: 95 of the 100 looked at.',
    'Most characters are like this: 94 of the 100 looked at.',
    'About 1 in 10 characters is like this: 7 of the 70 looked at.',
    'About 1 in 140,000 characters is like this: 9 of the 1,234,567 looked at.',
    'About 1 in 620 characters is like this: 2 of the 1,234 looked at.',
  ]);
  // Typed text is one thing however it was pasted; a character is named as it can be seen.
  assert.equal(typed('\ufeffvery\u00a0lonely\u202fTo\u200b'), 'very lonely To');
  assert.deepEqual(['é', '~', '\0', '\u00a0', '🐉'].map(named), ['“é”', '“~”', 'the character U+0000', 'the character U+00A0', '“🐉”']);
});

test('the marks: the core\'s terms where the story says them, a phrase across a line end as it is shown', () => {
  const story = (seed) => nativeStory(seed).split('\r\n\r\n').slice(1).join('\r\n\r\n');
  const text = story(132);
  const marked = (query) => matchRanges(api.terms(query), text).map(([start, end]) => text.slice(start, end));
  assert.deepEqual(marked('"very lonely. To your parents"'), ['very lonely.\r\nTo your parents']);
  assert.deepEqual(marked('LONELY "dark elf"'), ['dark elf', 'lonely']);
  assert.deepEqual(marked('female"dark elf"'), ['female', 'dark elf', 'female']);
  assert.deepEqual(marked('/l+y\\./'), ['ly.']);
  assert.deepEqual(marked('/(\\w+\\s?)+lbs\\./'), []);  // JavaScript would backtrack for ever
  // What could backtrack for long in JavaScript's engine, and what cannot.
  const sources = ['(\\w+\\s?)+$', '(a|b)*c', 'x(?:y\\d+)+', '\\w*\\w*\\w*\\w*x', '(ab)+', 'a.*b.*c', '[(a+)]+', '\\(a+\\)+', 'elf(ish)?',
    'a?b?c?d?e?'];
  assert.deepEqual(sources.map(risky), [true, true, true, true, false, false, false, false, false, false]);
});

test('the core\'s refusals in the page\'s words, a character no story has named', () => {
  const judge = makeJudge(api);
  const madeOf = 'stories are made of letters, digits, spaces and \',-./ only.';
  const cases = [
    ['elf\0', [], `No story can say the character U+0000: ${madeOf}`],
    ['/[~|]/', [], `No story can say “~”: ${madeOf}`],
    ['"elf', [], 'The quote at character 1 is never closed: end the phrase with another ".'],
    ['', [['age>=200', '200 years old or older'], ['age<=100', '100 years old or younger']],
      'No character can be 200 years old or older and 100 years old or younger.'],
  ];
  for (const [words, where, said] of cases) {
    const made = judge.once(words, where);
    assert.equal(made.error ?? made.none, said, words);
  }
  // The long lists A to Z, the short ones in the core's order, which ranks them.
  const choices = new Map(choicesOf(api.facts()).map((c) => [c.key, c]));
  const race = api.facts().find((f) => f.key === 'race').values;
  assert.deepEqual(choices.get('race').values, [...race].sort((a, b) => a.localeCompare(b, 'en')));
  assert.notDeepEqual(choices.get('race').values, race);
  assert.deepEqual(choices.get('wealth').values, api.facts().find((f) => f.key === 'wealth').values);
});

test('a chunk counts its matches to its end, or to its hundredth', () => {
  const counted = (words, count) => {
    const { search } = makeSearch(api, words, []);
    try {
      return countMatches(search, 0, count, firstMatch(search, 0, count));
    } finally {
      search.free();
    }
  };
  assert.deepEqual(counted('dwarf "filthy rich"', 30000), { matches: nativeCount(['dwarf', 'filthy rich'], [], 0, 30000), looked: 30000 });
  assert.deepEqual(counted('you', 5000), { matches: 100, looked: 100 });
  // After the last seed, the first.
  const { search } = makeSearch(api, 'troll', []);
  const wrapped = nativeFind(['troll'], 4294967290, { within: 100 });
  assert.ok(wrapped < 100, `the lab's first troll from 4294967290 is ${wrapped}`);
  assert.equal(firstMatch(search, 4294967290, 100), wrapped + 6);
  search.free();
});
