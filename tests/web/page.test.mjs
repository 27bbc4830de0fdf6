// The page in a real headless Chromium: it tells the native lab's stories,
// keeps the seed in the address, copies, downloads and finds.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { lab, launch, nativeStory, openPage, serve, shots, site } from './support.mjs';

let browser;
let server;
let url;

before(async () => {
  ({ server, url } = await serve());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

const shownSeed = (page) => page.evaluate(() => window.backstoryPage.seed());
const shownText = (page) => page.evaluate(() => window.backstoryPage.text());
const waitForSeed = (page, seed) =>
  page.waitForFunction((s) => window.backstoryPage.seed() === s && location.hash === `#seed=${s}`, seed);

// The story without its banner, a sentence a line, paragraphs apart.
const plain = (native) => native.split('\r\n').slice(4).join('\n').replace(/\n\n$/, '\n');

test('on load it shows a new character at once, seeded from the wall clock', async () => {
  const before = Date.now() % 2 ** 32;
  const { context, page, errors } = await openPage(browser, url);
  const seed = await shownSeed(page);
  assert.ok(seed >= before && seed <= before + 60000, `seed ${seed} from the clock near ${before}`);
  assert.equal(new URL(page.url()).hash, `#seed=${seed}`);
  assert.equal(await shownText(page), nativeStory(seed));
  assert.equal(await page.locator('#seed-shown').textContent(), String(seed));
  assert.equal(await page.locator('#paragraphs p').count(), 4);
  assert.equal(await page.locator('#story').getAttribute('aria-live'), 'polite');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the text of fixed seeds is the native lab\'s, byte for byte', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=0`);
  for (const seed of [0, 1, 39, 132, 2822, 1234567890, 3000000000, 4294967295]) {
    await page.evaluate((s) => window.backstoryPage.show(s), seed);
    await waitForSeed(page, seed);
    const native = nativeStory(seed);
    assert.equal(await shownText(page), native, `seed ${seed}`);
    // What a person sees: the same sentences, a paragraph each.
    const shown = await page.locator('#paragraphs p').allTextContents();
    assert.deepEqual(shown, plain(native).trim().split('\n\n').map((p) => p.split('\n').join(' ')), `seed ${seed}`);
    // The download is the program's own bytes.
    const downloaded = await page.evaluate(async () => (await fetch(document.getElementById('download').href)).text());
    assert.equal(downloaded, native, `download of seed ${seed}`);
    assert.equal(await page.locator('#download').getAttribute('download'), `backstory-${seed}.txt`);
  }
  await context.close();
});

test('a seed in the address, the field, a roll and the back button', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=132`);
  assert.equal(await shownSeed(page), 132);
  assert.equal(await page.locator('#name').textContent(), 'Sedepenule Mitekosahosa');
  await page.fill('#seed', '4294967295');
  await page.press('#seed', 'Enter');
  await waitForSeed(page, 4294967295);
  assert.equal(await shownText(page), nativeStory(4294967295));
  await page.click('#roll');
  await page.waitForFunction(() => window.backstoryPage.seed() !== 4294967295);
  const rolled = await shownSeed(page);
  assert.equal(await shownText(page), nativeStory(rolled));
  await page.goBack();
  await waitForSeed(page, 4294967295);
  await page.goBack();
  await waitForSeed(page, 132);
  // A reload brings the same story back.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]');
  assert.equal(await shownSeed(page), 132);
  await context.close();
});

test('a bad seed in the address says so and shows a fresh character', async () => {
  for (const bad of ['abc', '4294967296', '-1', '12x', '']) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=${bad}`);
    const notice = page.locator('#notice');
    assert.equal(await notice.isVisible(), true, `#seed=${bad}`);
    assert.match(await notice.textContent(), /is not a seed \(a whole number from 0 to 4294967295\)/);
    const seed = await shownSeed(page);
    assert.equal(await shownText(page), nativeStory(seed));
    assert.deepEqual(errors, []);
    await context.close();
  }
  const { context, page } = await openPage(browser, `${url}#seed=7`);
  await page.fill('#seed', '99999999999');
  await page.click('#show');
  assert.match(await page.locator('#notice').textContent(), /whole number from 0 to 4294967295/);
  assert.equal(await shownSeed(page), 7);
  await context.close();
});

