// Ruff on the Python of the tree, through Ruff's own WebAssembly build
// (@astral-sh/ruff-wasm-nodejs, pinned in package-lock.json), so that the
// linter comes from the lockfile like ESLint.
//   node scripts/ruff.mjs FILE...
// Prints each finding as FILE:LINE:COLUMN: CODE message; exits with 1 when
// there is one, 2 when a file cannot be read.
import { readFileSync } from 'node:fs';
import { PositionEncoding, Workspace } from '@astral-sh/ruff-wasm-nodejs';

// The default rules (pyflakes and the pycodestyle errors that are not a
// matter of layout), and bugbear's likely bugs; lines as long as the C++'s.
const settings = {
  'line-length': 120,
  lint: { select: ['E4', 'E7', 'E9', 'F', 'B', 'W6'] },
};

const files = process.argv.slice(2);
if (files.length === 0) {
  console.error('usage: node scripts/ruff.mjs FILE...');
  process.exit(2);
}
const workspace = new Workspace(settings, PositionEncoding.Utf16);
let findings = 0;
for (const file of files) {
  let text;
  try {
    text = readFileSync(file, 'utf8');
  } catch (error) {
    console.error(`ruff: cannot read ${file}: ${error.message}`);
    process.exit(2);
  }
  for (const d of workspace.check(text)) {
    console.log(`${file}:${d.start_location.row}:${d.start_location.column}: ${d.code ?? 'syntax'} ${d.message}`);
    ++findings;
  }
}
process.exit(findings > 0 ? 1 : 0);
