// The page in a real headless Chromium: it tells the native lab's stories,
// keeps the seed in the address, survives any address, copies, shares and
// downloads, and can be used with the keyboard.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
  briefly, lab, nativeFind, nativeStory, openPage, plain, servedSite, shownSeed, shownText, site, waitForSeed,
} from './support.mjs';

let browser;
let url;
servedSite((opened) => ({ browser, url } = opened));

test('on load it shows a new character at once, seeded from the wall clock', async () => {
  const before = Date.now() % 2 ** 32;
  const { context, page, errors } = await openPage(browser, url);
  const seed = await shownSeed(page);
  assert.ok(seed >= before && seed <= before + 60000, `seed ${seed} from the clock near ${before}`);
  assert.equal(new URL(page.url()).hash, `#seed=${seed}`);
  assert.equal(await shownText(page), nativeStory(seed));
  assert.equal(await page.locator('#seed-shown').textContent(), String(seed));
  assert.equal(await page.locator('#paragraphs p').count(), 4);
  // Said in one short line, not the whole story read out.
  assert.equal(await page.locator('#story').getAttribute('aria-live'), null);
  assert.equal(await page.locator('#shown-status').textContent(), `${await page.locator('#name').textContent()}, seed ${seed}.`);
  // The icon is in the page: no request for /favicon.ico, nothing missing.
  await page.waitForLoadState('networkidle');
  assert.deepEqual(errors, []);
  assert.match(await page.evaluate(() => document.querySelector('link[rel="icon"]').href), /^data:image\/svg\+xml,/);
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
  await page.waitForFunction(() => window.backstoryPage.seed() !== 4294967295, null, briefly);
  const rolled = await shownSeed(page);
  assert.equal(await shownText(page), nativeStory(rolled));
  await page.goBack();
  await waitForSeed(page, 4294967295);
  await page.goBack();
  await waitForSeed(page, 132);
  // A reload brings the same story back.
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.equal(await shownSeed(page), 132);
  await context.close();
});

// On a phone, where a page wider than the screen is the worst.
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };

test('any address: a bad one says so, shows a fresh character, and the page works', async () => {
  const cases = [
    ['abc', 'abc'], ['4294967296', '4294967296'], ['-1', '-1'], ['12x', '12x'],
    // %-escapes that do not decode
    ['%', '%'], ['%zz', '%zz'], ['%E0%A4%A', '%E0%A4%A'],
    // too long to quote whole; shortened by characters, never half of one
    ['9'.repeat(5000), '9'.repeat(39) + '…'],
    ['%F0%9F%98%80'.repeat(50), '😀'.repeat(39) + '…'],
  ];
  for (const [bad, quoted] of cases) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=${bad}`, phone);
    const what = `#seed=${bad.slice(0, 12)}`;
    const notice = page.locator('#notice');
    assert.equal(await notice.isVisible(), true, what);
    assert.equal(await notice.textContent(),
      `"${quoted}" is not a seed (a whole number from 0 to 4294967295), so here is a new character instead.`, what);
    const seed = await shownSeed(page);
    assert.equal(await shownText(page), nativeStory(seed), what);
    assert.match(page.url(), new RegExp(`#seed=${seed}$`), what);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `${what}: the page is ${width} px wide`);
    // The buttons are alive.
    await page.click('#roll');
    await page.waitForFunction((s) => window.backstoryPage.seed() !== s, seed, briefly);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
  // Typed into the address of a page that is running, and a search that
  // does not decode beside a good seed.
  const { context, page, errors } = await openPage(browser, `${url}#seed=7`, phone);
  for (const typed of ['seed=%', 'seed=%zz&q=elf', 'seed=99&q=%E0%A4%A']) {
    await page.evaluate((hash) => { location.hash = hash; }, typed);
    await page.waitForFunction(() => !document.getElementById('notice').hidden, null, briefly);
    const notice = await page.locator('#notice').textContent();
    assert.match(notice, typed === 'seed=99&q=%E0%A4%A' ? /search in that address is not readable/ : /is not a seed/, typed);
    // What was left out leaves the address: a reload does not say it again.
    if (typed === 'seed=99&q=%E0%A4%A') assert.equal(new URL(page.url()).hash, '#seed=99');
    // Another anchor keeps the character, and what was said goes.
    await page.evaluate(() => { location.hash = '#foo'; });
    await page.waitForFunction(() => document.getElementById('notice').hidden, null, briefly);
    await page.evaluate(() => window.backstoryPage.show(7));
  }
  assert.equal(await shownSeed(page), 7);
  assert.equal(await shownText(page), nativeStory(7));
  assert.deepEqual(errors, []);
  await context.close();
  const field = await openPage(browser, `${url}#seed=7`);
  await field.page.fill('#seed', '99999999999');
  await field.page.click('#show');
  assert.match(await field.page.locator('#notice').textContent(), /whole number from 0 to 4294967295/);
  assert.equal(await shownSeed(field.page), 7);
  await field.context.close();
});

