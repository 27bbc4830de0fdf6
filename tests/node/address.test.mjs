// The page's address codec (web/address.mjs) in Node, with the real core
// judging what a character can be: hostile and odd addresses read as the
// page reads them, and every address written as the page writes it.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { bind } from '../../js/backstory.mjs';
import { noticeOf, parseSeed, readAddress, writeAddress } from '../../web/address.mjs';
import { choicesOf } from '../../web/facts.mjs';
import { makeJudge } from '../../web/judge.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const { default: createCore } = await import(pathToFileURL(path.join(root, 'build-web/npm/core.mjs')));
const api = bind(await createCore());
const choices = choicesOf(api.facts());
const judge = makeJudge(api);
const read = (hash) => readAddress(hash, choices, judge);
const notSeed = (quoted) => `"${quoted}" is not a seed (a whole number from 0 to 4294967295), so here is a new character instead.`;

test('a bad seed, however written, is said, and a new character comes instead', () => {
  const cases = [
    ['abc', 'abc'], ['4294967296', '4294967296'], ['-1', '-1'], ['12x', '12x'], ['①②', '①②'],
    // %-escapes that do not decode, quoted as given
    ['%', '%'], ['%zz', '%zz'], ['%E0%A4%A', '%E0%A4%A'],
    // too long to quote whole; shortened by characters, never half of one
    ['9'.repeat(5000), `${'9'.repeat(39)}…`],
    ['%F0%9F%98%80'.repeat(50), `${'😀'.repeat(39)}…`],
  ];
  for (const [bad, quoted] of cases) {
    const address = read(`#seed=${bad}`);
    assert.equal(address.seed, null, bad.slice(0, 12));
    assert.equal(noticeOf(address), notSeed(quoted), bad.slice(0, 12));
  }
});

test('a seed and a search as people write them', () => {
  const cases = [
    // address, seed (undefined: none given), search
    ['#seed=05', 5, ''], ['#seed=%35', 5, ''], ['#seed=%205%20', 5, ''], ['#SEED=0', 0, ''],
    ['#seed=%EF%BC%91%EF%BC%93%EF%BC%92', 132, ''], ['#seed=%C2%A07%EF%BB%BF', 7, ''], ['#seed=', undefined, ''],
    ['#seed=%20', undefined, ''],
    ['#seed=5&q=dwarf+female', 5, 'dwarf female'], ['#seed=5&q=%20elf%20', 5, 'elf'],
    // a pasted no-break space is a space, a byte-order mark nothing: as in the field
    ['#seed=5&q=%EF%BB%BFvery%C2%A0lonely%C2%A0', 5, 'very lonely'],
    ['#race=dwarf&q=knight', undefined, 'knight'],
  ];
  for (const [hash, seed, q] of cases) {
    const address = read(hash);
    assert.equal(address.seed, seed, hash);
    assert.equal(address.q, q, hash);
    assert.equal(noticeOf(address), '', hash);
  }
  assert.equal(read('#foo'), null);
  assert.equal(read(''), null);
  assert.deepEqual(['42949672950', ' 1234567890 ', '٣٩', '⁵'].map(parseSeed), [null, 1234567890, 39, null]);
});

test('a search the core refuses or cannot read is said and left out', () => {
  const cases = [
    ['%22elf', /^The search in that address is left out\. The quote at character 1 is never closed/],
    ['elf%20'.repeat(100000), /^The search in that address is left out\. That is too long to look for/],
    ['%E0%A4%A', /^The search in that address is not readable, so it is left out\.$/],
  ];
  for (const [q, said] of cases) {
    const address = read(`#seed=9&q=${q}`);
    assert.equal(address.q, '', q.slice(0, 20));
    assert.match(noticeOf(address), said, q.slice(0, 20));
  }
  assert.match(noticeOf(read('#seed=abc&q=%22elf')), /^"abc" is not a seed .* instead\. The search in that address is left out\. The quote/);
});

