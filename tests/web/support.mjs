// What the page's tests and its benchmark share: a static server on this
// machine, Debian's Chromium driven by playwright-core, and the native lab.
import { execFileSync, spawnSync } from 'node:child_process';
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before } from 'node:test';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.BACKSTORY_SITE || path.join(root, 'build-web/site');
export const lab = process.env.BACKSTORY_LAB || path.join(root, 'build/backstory-lab');
export const shots = path.join(root, 'build-web/screenshots');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.svg': 'image/svg+xml',
};

// Serves the site (or another directory, and `pages`: { '/name.html': html })
// on 127.0.0.1 at a free port; resolves to its address.
export function serve(directory = site, pages = {}) {
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (Object.hasOwn(pages, name)) {
      response.writeHead(200, { 'content-type': types['.html'] }).end(pages[name]);
      return;
    }
    const file = path.join(directory, name.endsWith('/') ? `${name}index.html` : name);
    if (!file.startsWith(directory) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'content-type': types[path.extname(file)] || 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// The chromium on the PATH; as root it needs --no-sandbox, and only then.
export function chromiumPath() {
  const found = execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  if (!found) throw new Error('no chromium on the PATH (Debian: apt-get install chromium)');
  return found;
}

export async function launch() {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({ executablePath: chromiumPath(), args: root ? ['--no-sandbox'] : [] });
}

// The native lab's story of a seed, exactly.
// The site served and a browser launched before the tests of a file, both
// closed after them; `opened` is handed { browser, url } once they are up.
export function servedSite(opened) {
  let server;
  let browser;
  before(async () => {
    let url;
    ({ server, url } = await serve());
    browser = await launch();
    opened({ browser, url });
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}

export function nativeStory(seed) {
  return execFileSync(lab, ['--seed', String(seed)], { encoding: 'latin1' });
}

// A new context (its own storage) and page at `url`, ready. `errors` gathers
// what went wrong as the page ran: uncaught exceptions, console errors and
// answers of 400 and above (a missing icon, a manifest). `init` runs in the
// page before its own scripts.
export async function openPage(browser, url, { init, ...options } = {}) {
  const context = await browser.newContext(options);
  context.setDefaultTimeout(5000);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(`uncaught: ${error.message}`));
  page.on('console', (message) => { if (message.type() === 'error') errors.push(`console: ${message.text()}`); });
  page.on('response', (response) => { if (response.status() >= 400) errors.push(`${response.status()} ${response.url()}`); });
  if (init) await page.addInitScript(init);
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]', { timeout: 5000 });
  return { context, page, errors };
}

// Short waits: a page that is not there in a few seconds is broken.
export const briefly = { timeout: 10000 };

export const shownSeed = (page) => page.evaluate(() => window.backstoryPage.seed());
export const shownText = (page) => page.evaluate(() => window.backstoryPage.text());
export const waitForSeed = (page, seed) => page.waitForFunction(
  (s) => window.backstoryPage.seed() === s && new RegExp(`^#seed=${s}(&|$)`).test(location.hash), seed, briefly);

// The seed the native lab finds for the same patterns and conditions, from
// the same seed on; null when none of `within` seeds (all by default) is.
export function nativeFind(patterns, first, { where = [], within } = {}) {
  const args = [...patterns.flatMap((p) => ['--match', p]), ...where.flatMap((w) => ['--where', w])];
  if (within !== undefined) args.push('--within', String(within));
  const run = spawnSync(lab, [...args, '--seed', String(first), '--count', '1'], { encoding: 'latin1' });
  if (run.status === 1) return null;
  if (run.status !== 0) throw new Error(`backstory-lab ${args.join(' ')}: ${run.stderr}`);
  return Number(/^seed (\d+)/.exec(run.stdout)[1]);
}

// How many of the `count` seeds from `first` the native lab finds.
export function nativeCount(patterns, where, first, count) {
  const args = [...patterns.flatMap((p) => ['--match', p]), ...where.flatMap((w) => ['--where', w])];
  const run = spawnSync(lab, [...args, '--seed', String(first), '--count', String(count), '--within', String(count)],
    { encoding: 'latin1', maxBuffer: 1 << 30 });
  if (run.status > 1) throw new Error(`backstory-lab ${args.join(' ')}: ${run.stderr}`);
  return (run.stdout.match(/^seed \d+/gm) || []).length;
}

// The lab's reason for refusing a pattern, as it says it.
export function labRefusal(pattern) {
  const run = spawnSync(lab, ['--match', pattern, '--seed', '0', '--count', '1'], { encoding: 'latin1' });
  if (run.status !== 2) throw new Error(`backstory-lab took --match ${pattern}`);
  return run.stderr.trim().replace(/^backstory-lab: invalid pattern --match '.*?': /, '');
}

// The story without its banner, a sentence a line, paragraphs apart.
export const plain = (native) => native.split('\r\n').slice(4).join('\n').replace(/\n\n$/, '\n');