test('a seed and a link as people write them, written back as the page writes them', async () => {
  // The field: spaces around it, leading zeros, and a number past the last
  // seed, however long, are never cut to another seed.
  const { context, page, errors } = await openPage(browser, `${url}#seed=7`);
  for (const [typed, seed] of [[' 1234567890 ', 1234567890], ['１３２', 132], ['٣٩', 39], ['00000002822', 2822],
    ['42949672950', null], ['4294967295000', null], ['①②', null], ['⁵', null]]) {
    await page.fill('#seed', typed);
    await page.press('#seed', 'Enter');
    if (seed === null) {
      assert.match(await page.locator('#notice').textContent(), /whole number from 0 to 4294967295/, typed);
      assert.equal(await shownSeed(page), 2822, typed);
    } else {
      await waitForSeed(page, seed);
    }
  }
  await context.close();
  // The address: written as the page writes it, with no step added; a + is
  // a space, as in a form's address.
  for (const [address, written, query] of [
    ['#seed=05', '#seed=5', ''], ['#seed=%35', '#seed=5', ''], ['#seed=%205%20', '#seed=5', ''], ['#seed=0', '#seed=0', ''],
    ['#seed=5&q=dwarf+female', `#seed=5&q=${encodeURIComponent('dwarf female')}`, 'dwarf female'],
    ['#seed=5&q=%20elf%20', '#seed=5&q=elf', 'elf'],
    // One that ends in punctuation ends in an escape, which a chat's linking keeps.
    ["#seed=5&q=5'6''", "#seed=5&q=5'6'%27", "5'6''"],
    ['#seed=5&q=%22great%20war.%22', '#seed=5&q=%22great%20war.%22', '"great war."'],
    ['#seed=5&q=war.', '#seed=5&q=war%2E', 'war.'],
  ]) {
    const opened = await openPage(browser, `${url}${address}`);
    assert.equal(new URL(opened.page.url()).hash, written, address);
    assert.equal(await opened.page.inputValue('#query'), query, address);
    assert.equal(await opened.page.evaluate(() => history.length), 2, address);  // about:blank, then the page
    assert.equal(await opened.page.locator('#notice').isHidden(), true, address);
    await opened.page.reload();
    await opened.page.waitForSelector('html[data-ready="true"]', briefly);
    assert.equal(new URL(opened.page.url()).hash, written, `${address}, reloaded`);
    await opened.context.close();
  }
  // A search the core refuses is said at once and left out, however long.
  for (const [q, said] of [['%22elf', /The quote at character 1 is never closed/], [`${'elf%20'.repeat(100000)}`, /That is too long to look for/]]) {
    const opened = await openPage(browser, `${url}#seed=9&q=${q}`);
    assert.match(await opened.page.locator('#notice').textContent(), new RegExp(`^The search in that address is left out\\. ${said.source}`), q.slice(0, 20));
    assert.equal(new URL(opened.page.url()).hash, '#seed=9', q.slice(0, 20));
    assert.equal(await opened.page.inputValue('#query'), '', q.slice(0, 20));
    assert.equal(await opened.page.locator('#paragraphs mark').count(), 0);
    await opened.context.close();
  }
  // Beside a bad seed, what is left out of the search is said too.
  const both = await openPage(browser, `${url}#seed=abc&q=%22elf`);
  assert.match(await both.page.locator('#notice').textContent(),
    /^"abc" is not a seed .* a new character instead\. The search in that address is left out\. The quote at character 1/);
  await both.context.close();
  assert.deepEqual(errors, []);
});

test('without JavaScript it says what it needs', async () => {
  const context = await browser.newContext({ javaScriptEnabled: false });
  const page = await context.newPage();
  await page.goto(`${url}#seed=132`);
  const said = page.locator('noscript p');
  assert.equal(await said.isVisible(), true);
  assert.match(await said.textContent(), /needs JavaScript/);
  // No control is shown that could do nothing.
  for (const id of ['skip', 'roll', 'seed', 'story', 'keep', 'download', 'query', 'find', 'clear-kept']) {
    assert.equal(await page.locator(`#${id}`).isVisible(), false, id);
  }
  await context.close();
});

test('the skip link goes to the story and keeps the character in the address', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=2822`);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'skip');
  await page.keyboard.press('Enter');
  assert.equal(new URL(page.url()).hash, '#seed=2822');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'name');
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.equal(await shownSeed(page), 2822);
  await context.close();
});

test('copy as text, as Markdown and the link; share where the system can', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=132&q=dwarf`, { permissions: ['clipboard-read', 'clipboard-write'] });
  const native = nativeStory(132);
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await page.click('#copy-text');
  await page.waitForFunction(() => document.getElementById('copied').textContent === 'Copied as text.', null, briefly);
  assert.equal(await clipboard(), plain(native));
  await page.click('#copy-markdown');
  await page.waitForFunction(() => document.getElementById('copied').textContent.includes('Markdown'), null, briefly);
  assert.equal(await clipboard(), execFileSync(lab, ['--seed', '132', '--format', 'markdown'], { encoding: 'latin1' }));
  assert.equal(await page.locator('#copy-link').textContent(), 'Copy link');
  await page.click('#copy-link');
  await page.waitForFunction(() => document.getElementById('copied').textContent === 'Copied the link.', null, briefly);
  assert.equal(await clipboard(), `${url}#seed=132&q=dwarf`);
  await context.close();

  // A phone's share sheet, standing in for the system's.
  const shared = await openPage(browser, `${url}#seed=39`, {
    init: () => { navigator.share = async (data) => { window.sharedData = data; }; },
  });
  assert.equal(await shared.page.locator('#copy-link').textContent(), 'Share link');
  await shared.page.click('#copy-link');
  await shared.page.waitForFunction(() => window.sharedData, null, briefly);
  assert.equal((await shared.page.evaluate(() => window.sharedData)).url, `${url}#seed=39`);
  assert.equal(await shared.page.locator('#copied').textContent(), 'Shared the link.');
  await shared.context.close();
});

