// The page, measured in headless Chromium on this machine, beside the native
// lab in the same run:
//  - the time from navigation to the first story shown (median of 15 loads);
//  - the find rate in the page (seeds a second, every core the browser
//    offers) against backstory-lab --match on the same seeds and cores.
//   node bench/web_bench.mjs        (after make web and make build)
import { execFileSync } from 'node:child_process';
import { lab, launch, openPage, serve } from '../tests/web/support.mjs';

const { server, url } = await serve();
const browser = await launch();

const loads = [];
for (let i = 0; i < 15; i++) {
  const { context, page } = await openPage(browser, `${url}#seed=${1000 + i}`);
  loads.push(await page.evaluate(() => performance.getEntriesByName('first-story')[0].startTime));
  await context.close();
}
loads.sort((a, b) => a - b);

// A search that never matches looks at exactly the seeds it is given.
const seeds = 3000000;
const { context, page } = await openPage(browser, `${url}#seed=0`);
const threads = await page.evaluate(() => navigator.hardwareConcurrency);
const pageSeconds = await page.evaluate((count) => new Promise((resolve) => {
  const started = performance.now();
  window.backstoryPage.find('"born to be a unicorn"', 0, count, () => resolve((performance.now() - started) / 1000));
}), seeds);
await context.close();
await browser.close();
server.close();

// The lab with a pattern that never matches scans the whole space: give it
// a pattern that matches once, late enough to scan about as many seeds.
const started = process.hrtime.bigint();
const out = execFileSync(lab, ['--match', 'a female dark elf', '--match', 'lawfull good', '--match', 'married',
  '--seed', '0', '--count', '2500', '--threads', String(threads)], { encoding: 'latin1', maxBuffer: 1 << 30 });
const labSeconds = Number(process.hrtime.bigint() - started) / 1e9;
const last = Number([...out.matchAll(/^seed (\d+)/gm)].pop()[1]);

const pageRate = seeds / pageSeconds;
const labRate = (last + 1) / labSeconds;
console.log(`first story shown: median ${loads[7].toFixed(0)} ms after navigation (min ${loads[0].toFixed(0)}, max ${loads[14].toFixed(0)})`);
console.log(`find in the page: ${Math.round(pageRate)} seeds/s on ${threads} workers (${seeds} seeds)`);
console.log(`backstory-lab --match: ${Math.round(labRate)} seeds/s on ${threads} threads (${last + 1} seeds)`);
console.log(`page/lab: ${(pageRate / labRate).toFixed(2)}`);
