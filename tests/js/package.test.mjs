// The packed npm package, installed into a project of its own and imported
// by its name, against the native lab (BACKSTORY_LAB): the same stories,
// characters, finds and refusals. Run there by tests/web/npm.test.mjs.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import * as backstory from 'backstory';
import { Search, card, character, facts, find, markdown, tell, version } from 'backstory';

const lab = process.env.BACKSTORY_LAB;
const run = (...args) => execFileSync(lab, args, { encoding: 'latin1' });
const seeds = [0, 1, 77, 132, 2822, 1234567890, 4294967295];

test('tell, character and markdown are the lab\'s, byte for byte', () => {
  for (const seed of seeds) {
    assert.equal(tell(seed), run('--seed', String(seed)), `seed ${seed}`);
    assert.deepEqual(character(seed), JSON.parse(run('--seed', String(seed), '--format', 'jsonl')).character, `seed ${seed}`);
    assert.equal(markdown(seed), run('--seed', String(seed), '--format', 'markdown'), `seed ${seed}`);
  }
  assert.deepEqual(card(132)[0], ['Name', 'Sedepenule Mitekosahosa']);
});

test('find gives the lab\'s seed for conditions and words', () => {
  const cases = [
    // find's options, the lab's arguments
    [{ where: ['race=dwarf', 'sex=female', 'age>=100'], from: 7000000 },
      ['--where', 'race=dwarf', '--where', 'sex=female', '--where', 'age>=100', '--seed', '7000000']],
    [{ where: 'married=no', words: 'knight', from: 5000 }, ['--where', 'married=no', '--match', 'knight', '--seed', '5000']],
    [{ words: '"a female dwarf" wizard' }, ['--match', 'a female dwarf', '--match', 'wizard', '--seed', '0']],
    [{ words: '/^You are married, and are blessed with two sons/', from: 4294967000 },
      ['--match', '^You are married, and are blessed with two sons', '--seed', '4294967000']],
    [{ words: 'Zemerasi' }, ['--match', 'Zemerasi', '--seed', '0']],
  ];
  for (const [options, args] of cases) {
    const seed = Number(/^seed (\d+)/.exec(run(...args, '--count', '1'))[1]);
    assert.equal(find(options), seed, JSON.stringify(options));
  }
  // None within the range, or none at all, is null.
  assert.equal(find({ words: 'dwarf', from: 0, within: 0 }), null);
  assert.equal(find({ words: '~' }), null);
  assert.equal(find({ where: ['gold>40000'] }), null);
  const search = new Search({ where: ['age>=200', 'age<=100'] });
  assert.equal(search.whyNone(), 'no character can be age>=200 and age<=100');
  search.free();
});

test('what the core refuses throws with its message, as the lab says it', () => {
  const cases = [
    [{ where: ['race=dwarff'] }, ['--where', 'race=dwarff']],
    [{ where: ['married=maybe'] }, ['--where', 'married=maybe']],
    [{ where: ['height>5'] }, ['--where', 'height>5']],
  ];
  for (const [options, args] of cases) {
    const said = spawnSync(lab, [...args, '--seed', '0'], { encoding: 'latin1' });
    assert.equal(said.status, 2);
    assert.throws(() => find(options), { message: said.stderr.trim().replace(/^backstory-lab: /, '') }, args.join(' '));
  }
  assert.throws(() => find({ words: '/dwarf/y' }), /^Error: The flag y does not work here/);
  assert.throws(() => tell(-1), RangeError);
  assert.throws(() => tell(2 ** 32), RangeError);
});

test('an argument of the wrong shape throws, and is never read as another question', () => {
  for (const call of [() => find('dwarf'), () => find(null), () => find({ words: 0 }), () => find({ where: [1] }),
    () => find({ where: null }), () => new Search('race=dwarf'), () => new Search({ where: { race: 'dwarf' } }),
    // An option the call does not take: from the first seed, or no condition, would answer another question.
    () => find({ start: 1000, where: 'race=dwarf' }), () => find({ wehre: 'race=dwarf' }), () => new Search({ words: 'elf', from: 5 })]) {
    assert.throws(call, TypeError, String(call));
  }
  // The core would stop reading at a NUL: what follows it is not dropped unsaid.
  assert.throws(() => find({ where: 'race=dwarf\0x' }), /^Error: a condition holds a NUL character/);
  assert.throws(() => find({ words: 'dwarf\0zzzz' }), /^Error: words holds a NUL character/);
  // The seed is checked whatever the conditions.
  assert.throws(() => find({ from: -1, where: 'gold>40000' }), RangeError);
  const search = new Search({ where: 'race=dwarf' });
  for (const count of [-1, 1.5, NaN, undefined, null, 2 ** 31 + 1, 2 ** 32]) {
    assert.throws(() => search.run(0, count), RangeError, String(count));
  }
  assert.deepEqual(search.run(0, 0), { found: null, looked: 0 });
  assert.deepEqual(search.run(0, 20), { found: 14, looked: 15 });
  search.free();
  assert.throws(() => search.whyNone(), /^Error: this search was freed$/);
  assert.throws(() => search.run(0, 20), /^Error: this search was freed$/);
  search.free();  // twice does no harm
});

test('facts, the version and the package\'s own description', () => {
  const race = facts().find((fact) => fact.key === 'race');
  assert.deepEqual(race.values, run('--list', 'race').trim().split('\n'));
  assert.equal(`backstory-lab ${version}`, run('--version').trim());
  const manifest = JSON.parse(readFileSync(new URL('./node_modules/backstory/package.json', import.meta.url), 'utf8'));
  assert.equal(manifest.version, /^\d+\.\d+$/.test(version) ? `${version}.0` : version);
  assert.deepEqual(manifest.dependencies, undefined);
  assert.equal(manifest.type, 'module');
  // What the types declare is what the module exports.
  const declared = readFileSync(new URL('./node_modules/backstory/index.d.ts', import.meta.url), 'utf8');
  const names = [...declared.matchAll(/^export (?:declare )?(?:function|const|class) (\w+)/gm)].map((m) => m[1]);
  assert.deepEqual([...new Set(names)].sort(), Object.keys(backstory).sort());
});
