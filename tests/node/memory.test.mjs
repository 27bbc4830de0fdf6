// The npm package's calls when the core's memory runs out: the core's
// malloc then gives 0, and a call that wrote there would overwrite the
// core's own data for every call after it. Here a core whose malloc fails
// for anything larger than a story's buffer.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const npm = path.join(root, 'build-web/npm');
const { default: createCore } = await import(pathToFileURL(path.join(npm, 'core.mjs')));
const { bind } = await import(pathToFileURL(path.join(npm, 'backstory.mjs')));

test('memory that runs out throws, and the core goes on telling the same stories', async () => {
  const real = await createCore();
  const told = bind(real).tell(132);
  const failing = Object.create(real);
  failing._malloc = (size) => (size > 100000 ? 0 : real._malloc(size));
  const core = bind(failing);
  const long = 'x'.repeat(200000);
  for (const call of [() => core.find({ words: long }), () => core.find({ where: `name=${long}` }),
    () => new core.Search({ words: long })]) {
    assert.throws(call, /^Error: the core's memory ran out \(200\d{3} bytes more asked\)$/, String(call));
  }
  assert.equal(core.tell(132), told);
  assert.equal(core.find({ where: 'race=dwarf' }), bind(real).find({ where: 'race=dwarf' }));
});
