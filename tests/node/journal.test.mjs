// backstory-lab --format journal writes journal entries that Foundry Virtual
// Tabletop imports: each line holds to the schema of an entry, and says what
// the lab's JSON Lines say of the same seed.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import Ajv from 'ajv';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const lab = process.env.BACKSTORY_LAB || path.join(root, 'build/backstory-lab');
const schema = JSON.parse(readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'journal.schema.json'), 'utf8'));
const run = (...args) => execFileSync(lab, args, { encoding: 'latin1', timeout: 20000 });

test('every journal entry holds to the schema and tells its seed', () => {
  const validate = new Ajv({ allErrors: true }).compile(schema);
  const entries = run('--seed', '4294967000', '--count', '296', '--format', 'journal').trim().split('\n');
  const lines = run('--seed', '4294967000', '--count', '296', '--format', 'jsonl').trim().split('\n');
  assert.equal(entries.length, 296);
  // Every entry and page has an id of its own, the same in every export.
  const ids = entries.flatMap((line) => { const entry = JSON.parse(line); return [entry._id, entry.pages[0]._id]; });
  assert.equal(new Set(ids).size, 2 * 296);
  assert.deepEqual(JSON.parse(run('--seed', '4294967000', '--format', 'journal'))._id, ids[0]);
  entries.forEach((line, i) => {
    const entry = JSON.parse(line);
    assert.ok(validate(entry), `seed ${4294967000 + i}: ${JSON.stringify(validate.errors)}`);
    const { seed, character, text } = JSON.parse(lines[i]);
    assert.equal(entry.flags.backstory.seed, seed);
    assert.deepEqual(entry.flags.backstory.character, character);
    assert.equal(entry.name, character.name);
    // The page's paragraphs are the story's, a sentence after another.
    const paragraphs = text.split('\r\n\r\n').filter(Boolean).map((p) => p.split('\r\n').join(' '));
    const html = paragraphs.map((p) => `<p>${p.replaceAll("'", '&#39;')}</p>`).join('');
    assert.ok(entry.pages[0].text.content.startsWith(html), `seed ${seed}`);
  });
});

test('the schema refuses what an import would not take', () => {
  const validate = new Ajv().compile(schema);
  const entry = JSON.parse(run('--seed', '132', '--format', 'journal'));
  assert.ok(validate(entry));
  for (const broken of [{ ...entry, name: '' }, { ...entry, pages: [] },
    { ...entry, pages: [{ ...entry.pages[0], type: 'image' }] },
    { ...entry, pages: [{ ...entry.pages[0], text: { format: 2, content: entry.pages[0].text.content } }] },
    { ...entry, _id: 'short' }, { ...entry, pages: [{ ...entry.pages[0], _id: undefined }] },
    { ...entry, _stats: {} }]) {
    assert.equal(validate(broken), false);
  }
});