test('keyboard: every control in order, with a label', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=3`);
  const order = [];
  const choices = ['sex', 'race', 'world', 'trade', 'age-min', 'age-max', 'alignment', 'married', 'gold-min', 'gold-max', 'wealth']
    .map((c) => `choice-${c}`);
  const expected = ['skip', 'roll', 'seed', 'show', 'card-summary', 'keep', 'copy-link', 'copy-text', 'copy-markdown',
    'download', ...choices, 'choices-clear', 'query', 'find', ''];
  for (let i = 0; i < expected.length; i++) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => document.activeElement.id));
  }
  assert.deepEqual(order, expected);
  // Then the recent characters: this one.
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('href')), '#seed=3');
  for (const id of ['seed', 'query', ...choices.filter((c) => !/-m(in|ax)$/.test(c))]) {
    assert.equal(await page.locator(`label[for="${id}"], label:has(#${id})`).count(), 1, id);
  }
  // The download, a link that looks like a button, takes Space as a button does.
  await page.focus('#download');
  const [download] = await Promise.all([page.waitForEvent('download', briefly), page.keyboard.press('Space')]);
  assert.equal(download.suggestedFilename(), 'backstory-3.txt');
  await context.close();
});

test('it works from file:// as well, with nothing in the console', async () => {
  const file = pathToFileURL(path.join(site, 'index.html')).href;
  const { context, page, errors } = await openPage(browser, `${file}#seed=2822`);
  assert.equal(await shownText(page), nativeStory(2822));
  const found = await page.evaluate(() => new Promise((resolve) => window.backstoryPage.find('gnome', 0, 100000, resolve)));
  assert.equal(found, nativeFind(['gnome'], 0));
  // No manifest and no service worker from a file: both would only fail.
  assert.equal(await page.locator('link[rel="manifest"]').count(), 0);
  assert.deepEqual(errors, []);
  await context.close();
});

// The lab's journal entry holds the same card, as a list of "Label: text".
function journalCard(seed) {
  const entry = JSON.parse(execFileSync(lab, ['--seed', String(seed), '--format', 'journal'], { encoding: 'latin1' }));
  const html = entry.pages[0].text.content.split('<h2>At a glance</h2>')[1];
  const unescape = (text) => text.replace(/&#39;/g, "'").replace(/&quot;/g, '"').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&amp;/g, '&');
  return [...html.matchAll(/<li><strong>(.*?):<\/strong> (.*?)<\/li>/g)].map((m) => [unescape(m[1]), unescape(m[2])]);
}

test('the character at a glance: the core\'s card, open on a desktop, one line on a phone, whole on paper', async () => {
  const sizes = [['desktop', { width: 1280, height: 900 }, true], ['phone', { width: 390, height: 844 }, false]];
  for (const [name, viewport, open] of sizes) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=132`, { viewport });
    for (const seed of [132, 0, 2822, 4294967295]) {
      await page.evaluate((s) => window.backstoryPage.show(s), seed);
      const card = journalCard(seed);
      const shown = await page.locator('#card-facts div').evaluateAll((items) => items.map((item) =>
        [item.querySelector('dt').textContent, item.querySelector('dd').textContent]));
      // The name is the heading's.
      assert.deepEqual(shown, card.filter(([label]) => label !== 'Name'), `${name} ${seed}`);
      assert.equal(await page.locator('#name').textContent(), card[0][1], `${name} ${seed}`);
    }
    await page.evaluate(() => window.backstoryPage.show(132));
    assert.equal(await page.locator('#card').evaluate((d) => d.open), open, name);
    assert.equal(await page.locator('#card-facts').isVisible(), open, name);
    // Folded, the summary says who this is, in one line.
    if (!open) {
      const gist = page.locator('#card-gist');
      assert.equal(await gist.textContent(), 'female dark elf/furry raccoon hybrid, 160 years, guard');
      const summary = await page.locator('#card-summary').boundingBox();
      assert.ok(summary.height < 60, `the summary is ${summary.height} px high`);
      await page.click('#card-summary');
      assert.equal(await page.locator('#card-facts').isVisible(), true);
      await page.click('#card-summary');
    }
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.locator('#card-facts').isVisible(), true, `${name}, printed`);
    assert.deepEqual(errors, [], name);
    await context.close();
  }
});
