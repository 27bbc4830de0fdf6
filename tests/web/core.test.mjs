// The page's WebAssembly core, run in node, against the native lab: the
// same bytes for runs of seeds across the whole range, so that a compiler
// flag that changed a story (SIMD, optimisation across files) is caught.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import vm from 'node:vm';
import { bind } from '../../js/backstory.mjs';
import { lab, site } from './support.mjs';

async function loadCore() {
  const sandbox = { TextDecoder, TextEncoder, WebAssembly, URL, performance, setTimeout, clearTimeout, console };
  vm.createContext(sandbox);
  vm.runInContext(`${readFileSync(path.join(site, '../backstory.js'), 'utf8')}\nglobalThis.createBackstory = createBackstory;`, sandbox);
  const module = await WebAssembly.compile(readFileSync(path.join(site, '../backstory.wasm')));
  return sandbox.createBackstory({
    instantiateWasm(imports, receive) { WebAssembly.instantiate(module, imports).then((i) => receive(i, module)); return {}; },
  });
}

test('the WebAssembly core tells the native lab\'s bytes, 20,000 seeds at each of five places', async () => {
  const core = bind(await loadCore());
  for (const first of [0, 1000000, 2147473648, 3999999999, 4294947296]) {
    const count = 20000;
    const hash = createHash('sha256');
    for (let seed = first; seed < first + count; seed++) hash.update(core.tell(seed), 'latin1');
    const native = execFileSync(lab, ['--seed', String(first), '--count', String(count)], { maxBuffer: 1 << 30 });
    assert.equal(hash.digest('hex'), createHash('sha256').update(native).digest('hex'), `seeds ${first} to ${first + count - 1}`);
  }
});
