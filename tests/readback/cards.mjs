// Prints the page's card of each seed, one JSON line a seed, as the npm
// package's core gives it: node cards.mjs NPM_DIR SEED...
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [npm, ...seeds] = process.argv.slice(2);
const { default: createCore } = await import(pathToFileURL(path.join(npm, 'core.mjs')));
const { bind } = await import(pathToFileURL(path.join(npm, 'backstory.mjs')));
const core = bind(await createCore());
process.stdout.write(seeds.map((seed) => `${JSON.stringify(core.card(Number(seed)))}\n`).join(''));
