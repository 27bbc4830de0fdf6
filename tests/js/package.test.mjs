// The packed npm package, installed into a project of its own and imported
// by its name, against the native lab (BACKSTORY_LAB): the same stories,
// characters, finds and refusals; a find in workers that leaves the event
// loop free and stops when aborted. Run there by tests/web/npm.test.mjs.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import * as backstory from 'backstory';
import { FIND_SYNC_MOST, SEEDS, Search, card, character, facts, find, findSync, markdown, ready, tell, version }
  from 'backstory';

const lab = process.env.BACKSTORY_LAB;
const run = (...args) => execFileSync(lab, args, { encoding: 'latin1' });
const seeds = [0, 1, 77, 132, 2822, 1234567890, 4294967295];

test('tell, character and markdown are the lab\'s, byte for byte', async () => {
  await ready();
  for (const seed of seeds) {
    assert.equal(tell(seed), run('--seed', String(seed)), `seed ${seed}`);
    assert.deepEqual(character(seed), JSON.parse(run('--seed', String(seed), '--format', 'jsonl')).character, `seed ${seed}`);
    assert.equal(markdown(seed), run('--seed', String(seed), '--format', 'markdown'), `seed ${seed}`);
  }
  assert.deepEqual(card(132)[0], ['Name', 'Sedepenule Mitekosahosa']);
});

test('find, in one worker or several, and findSync give the lab\'s seed for conditions and words', async () => {
  const cases = [
    // find's options, the lab's arguments
    [{ where: ['race=dwarf', 'sex=female', 'age>=100'], from: 7000000 },
      ['--where', 'race=dwarf', '--where', 'sex=female', '--where', 'age>=100', '--seed', '7000000']],
    [{ where: 'married=no', words: 'knight', from: 5000 }, ['--where', 'married=no', '--match', 'knight', '--seed', '5000']],
    [{ words: '"a female dwarf" wizard' }, ['--match', 'a female dwarf', '--match', 'wizard', '--seed', '0']],
    [{ words: '/^You are married, and are blessed with two sons/', from: 4294967000 },
      ['--match', '^You are married, and are blessed with two sons', '--seed', '4294967000']],
    [{ words: 'Zemerasi' }, ['--match', 'Zemerasi', '--seed', '0']],
    // The first range's one match is its 65501st seed and the second's is its
    // 65th: on several workers the second answers long before the first, and
    // the first range's seed must still win.
    [{ where: ['gold>=33890', 'race=elf', 'sex=female', 'married'], from: 26225663 },
      ['--where', 'gold>=33890', '--where', 'race=elf', '--where', 'sex=female', '--where', 'married',
        '--seed', '26225663']],
  ];
  for (const [options, args] of cases) {
    const seed = Number(/^seed (\d+)/.exec(run(...args, '--count', '1'))[1]);
    assert.equal(await find(options), seed, JSON.stringify(options));
    assert.equal(await find({ ...options, threads: 3 }), seed, JSON.stringify(options));
    if (seed - (options.from ?? 0) < FIND_SYNC_MOST) {
      assert.equal(findSync({ ...options, within: FIND_SYNC_MOST }), seed, JSON.stringify(options));
    }
  }
  // None within the range, or none at all, is null.
  assert.equal(await find({ words: 'dwarf', from: 0, within: 0 }), null);
  assert.equal(await find({ words: '~' }), null);
  assert.equal(await find({ where: ['gold>40000'] }), null);
  assert.equal(await find({ words: '"born to be a unicorn"', from: 4294967000, within: 70000, threads: 2 }), null);
  const search = new Search({ where: ['age>=200', 'age<=100'] });
  assert.equal(search.whyNone(), 'no character can be age>=200 and age<=100');
  search.free();
});

// The lab's message of a refused condition, as the libraries say it.
const asLibrary = (message) => message.replace(/ \(--list names them\)$/, ' (facts() names them)')
  .replace(/ \(--list [A-Za-z.]+ shows (them|its values)\)$/, ' (facts() gives its values)');

test('what the core refuses rejects with its message, as the lab says it, pointing to facts()', async () => {
  const cases = [
    [{ where: ['race=dwarff'] }, ['--where', 'race=dwarff']],
    [{ where: ['married=maybe'] }, ['--where', 'married=maybe']],
    [{ where: ['height>5'] }, ['--where', 'height>5']],
    [{ where: ['rase=elf'] }, ['--where', 'rase=elf']],
  ];
  for (const [options, args] of cases) {
    const said = spawnSync(lab, [...args, '--seed', '0'], { encoding: 'latin1' });
    assert.equal(said.status, 2);
    const message = asLibrary(said.stderr.trim().replace(/^backstory-lab: /, ''));
    assert.doesNotMatch(message, /--list/);
    await assert.rejects(find(options), { message }, args.join(' '));
    assert.throws(() => new Search(options), { message }, args.join(' '));
  }
});

