// The native tests' cases of where the automata find the text every match
// holds, run on the WebAssembly build, which looks sixteen bytes at once with
// WebAssembly's SIMD and not the processor's.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

test('the WebAssembly build finds the literal at every place, and only there', () => {
  const run = spawnSync(process.execPath, [path.join(root, 'build-web/literal_check.cjs')], { encoding: 'utf8', timeout: 30000 });
  assert.equal(run.error, undefined);
  assert.equal(run.stdout.trim().split('\n').pop(), '0 faults', run.stdout);
  assert.equal(run.status, 0);
});