test('a choice no character can have is said and left out, the rest kept', () => {
  const cases = [
    ['race=dwarff', '“dwarff” is no race a character can have'],
    ['sex=%zz', '“%zz” is no sex a character can have'],
    ['married=maybe', '“maybe” is no answer to married (yes or no)'],
    ['sex=', 'Sex is given no value'],
    ['age=abc', '“abc” is no range of ages (from-to, as 100-200 or 100-)'],
    ['gold=5-x', '“5-x” is no range of gold'],
    ['age=-', '“-” is no range of ages'],
    [`world=${'w'.repeat(3000)}`, `“${'w'.repeat(39)}…” is no world`],
    // Ranges no character has: as the form says them, left out.
    ['age=200-100', '“200-100” is no range of ages a character can have'],
    ['gold=40000-', '“40000-” is no range of gold a character can have'],
    ['age=-2', '“-2” is no range of ages a character can have'],
    // A part the page does not read, misspelt or its own.
    ['rase=dwarf', '“rase=dwarf” is nothing the page reads'],
    ['colour', '“colour” is nothing the page reads'],
  ];
  for (const [bad, said] of cases) {
    const address = read(`#seed=39&${bad}&wealth=poor&q=knight`);
    const notice = noticeOf(address);
    assert.ok(notice.startsWith(said), `${bad.slice(0, 20)}: ${notice}`);
    assert.match(notice, /: that choice is left out\.$/, bad.slice(0, 20));
    assert.deepEqual(address.choice, { wealth: 'poor' }, bad.slice(0, 20));
    assert.equal(writeAddress(address.seed, address.q, address.choice, choices), '#seed=39&wealth=poor&q=knight', bad.slice(0, 20));
  }
  // Two left out, said together.
  assert.match(noticeOf(read('#seed=1&sex=x&race=y')), /; .*: those choices are left out\.$/);
});

test('choices read as the core reads them, written back as the page writes them', () => {
  const cases = [
    // address, choice read, address written
    ['#seed=39&Race=DWARF&married=Yes&AGE=%31%32%30', { race: 'DWARF', married: 'yes', age: ['120', '120'] },
      '#seed=39&race=DWARF&age=120-120&married=yes'],
    ['#seed=39&married', { married: 'yes' }, '#seed=39&married=yes'],
    ['#seed=39&married=true', { married: 'yes' }, '#seed=39&married=yes'],
    ['#seed=39&married=FALSE', { married: 'no' }, '#seed=39&married=no'],
    ['#seed=39&age=%20%EF%BC%91%EF%BC%90%EF%BC%90-%20&gold=%D9%A3%D9%A0%D9%A0', { age: ['100', ''], gold: ['300', '300'] },
      '#seed=39&age=100-&gold=300-300'],
    // In the core's order, whatever the address's.
    ['#seed=0&q=knight&gold=1000-5000&married=no&world=torn%20by%20a%20great%20war&race=elf',
      { race: 'elf', world: 'torn by a great war', married: 'no', gold: ['1000', '5000'] },
      '#seed=0&race=elf&world=torn%20by%20a%20great%20war&married=no&gold=1000-5000&q=knight'],
  ];
  for (const [hash, choice, written] of cases) {
    const address = read(hash);
    assert.deepEqual(address.choice, choice, hash);
    assert.equal(noticeOf(address), '', hash);
    assert.equal(writeAddress(address.seed, address.q, address.choice, choices), written, hash);
  }
  // One that ends in punctuation ends in its escape, which a chat's linking keeps.
  for (const [q, written] of [["5'6''", "#seed=5&q=5'6'%27"], ['"great war."', '#seed=5&q=%22great%20war.%22'], ['war.', '#seed=5&q=war%2E']]) {
    assert.equal(writeAddress(5, q, {}, choices), written, q);
    assert.equal(read(written).q, q, q);
  }
});
