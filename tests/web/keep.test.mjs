// Kept and recent characters, in the browser's storage: they survive a
// reload, can be cleared, and the page works when storage is refused, full
// or holds something else.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { briefly, nativeStory, openPage, servedSite, shownSeed, waitForSeed } from './support.mjs';

let browser;
let url;
servedSite((opened) => ({ browser, url } = opened));

const nameOf = (seed) => /You were born to be ([A-Za-z]+ [A-Za-z]+),/.exec(nativeStory(seed))[1];
const list = (page, id) => page.locator(`#${id} a`).evaluateAll((links) => links.map((a) => [a.getAttribute('href'), a.textContent]));
const entries = (...seeds) => seeds.map((s) => [`#seed=${s}`, nameOf(s)]);

async function showSeed(page, seed) {
  await page.fill('#seed', String(seed));
  await page.press('#seed', 'Enter');
  await waitForSeed(page, seed);
}

test('recent and kept characters: listed, kept across a reload, cleared', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=132`);
  await showSeed(page, 39);
  await showSeed(page, 2822);
  assert.deepEqual(await list(page, 'recent'), entries(2822, 39, 132));
  assert.deepEqual(await list(page, 'kept'), []);
  // Where each stands on the page, however far it is scrolled.
  const boxes = () => page.evaluate(() => ['keep', 'download', 'find-title'].map((id) => {
    const box = document.getElementById(id).getBoundingClientRect();
    return [box.x + window.scrollX, box.y + window.scrollY, box.width, box.height];
  }));
  const unpressed = await boxes();
  await page.click('#keep');
  assert.equal(await page.getAttribute('#keep', 'aria-pressed'), 'true');
  // Pressed, it keeps its size: nothing beside it or below it moves.
  assert.deepEqual(await boxes(), unpressed);
  assert.deepEqual(await list(page, 'kept'), entries(2822));
  await page.click('#recent a[href="#seed=132"]');
  await waitForSeed(page, 132);
  assert.equal(await page.getAttribute('#keep', 'aria-pressed'), 'false');
  await page.click('#keep');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.deepEqual(await list(page, 'kept'), entries(132, 2822));
  assert.deepEqual(await list(page, 'recent'), entries(132, 2822, 39));
  // Keep again lets it go.
  await page.click('#keep');
  assert.deepEqual(await list(page, 'kept'), entries(2822));
  await page.click('#clear-kept');
  await page.click('#clear-recent');
  assert.deepEqual(await list(page, 'kept'), []);
  assert.deepEqual(await list(page, 'recent'), []);
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.deepEqual(await list(page, 'kept'), []);
  assert.deepEqual(await list(page, 'recent'), entries(132));
  assert.equal(await page.locator('#storage-note').isHidden(), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('storage refused, full, or holding something else: the lists still work', async () => {
  const cases = [
    ['refused', true, () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });
    }],
    ['full', true, () => {
      Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    }],
    ['something else', false, () => {
      localStorage.setItem('backstory.recent', '{not a list');
      localStorage.setItem('backstory.kept', '[1, -5, "x", 4294967296, 7.5, 7]');
    }],
  ];
  for (const [what, said, init] of cases) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=132`, { init });
    await showSeed(page, 39);
    await page.click('#keep');
    assert.deepEqual(await list(page, 'recent'), entries(39, 132), what);
    assert.deepEqual(await list(page, 'kept'), said ? entries(39) : entries(39, 1, 7), what);
    assert.equal(await page.locator('#storage-note').isVisible(), said, what);
    assert.equal(await shownSeed(page), 39, what);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});
