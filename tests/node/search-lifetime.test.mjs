// A search's memory in the core: freed once by free() or by
// [Symbol.dispose], and, for one never freed, when it is collected; never
// twice.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const npm = path.join(root, 'build-web/npm');
const { default: createCore } = await import(pathToFileURL(path.join(npm, 'core.mjs')));
const { bind } = await import(pathToFileURL(path.join(npm, 'backstory.mjs')));
setFlagsFromString('--expose-gc');
const gc = runInNewContext('gc');

// A core that counts how often each search's memory is given back.
async function counting() {
  const real = await createCore();
  const core = Object.create(real);
  // Every handle given back, in turn: a handle freed comes back from the
  // core's malloc for the next search.
  const freed = [];
  core._backstory_search_free = (handle) => {
    freed.push(handle);
    real._backstory_search_free(handle);
  };
  return { api: bind(core), freed };
}

// Collects until `done()` or a bounded number of rounds.
async function collect(done) {
  for (let round = 0; round < 100 && !done(); round++) {
    gc();
    await new Promise((resolve) => setTimeout(resolve, 0));
  }
}

test('a search never freed is freed when it is collected, once', async () => {
  const { api, freed } = await counting();
  (() => {
    for (let i = 0; i < 20; i++) new api.Search({ where: 'race=dwarf' }).whyNone();
  })();
  await collect(() => freed.length >= 20);
  await collect(() => false);
  assert.equal(freed.length, 20);
  // Twenty searches alive at once: twenty handles, each given back once.
  assert.equal(new Set(freed).size, 20);
});

test('free() and [Symbol.dispose] free at once, and the collector never frees again', async () => {
  const { api, freed } = await counting();
  (() => {
    for (let i = 0; i < 10; i++) {
      const search = new api.Search({ words: 'elf' });
      if (i % 2) search.free();
      else search[Symbol.dispose]();
      assert.throws(() => search.whyNone(), /^Error: this search was freed$/);
      search.free();
    }
  })();
  assert.equal(freed.length, 10);
  // A search kept alive is not freed meanwhile, and none is freed again.
  const kept = new api.Search({ words: 'dwarf' });
  await collect(() => false);
  assert.equal(freed.length, 10);
  assert.equal(kept.whyNone(), null);
  kept.free();
});
