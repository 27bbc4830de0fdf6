// What the page loads before its first story, served: the HTML (its style
// and scripts written in) and the core's WebAssembly, gzipped as make web
// counts them, within the page's budget of 100 KB, and quoted as they are
// by the README and the page's documentation.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { root, site } from './support.mjs';

const kBudget = 100000;

const files = ['index.html', 'backstory.wasm'].map((name) => {
  const bytes = readFileSync(path.join(site, name));
  return { name, bytes: bytes.length, gzipped: execFileSync('gzip', ['-9n'], { input: bytes, maxBuffer: 1 << 24 }).length };
});
const total = files[0].gzipped + files[1].gzipped;

test('the page loads at most 100 KB gzipped before its first story', () => {
  assert.ok(total <= kBudget, `${files.map((f) => `${f.name} ${f.gzipped}`).join(' and ')} bytes gzipped: ${total}, over ${kBudget}`);
});

test('the README and the page\'s documentation quote the weight make web gives', () => {
  const readme = readFileSync(path.join(root, 'README.md'), 'utf8');
  const quoted = `${total.toLocaleString('en-US')} bytes gzipped before its first story`;
  assert.ok(readme.includes(quoted), `the README should say "${quoted}"`);
  const line = `before its first story the page loads ${total} bytes gzipped (gzip -9n): ` +
    files.map((f) => `${f.name} ${f.gzipped} (${f.bytes} bytes)`).join(', ');
  const page = readFileSync(path.join(root, 'docs/page.md'), 'utf8');
  assert.ok(page.includes(line), `docs/page.md should quote make web: "${line}"`);
});