test('copy as text and as Markdown', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=132`, { permissions: ['clipboard-read', 'clipboard-write'] });
  const native = nativeStory(132);
  await page.click('#copy-text');
  await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), plain(native));
  await page.click('#copy-markdown');
  await page.waitForFunction(() => document.getElementById('copied').textContent.includes('Markdown'));
  const markdown = execFileSync(lab, ['--seed', '132', '--format', 'markdown'], { encoding: 'latin1' });
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), markdown);
  await context.close();
});

// The seed the native lab finds for the same words, from the same seed on.
function nativeFind(patterns, first) {
  const args = patterns.flatMap((p) => ['--match', p]);
  const out = execFileSync(lab, [...args, '--seed', String(first), '--count', '1'], { encoding: 'latin1' });
  return Number(/^seed (\d+)/.exec(out)[1]);
}

test('find: words, a phrase and a regular expression give the lab\'s seed', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=1000`);
  const cases = [
    ['dwarf FEMALE married', ['dwarf', 'female', 'married']],
    ['"a female dwarf" knight', ['a female dwarf', 'knight']],
    ['/lawfull evil.*\\r\\n.*axes/', ['lawfull evil.*\\r\\n.*axes']],
  ];
  for (const [query, patterns] of cases) {
    await page.evaluate(() => window.backstoryPage.show(1000));
    await waitForSeed(page, 1000);
    await page.fill('#query', query);
    await page.click('#find');
    await page.waitForFunction(() => /^Found seed/.test(document.getElementById('find-status').textContent), null, { timeout: 120000 });
    const expected = nativeFind(patterns, 1001);
    await waitForSeed(page, expected);
    assert.match(await page.locator('#find-status').textContent(), new RegExp(`^Found seed ${expected} after`));
    assert.equal(await shownText(page), nativeStory(expected));
  }
  await context.close();
});

test('find says when nothing matches, and a bad expression is explained', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=5`);
  const found = await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('"born to be a unicorn"', 100, 50000, resolve);
  }));
  assert.equal(found, null);
  assert.equal(await page.locator('#find-status').textContent(), 'No story of these 50,000 seeds says that.');
  assert.equal(await shownSeed(page), 5);
  await page.fill('#query', '/elf(/');
  await page.click('#find');
  assert.match(await page.locator('#find-status').textContent(), /^That regular expression does not work/);
  assert.equal(await page.locator('#find').isDisabled(), false);
  // A long search can be stopped, and the page stays responsive meanwhile.
  await page.fill('#query', '"born to be a unicorn"');
  await page.click('#find');
  await page.waitForFunction(() => /^Looked at [1-9]/.test(document.getElementById('find-status').textContent));
  await page.click('#roll');
  await page.waitForFunction(() => window.backstoryPage.seed() !== 5);
  await page.click('#stop');
  assert.match(await page.locator('#find-status').textContent(), /^Stopped after [0-9,]+ seeds\.$/);
  assert.equal(await page.locator('#stop').isDisabled(), true);
  await context.close();
});

test('keyboard: every control in order, with a label', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=3`);
  const order = [];
  for (let i = 0; i < 9; i++) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, ['skip', 'roll', 'seed', 'show', 'copy-text', 'copy-markdown', 'download', 'query', 'find']);
  for (const id of ['seed', 'query']) {
    assert.equal(await page.locator(`label[for="${id}"]`).count(), 1, id);
  }
  await page.focus('#query');
  await page.keyboard.type('human');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /^Found seed/.test(document.getElementById('find-status').textContent));
  assert.notEqual(await shownSeed(page), 3);
  await context.close();
});

test('it works from file:// as well', async () => {
  const file = pathToFileURL(path.join(site, 'index.html')).href;
  const { context, page, errors } = await openPage(browser, `${file}#seed=2822`);
  assert.equal(await shownText(page), nativeStory(2822));
  const found = await page.evaluate(() => new Promise((resolve) => window.backstoryPage.find('gnome', 0, 100000, resolve)));
  assert.equal(found, nativeFind(['gnome'], 0));
  assert.deepEqual(errors, []);
  await context.close();
});

test('screenshots at phone and desktop widths, light and dark', async () => {
  mkdirSync(shots, { recursive: true });
  const sizes = { phone: { width: 390, height: 844 }, desktop: { width: 1280, height: 900 } };
  for (const [name, viewport] of Object.entries(sizes)) {
    for (const colorScheme of ['light', 'dark']) {
      const { context, page } = await openPage(browser, `${url}#seed=132`, { viewport, colorScheme, deviceScaleFactor: 1 });
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(width <= viewport.width, `${name}: no sideways scrolling (${width} px)`);
      await page.screenshot({ path: path.join(shots, `${name}-${colorScheme}.png`), fullPage: true });
      await context.close();
    }
  }
});
