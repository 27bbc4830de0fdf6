// backstory-lab --format journal against the community's TypeScript types of
// Foundry Virtual Tabletop (fvtt-types, pinned in package-lock.json): lines of
// seeds of every kind compile as what Foundry keeps of a journal entry, and a
// line without what Foundry needs does not.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const lab = process.env.BACKSTORY_LAB || path.join(root, 'build/backstory-lab');
// Inside the tree, so that the compiler finds fvtt-types in node_modules.
const work = path.join(root, 'build-web/foundry-check');
const tsc = path.join(root, 'node_modules/typescript/bin/tsc');
const journal = (...args) => execFileSync(lab, [...args, '--format', 'journal'], { encoding: 'latin1' }).trim().split('\n');

// Compiles `lines` as entries; the compiler's status and what it says.
function compile(lines) {
  rmSync(work, { recursive: true, force: true });
  mkdirSync(work, { recursive: true });
  copyFileSync(path.join(here, 'foundry/journal-entry.ts'), path.join(work, 'journal-entry.ts'));
  writeFileSync(path.join(work, 'entries.ts'), `import type { Entry } from './journal-entry.ts';\n${
    lines.map((line, i) => `export const entry${i}: Entry = ${line};`).join('\n')}\n`);
  writeFileSync(path.join(work, 'tsconfig.json'), JSON.stringify({
    compilerOptions: {
      strict: true, noEmit: true, target: 'ESNext', module: 'ESNext', moduleResolution: 'Bundler',
      allowImportingTsExtensions: true, exactOptionalPropertyTypes: true, skipLibCheck: true, types: ['fvtt-types'],
    },
    files: ['journal-entry.ts', 'entries.ts'],
  }));
  const run = spawnSync(process.execPath, [tsc, '-p', work], { encoding: 'utf8', timeout: 120000 });
  return { status: run.status, said: run.stdout + run.stderr };
}

test('the journal lines compile as Foundry\'s journal entries, and a broken one does not', () => {
  // A furry, a hybrid, a dragon (no weapon), the first and the last seeds.
  const lines = [
    ...journal('--seed', '0', '--count', '3'),
    ...journal('--seed', '4294967295'),
    ...journal('--where', 'race=furry', '--seed', '0', '--count', '1'),
    ...journal('--where', 'race=hybrid', '--seed', '0', '--count', '1'),
    ...journal('--where', 'race=dragon', '--seed', '0', '--count', '1'),
  ];
  assert.equal(lines.length, 7);
  const good = compile(lines);
  assert.equal(good.status, 0, good.said);
  // Each of what Foundry needs, taken away or made wrong, is refused: the
  // types are read, and not taken as anything at all.
  const entry = JSON.parse(lines[0]);
  const page = entry.pages[0];
  const broken = [
    { ...entry, pages: [{ ...page, _id: undefined }] },
    { ...entry, pages: [{ ...page, text: { ...page.text, format: 'html' } }] },
    { ...entry, pages: [{ ...page, title: { show: true, level: 'one' } }] },
    { ...entry, _stats: { ...entry._stats, coreVersion: undefined } },
    { ...entry, ownership: { default: 'none' } },
    { ...entry, colour: 'red' },
  ];
  for (const wrong of broken) {
    const bad = compile([JSON.stringify(wrong)]);
    assert.notEqual(bad.status, 0, JSON.stringify(wrong).slice(0, 200));
    assert.match(bad.said, /entries\.ts\(2,/, bad.said);
  }
  rmSync(work, { recursive: true, force: true });
});
