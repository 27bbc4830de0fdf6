// Two builds of the page's core side by side, one thread in Node: the rate
// of the second against the first's for the same seeds, each chunk run by
// the one and then the other, over twenty chunks (the median and the
// quartiles of the ratios): finding words, finding by choices and words,
// and telling. Each directory holds a build's backstory.js and
// backstory.wasm (build-web/ after make web, or any other build's).
//   node bench/wasm_vs.mjs build-web /tmp/other-build
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { bind } from '../js/backstory.mjs';

async function load(directory) {
  const sandbox = { console, TextDecoder, TextEncoder, WebAssembly, performance, URL, setTimeout, clearTimeout };
  vm.createContext(sandbox);
  vm.runInContext(`${readFileSync(path.join(directory, 'backstory.js'), 'utf8')}\nglobalThis.createBackstory = createBackstory;`, sandbox);
  const module = await WebAssembly.compile(readFileSync(path.join(directory, 'backstory.wasm')));
  const core = await sandbox.createBackstory({
    instantiateWasm(imports, receive) { WebAssembly.instantiate(module, imports).then((i) => receive(i, module)); return {}; },
  });
  return bind(core);
}

const directories = process.argv.slice(2);
if (directories.length !== 2) {
  console.error('usage: node bench/wasm_vs.mjs FIRST_BUILD SECOND_BUILD (directories with backstory.js and backstory.wasm)');
  process.exit(2);
}
const [first, second] = await Promise.all(directories.map(load));
const never = '"born to be a unicorn"';  // no story says it: every seed is looked at
const seconds = (run) => {
  const started = performance.now();
  run();
  return (performance.now() - started) / 1000;
};
const kinds = {
  'find words': (api, from, count) => {
    const search = new api.Search({ words: never });
    try { return seconds(() => search.run(from, count)); } finally { search.free(); }
  },
  'find by choices and words': (api, from, count) => {
    const search = new api.Search({ where: ['race=dwarf', 'age>=100'], words: never });
    try { return seconds(() => search.run(from, count)); } finally { search.free(); }
  },
  tell: (api, from, count) => seconds(() => { for (let seed = from; seed < from + count / 4; seed++) api.tell(seed); }),
};
for (const [name, time] of Object.entries(kinds)) {
  time(first, 0, 100000);  // warmed
  time(second, 0, 100000);
  const ratios = [];
  for (let i = 0; i < 20; i++) {
    const from = 200000 * (i + 1);
    ratios.push(time(first, from, 200000) / time(second, from, 200000));
  }
  ratios.sort((a, b) => a - b);
  console.log(`${name}: the second's rate / the first's: median ${ratios[10].toFixed(3)} (quartiles ${ratios[5].toFixed(3)}, ${ratios[15].toFixed(3)})`);
}
for (const directory of directories) {
  const wasm = path.join(directory, 'backstory.wasm');
  console.log(`${directory}: backstory.wasm ${statSync(wasm).size} bytes`);
}
