// The page, measured in headless Chromium on this machine, beside the native
// lab in the same run:
//  - the time from navigation to the first story shown on the screen
//    (median of 15 loads);
//  - the time from pressing Find to the first chunk's answer, as a person
//    does it (the field reached, a query typed, Find pressed; median of 15),
//    and with no warning (the search started from a script);
//  - the find rate in the page (seeds a second, one worker per core the
//    browser offers) against backstory-lab on the same seeds, query and
//    number of threads, and against backstory-lab --match;
//  - where a worker's time goes: the same WebAssembly on one thread in node
//    (telling alone, telling and finding words, telling and finding a
//    regular expression in the core) beside the lab on one thread.
//   node bench/web_bench.mjs        (after make web and make build)
// With --vs OTHER_SITE (another build's site/ directory), the first story
// and the find rate of this build's page and the other's instead, measured
// in pairs, the two pages taking turns:
//   node bench/web_bench.mjs --vs /tmp/before/site
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { firstMatch, makeSearch } from '../web/scan.mjs';
import { lab, launch, openPage, serve, site } from '../tests/web/support.mjs';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values, digits = 0) => `min ${Math.min(...values).toFixed(digits)}, max ${Math.max(...values).toFixed(digits)}`;
const rate = (n) => `${Math.round(n).toLocaleString('en')} seeds/s`;
const never = 'born to be a unicorn';  // no story says it: a search looks at every seed it is given

const vs = process.argv.indexOf('--vs') > 0 ? path.resolve(process.argv[process.argv.indexOf('--vs') + 1]) : null;
const { server, url } = await serve();
const browser = await launch();

// The time from navigation to the first story shown, in ms: the first paint
// (first-contentful-paint) when the story is in it, else the frame after
// the page put the story in (its 'first-story' mark).
async function firstStory(home, seed) {
  const { context, page } = await openPage(browser, `${home}#seed=${seed}`, {
    init: () => {
      const mark = performance.mark.bind(performance);
      performance.mark = (name, ...rest) => {
        if (name === 'first-story') requestAnimationFrame((frame) => { window.storyFrame = frame; });
        return mark(name, ...rest);
      };
    },
  });
  await page.waitForFunction(() => window.storyFrame !== undefined && performance.getEntriesByName('first-contentful-paint').length > 0);
  const ms = await page.evaluate(() => {
    const story = performance.getEntriesByName('first-story')[0].startTime;
    const paint = performance.getEntriesByName('first-contentful-paint')[0].startTime;
    return paint >= story ? paint : window.storyFrame;
  });
  await context.close();
  return ms;
}

// The page's rate on `count` seeds, after a search that wakes the workers.
async function pageRate(home, query, count) {
  const { context, page } = await openPage(browser, `${home}#seed=0`);
  const seconds = await page.evaluate(([q, n]) => new Promise((resolve) => {
    window.backstoryPage.find(q, 0, 200000, () => {
      const started = performance.now();
      window.backstoryPage.find(q, 0, n, () => resolve((performance.now() - started) / 1000));
    });
  }), [query, count]);
  const threads = await page.evaluate(() => navigator.hardwareConcurrency);
  await context.close();
  return { rate: count / seconds, threads };
}

if (vs !== null) {
  const other = await serve(vs);
  const pages = [['this build', url], [vs, other.url]];
  const loads = pages.map(() => []);
  const rates = pages.map(() => []);
  for (let i = 0; i < 15; i++) {
    for (const [k, [, home]] of pages.entries()) loads[k].push(await firstStory(home, 1000 + i));
  }
  // In turns, each pair's order the other way from the last's, so that a
  // machine getting busier or quieter weighs on both alike.
  for (let i = 0; i < 11; i++) {
    for (const k of i % 2 === 0 ? [0, 1] : [1, 0]) rates[k].push((await pageRate(pages[k][1], `"${never}"`, 10000000)).rate);
  }
  for (const [k, [name]] of pages.entries()) {
    console.log(`${name}: first story shown: median ${median(loads[k]).toFixed(0)} ms (${range(loads[k])}; 15 loads); ` +
      `find in the page, words: median ${rate(median(rates[k]))} (${range(rates[k].map((r) => r / 1e6), 1)} M; 11 runs)`);
  }
  const paired = rates[0].map((r, i) => r / rates[1][i]);
  console.log(`this build / the other, find rate, each pair: ${paired.map((r) => r.toFixed(2)).join(', ')}; median ${median(paired).toFixed(2)}`);
  await browser.close();
  server.close();
  other.server.close();
  process.exit(0);
}

const loads = [];
for (let i = 0; i < 15; i++) loads.push(await firstStory(url, 1000 + i));

async function firstAnswer(asAPerson) {
  const { context, page } = await openPage(browser, `${url}#seed=${5000}`);
  if (asAPerson) {
    await page.focus('#query');
    await page.keyboard.type(`"${never}"`);
    await page.waitForTimeout(300);  // the rest of a person's typing
    await page.click('#find');
  } else {
    await page.evaluate((q) => window.backstoryPage.find(q, 0), `"${never}"`);
  }
  await page.waitForFunction(() => window.backstoryPage.firstAnswer() !== null);
  const ms = await page.evaluate(() => window.backstoryPage.firstAnswer());
  await context.close();
  return ms;
}
const answers = [];
for (let i = 0; i < 15; i++) answers.push(await firstAnswer(true));
const cold = [];
for (let i = 0; i < 5; i++) cold.push(await firstAnswer(false));