test('every refusal in its own words, one clause each', async () => {
  const cases = [
    [{ where: 'race=dwarff' }, Error, "no race 'dwarff'; did you mean 'dwarf'? (facts() gives its values)"],
    [{ where: 'father.trade=x' }, Error, "no father.trade 'x' (facts() gives its values)"],
    [{ where: 'rase=dwarf' }, Error, "no fact 'rase'; did you mean 'race'? (facts() names them)"],
    [{ where: 'age' }, Error, 'age needs a value, such as age>=10 (facts() gives its values)'],
    [{ words: '/dwarf/y' }, Error, 'the flag y does not work here: only i may follow the closing / (case is always ignored)'],
    [{ words: '"a female' }, Error, 'the quote at character 1 is never closed: end the phrase with another "'],
    [{ words: 'x'.repeat(1001) }, Error, 'that is too long to look for: 1000 characters at the most'],
    [{ where: 'race=dwarf\0x' }, Error, 'a condition holds a NUL character, which no story has'],
    [{ words: 'dwarf\0zzzz' }, Error, 'words holds a NUL character, which no story has'],
    [{ from: SEEDS }, RangeError, 'a seed is a whole number from 0 to 4294967295, not 4294967296'],
    [{ from: -1, where: 'gold>40000' }, RangeError, 'a seed is a whole number from 0 to 4294967295, not -1'],
    [{ within: SEEDS + 1 }, RangeError, 'within is a whole number from 0 to 4294967296, not 4294967297'],
    [{ threads: 0 }, RangeError, 'threads is a whole number from 1 to 256, not 0'],
    [{ signal: 'stop' }, TypeError, "signal is an AbortSignal, not 'stop'"],
    [{ onProgress: 5 }, TypeError, 'onProgress is a function, not 5'],
    [{ wehre: 'race=dwarf' }, TypeError, "find takes no option 'wehre' (its options: where, words, from, within, threads, signal, onProgress)"],
  ];
  for (const [options, type, message] of cases) {
    await assert.rejects(find(options), (error) => {
      assert.ok(error instanceof type, `${error.name}: ${error.message}`);
      assert.equal(error.message, message);
      return true;
    });
  }
  assert.throws(() => tell(SEEDS), { name: 'RangeError', message: 'a seed is a whole number from 0 to 4294967295, not 4294967296' });
  assert.throws(() => character(-1), { name: 'RangeError', message: 'a seed is a whole number from 0 to 4294967295, not -1' });
  // A value of another type is shown as such: '5' is not the number 5.
  for (const [value, shown] of [['5', "'5'"], [5n, '5n'], [[5], '[5]'], [{ seed: 5 }, '{"seed":5}']]) {
    assert.throws(() => tell(value), { name: 'RangeError', message: `a seed is a whole number from 0 to 4294967295, not ${shown}` });
  }
  await assert.rejects(find({ where: { race: 'dwarf' } }), {
    name: 'TypeError', message: `where is a condition such as 'race=dwarf', or an array of them, not {"race":"dwarf"}`,
  });
  assert.throws(() => findSync({ words: 'elf' }), {
    name: 'RangeError',
    message: 'findSync looks at 1048576 seeds at the most (within); find looks at more without holding the thread, not undefined',
  });
  assert.throws(() => findSync({ words: 'elf', within: FIND_SYNC_MOST + 1 }), { name: 'RangeError', message: /not 1048577$/ });
  assert.throws(() => new Search({ where: 'married' }).run(0, 2 ** 31 + 1), {
    name: 'RangeError', message: 'a run looks at a whole number of seeds from 0 to 2147483648, not 2147483649',
  });
  // Each bound itself is taken.
  assert.equal(await find({ from: SEEDS - 1, within: SEEDS }), SEEDS - 1);
  assert.equal(findSync({ from: SEEDS - 1, within: FIND_SYNC_MOST }), SEEDS - 1);
  assert.equal(await find({ words: 'elf', threads: 256, within: 10 }), await find({ words: 'elf', within: 10 }));
});

test('an argument of the wrong shape throws, and is never read as another question', async () => {
  for (const call of [() => find('dwarf'), () => find(null), () => find({ words: 0 }), () => find({ where: [1] }),
    () => find({ where: null }), () => find({ start: 1000, where: 'race=dwarf' }), () => findSync('dwarf')]) {
    await assert.rejects(async () => call(), TypeError, String(call));
  }
  // An option the call does not take: from the first seed, or no condition, would answer another question.
  for (const call of [() => new Search('race=dwarf'), () => new Search({ where: { race: 'dwarf' } }),
    () => new Search({ words: 'elf', from: 5 })]) {
    assert.throws(call, TypeError, String(call));
  }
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

test('a find over every seed leaves the event loop free, says how far it got and stops when aborted', async (t) => {
  const controller = new AbortController();
  const heard = [];
  let heardAfterAbort = 0;
  let ticks = 0;
  let worst = 0;
  let last = performance.now();
  const timer = setInterval(() => {
    const now = performance.now();
    worst = Math.max(worst, now - last);
    last = now;
    ticks++;
  }, 10);
  // No story says it: unstopped, this would look at all 4294967296 seeds.
  const finding = find({
    words: '"born to be a unicorn"',
    signal: controller.signal,
    onProgress(progress) {
      if (controller.signal.aborted) heardAfterAbort++;
      heard.push({ ...progress, ticks });
      if (heard.length === 3) controller.abort();
    },
  });
  try {
    await assert.rejects(finding, { name: 'AbortError' });
  } finally {
    clearInterval(timer);
  }
  assert.equal(heardAfterAbort, 0);
  assert.equal(heard.length, 3);
  assert.ok(heard.every((p, i) => p.within === SEEDS && p.looked === 65536 * (i + 1)), JSON.stringify(heard));
  // The timer went on while the seeds were looked at.
  assert.ok(heard[2].ticks > 0, JSON.stringify(heard));
  t.diagnostic(`the longest wait between two 10 ms ticks: ${Math.round(worst)} ms`);
  // A signal aborted before the call rejects at once, with its reason.
  await assert.rejects(find({ words: 'elf', signal: AbortSignal.abort(new Error('not now')) }), { message: 'not now' });
});

test('require() takes the package too, where Node loads ES modules so', () => {
  const required = createRequire(new URL('./package.json', import.meta.url))('backstory');
  assert.equal(required.tell(132), tell(132));
});
