// What the page loads before its first story, served: the HTML (its style
// and scripts written in) and the core's WebAssembly, gzipped as make web
// counts them, within the page's budget of 100 KB.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { site } from './support.mjs';

const kBudget = 100000;

test('the page loads at most 100 KB gzipped before its first story', () => {
  const sizes = ['index.html', 'backstory.wasm'].map((name) =>
    execFileSync('gzip', ['-9n'], { input: readFileSync(path.join(site, name)), maxBuffer: 1 << 24 }).length);
  const total = sizes[0] + sizes[1];
  assert.ok(total <= kBudget, `index.html ${sizes[0]} and backstory.wasm ${sizes[1]} bytes gzipped: ${total}, over ${kBudget}`);
});