const words = await pageRate(url, `"${never}"`, 20000000);
const regex = await pageRate(url, `/${never}/`, 2000000);
const threads = words.threads;
await browser.close();
server.close();

function labSeconds(args) {
  const started = process.hrtime.bigint();
  let out;
  try {
    out = execFileSync(lab, args, { encoding: 'latin1', maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (error) {
    // Status 1: fewer stories matched than asked for, as a count of every match of a range does.
    if (error.status !== 1) throw error;
    out = error.stdout;
  }
  return { seconds: Number(process.hrtime.bigint() - started) / 1e9, out };
}
// The same query over the same seeds: --stats with --match counts the
// stories that match within them, of which there are none.
const same = 20000000;
const labSame = same / labSeconds(['--stats', '--match', never, '--seed', '0', '--within', String(same), '--count', '4294967296', '--threads', String(threads)]).seconds;
// The search as the lab's users run it: the 2500 first stories that match
// three patterns, about three million seeds.
const searched = labSeconds(['--match', 'a female dark elf', '--match', 'lawfull good', '--match', 'married',
  '--seed', '0', '--count', '2500', '--threads', String(threads)]);
const labMatch = (Number([...searched.out.matchAll(/^seed (\d+)/gm)].pop()[1]) + 1) / searched.seconds;
const oneLab = 1000000 / labSeconds(['--stats', '--match', never, '--seed', '0', '--within', '1000000', '--count', '4294967296', '--threads', '1']).seconds;
// Telling alone, natively: a million stories into nothing.
const tellStarted = process.hrtime.bigint();
execFileSync(lab, ['--seed', '0', '--count', '1000000'], { stdio: ['ignore', 'ignore', 'inherit'] });
const oneTell = 1000000 / (Number(process.hrtime.bigint() - tellStarted) / 1e9);

// One thread of the same WebAssembly in node: where a worker's time goes.
const sandbox = { console, TextDecoder, TextEncoder, WebAssembly, performance, URL, setTimeout, clearTimeout };
vm.createContext(sandbox);
vm.runInContext(`${readFileSync(path.join(site, '../backstory.js'), 'utf8')}\nglobalThis.createBackstory = createBackstory;`, sandbox);
const module = await WebAssembly.compile(readFileSync(path.join(site, '../backstory.wasm')));
const { bind } = await import('../js/backstory.mjs');
const core = await sandbox.createBackstory({
  instantiateWasm(imports, receive) { WebAssembly.instantiate(module, imports).then((i) => receive(i, module)); return {}; },
});
function oneThread(run, count) {
  run(0, 20000);  // warmed
  const started = performance.now();
  run(20000, count);
  return count / ((performance.now() - started) / 1000);
}
const api = bind(core);
const tellOnly = oneThread((first, count) => { for (let i = 0; i < count; i++) api.tell(first + i); }, 500000);
const findWords = makeSearch(api, `"${never}"`, []).search;
const wordsOne = oneThread((first, count) => firstMatch(findWords, first, count), 500000);
const findRegex = makeSearch(api, `/${never}/`, []).search;
const regexOne = oneThread((first, count) => firstMatch(findRegex, first, count), 200000);

const perSeed = (r) => `${(1e6 / r).toFixed(2)} µs a seed`;
console.log(`first story shown: median ${median(loads).toFixed(0)} ms after navigation (${range(loads)}; 15 loads)`);
console.log(`first chunk answered: median ${median(answers).toFixed(0)} ms after Find is pressed (${range(answers)}; 15 finds); ` +
  `${median(cold).toFixed(0)} ms started from a script with no worker made yet`);
console.log(`find in the page, words: ${rate(words.rate)} on ${threads} workers (${same.toLocaleString('en')} seeds)`);
console.log(`find in the page, a regular expression: ${rate(regex.rate)} on ${threads} workers`);
console.log(`backstory-lab --stats --match, the same query and seeds: ${rate(labSame)} on ${threads} threads`);
console.log(`backstory-lab --match, three patterns, 2500 stories: ${rate(labMatch)} on ${threads} threads`);
console.log(`page/lab: ${(words.rate / labSame).toFixed(2)} on the same query, ${(words.rate / labMatch).toFixed(2)} against --match`);
console.log(`one thread, natively: telling ${perSeed(oneTell)}; telling and matching (the lab, --stats --match) ${perSeed(oneLab)}`);
console.log(`one thread, the WebAssembly in node: telling ${perSeed(tellOnly)}; telling and finding words ${perSeed(wordsOne)}; ` +
  `telling and finding a regular expression ${perSeed(regexOne)}`);
console.log(`each of ${threads}: the page's workers reach ${(words.rate / threads / wordsOne).toFixed(2)} of one thread's rate, ` +
  `the lab's threads ${(labSame / threads / oneLab).toFixed(2)}`);
