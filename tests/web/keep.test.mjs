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
  // Chosen in a list, with the keyboard, on a phone's screen: the story is
  // shown in view, its heading focused, one step back from the last.
  await page.setViewportSize({ width: 375, height: 700 });
  await page.focus('#recent a[href="#seed=132"]');
  await page.keyboard.press('Enter');
  await waitForSeed(page, 132);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'name');
  const top = await page.evaluate(() => document.getElementById('name').getBoundingClientRect().top);
  assert.ok(top >= 0 && top < 100, `the heading is ${top} px from the top of the screen`);
  await page.goBack();
  await waitForSeed(page, 2822);
  await page.goForward();
  await waitForSeed(page, 132);
  await page.setViewportSize({ width: 1280, height: 720 });
  assert.equal(await page.getAttribute('#keep', 'aria-pressed'), 'false');
  await page.click('#keep');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.deepEqual(await list(page, 'kept'), entries(132, 2822));
  assert.deepEqual(await list(page, 'recent'), entries(132, 2822, 39));
  // Keep again lets it go.
  await page.click('#keep');
  assert.deepEqual(await list(page, 'kept'), entries(2822));
  // Cleared, then brought back, then cleared for good.
  await page.click('#clear-kept');
  assert.deepEqual(await list(page, 'kept'), []);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'undo-clear');
  assert.equal(await page.locator('#undo-clear').textContent(), 'Undo: keep the character again');
  await page.keyboard.press('Enter');
  assert.deepEqual(await list(page, 'kept'), entries(2822));
  assert.equal(await page.locator('#undo-clear').isHidden(), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'clear-kept');
  await page.click('#clear-kept');
  await page.click('#clear-recent');
  assert.deepEqual(await list(page, 'kept'), []);
  assert.deepEqual(await list(page, 'recent'), []);
  assert.equal(await page.locator('#recent-empty').isVisible(), true);
  // The focus stays where the list was, in view: the page does not jump to its top.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'recent-title');
  const at = await page.evaluate(() => [document.getElementById('recent-title').getBoundingClientRect().top, innerHeight]);
  assert.ok(at[0] >= 0 && at[0] < at[1], `the list's heading is at ${at[0]} px of ${at[1]}`);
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
    // what, whether the page says so, the kept seeds then, and the storage
    ['refused', true, [39], () => {
      Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('The operation is insecure.', 'SecurityError'); } });
    }],
    ['full', true, [39], () => {
      Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    }],
    // Full once something is kept: what was kept stays, what is new joins it.
    ['full after a first keep', true, [39, 132], () => {
      localStorage.setItem('backstory.kept', '[132]');
      localStorage.setItem('backstory.recent', '[132]');
      Storage.prototype.setItem = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    }],
    ['something else', false, [39, 1, 7], () => {
      localStorage.setItem('backstory.recent', '{not a list');
      localStorage.setItem('backstory.kept', '[1, -5, "x", 4294967296, 7.5, 7]');
    }],
  ];
  for (const [what, said, kept, init] of cases) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=132`, { init });
    await showSeed(page, 39);
    await page.click('#keep');
    assert.deepEqual(await list(page, 'recent'), entries(39, 132), what);
    assert.deepEqual(await list(page, 'kept'), entries(...kept), what);
    assert.equal(await page.locator('#storage-note').isVisible(), said, what);
    assert.equal(await shownSeed(page), 39, what);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
});

test('another tab\'s changes are shown, and keeping one past the limit says which went', async () => {
  const first = await openPage(browser, `${url}#seed=500`);
  const other = await first.context.newPage();
  await other.goto(`${url}#seed=600`);
  await other.waitForSelector('html[data-ready="true"]', briefly);
  await first.page.click('#keep');
  await other.waitForFunction(() => document.querySelectorAll('#kept a').length === 1, null, briefly);
  await other.click('#keep');
  await first.page.waitForFunction(() => document.querySelectorAll('#kept a').length === 2, null, briefly);
  assert.deepEqual(await list(first.page, 'kept'), entries(600, 500));
  // Cleared in one, the other's star says so too: Keep there keeps again.
  await other.click('#clear-kept');
  await first.page.waitForFunction(() => document.getElementById('keep').getAttribute('aria-pressed') === 'false', null, briefly);
  assert.deepEqual(await list(first.page, 'kept'), []);
  await first.context.close();

  const full = await openPage(browser, `${url}#seed=5000`, {
    init: () => { if (!localStorage.getItem('backstory.kept')) localStorage.setItem('backstory.kept', JSON.stringify([...Array(200).keys()].map((i) => 1000 + i))); },
  });
  await full.page.click('#keep');
  assert.equal((await list(full.page, 'kept')).length, 200);
  assert.deepEqual((await list(full.page, 'kept'))[0], entries(5000)[0]);
  assert.equal(await full.page.locator('#copied').textContent(),
    `Kept; the list holds 200 characters, so the oldest, ${nameOf(1199)} (seed 1199), was let go.`);
  assert.deepEqual(full.errors, []);
  await full.context.close();
});
