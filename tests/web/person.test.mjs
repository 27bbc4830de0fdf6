// What a person meets in a real headless Chromium: how a find is counted,
// a phrase copied from the story, text pasted with marks that show
// nothing, what is said when the character shown is no longer the match,
// what is typed and not yet looked for, copying that the browser refuses,
// storage that comes back, choices no character has, a phone without a
// keyboard, and the marks of an invalid field.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { inflateSync } from 'node:zlib';
import { briefly, nativeFind, openPage, servedSite, shownSeed, waitForSeed } from './support.mjs';

let browser;
let url;
servedSite((opened) => ({ browser, url } = opened));

const status = (page) => page.locator('#find-status').textContent();
const rarity = (page) => page.locator('#find-rarity').textContent();
const ended = (page) => page.waitForFunction(() => !/^Looking/.test(document.getElementById('find-status').textContent)
  && document.getElementById('stop').disabled, null, briefly);
const counted = (page) => page.waitForFunction(() => window.backstoryPage.rarity() !== null, null, briefly);
const RARITY = /^(Only this one in the|About 1 in|Most characters|Nearly every character)/;

test('a find is counted as it ends: past the last seed, at the first seed looked at, one seed', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=4294967289`);
  const cases = [
    // from the seed shown, the query, what the status says
    [4294967289, 'troll', (seed) => `Found seed ${seed} after looking at ${(seed + 7)} seeds`],
    [999, 'human', () => 'Found seed 1000 after looking at 1 seed.'],
  ];
  for (const [from, query, said] of cases) {
    await page.evaluate((s) => window.backstoryPage.show(s), from);
    await page.fill('#query', query);
    await page.click('#find');
    await ended(page);
    const expected = nativeFind([query], (from + 1) % 2 ** 32);
    await waitForSeed(page, expected);
    assert.ok((await status(page)).startsWith(said(expected)), `${query}: ${await status(page)}`);
    await counted(page);
    assert.match(await rarity(page), RARITY, query);
  }
  assert.ok(nativeFind(['troll'], 4294967290) < 4294967289, 'the troll lies past the last seed');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a phrase copied from the story on the screen finds the story that shows it', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=131`);
  const shown = (await page.locator('#paragraphs p').allTextContents()).join(' ');
  // Seed 132 says it across a line end, which the page shows as a space.
  await page.evaluate(() => window.backstoryPage.show(132));
  const copied = (await page.locator('#paragraphs p').first().textContent()).match(/very lonely\. To your parents/)[0];
  assert.ok(!shown.includes(copied));
  await page.evaluate(() => window.backstoryPage.show(131));
  await page.fill('#query', `"${copied}"`);
  await page.click('#find');
  await ended(page);
  const expected = nativeFind(['very lonely\\.\\r\\nTo your parents'], 132);
  await waitForSeed(page, expected);
  assert.deepEqual(await page.locator('#paragraphs mark').allTextContents(), [copied]);
  assert.deepEqual(errors, []);
  await context.close();
});

test('typed text is one thing in the field and the link; a character no story has is named', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=0`);
  const find = () => page.evaluate((q) => new Promise((resolve) => window.backstoryPage.find(q, 1, 20000, resolve)),
    '\ufeffdwarf\u00a0female\u00a0');
  const before = await find();
  assert.equal(before, nativeFind(['dwarf', 'female'], 1));
  assert.equal(new URL(page.url()).hash, `#seed=${before}&q=dwarf%20female`);
  await page.goto(`${url}#seed=0&q=%EF%BB%BFdwarf%C2%A0female`);
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.equal(await page.inputValue('#query'), 'dwarf female');
  assert.equal(await find(), before);
  for (const [query, named] of [['dwarf ~', '“~”'], ['elf\u0000', 'the character U+0000'], ['dwarf\u2028', 'the character U+2028']]) {
    await page.fill('#query', query);
    await page.click('#find');
    assert.equal(await status(page), `No story can say ${named}: stories are made of letters, digits, spaces and ',-./ only.`, query);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('what was said of a match goes with it; what is typed and not looked for stays', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=999`);
  const moves = [
    ['Roll', () => page.click('#roll')],
    ['a new seed', async () => { await page.fill('#seed', '77'); await page.press('#seed', 'Enter'); }],
    ['Back', () => page.goBack()],
  ];
  for (const [how, move] of moves) {
    await page.evaluate(() => window.backstoryPage.show(999));
    await page.fill('#query', 'human');
    await page.click('#find');
    await waitForSeed(page, 1000);
    await counted(page);
    assert.match(await status(page), /^Found seed 1000/, how);
    await move();
    await page.waitForFunction(() => window.backstoryPage.seed() !== 1000, null, briefly);
    assert.equal(await status(page), '', how);
    assert.equal(await rarity(page), '', how);
  }
  // Typed and chosen, not looked for: Roll, then Back, and it is all there.
  await page.fill('#query', 'gnome knight');
  await page.selectOption('#choice-race', 'dwarf');
  await page.fill('#choice-gold-min', '100');
  const seed = await shownSeed(page);
  await page.click('#roll');
  await page.waitForFunction((s) => window.backstoryPage.seed() !== s, seed, briefly);
  await page.goBack();
  await waitForSeed(page, seed);
  assert.equal(await page.inputValue('#query'), 'gnome knight');
  assert.equal(await page.inputValue('#choice-race'), 'dwarf');
  assert.equal(await page.inputValue('#choice-gold-min'), '100');
  assert.deepEqual(errors, []);
  await context.close();
});

test('Copy says Copied only for a copy that was made; the storage note goes when storage works again', async () => {
  for (const [copies, said] of [[true, 'Copied as text.'], [false, 'This browser did not let the page copy: select the text and copy it yourself.']]) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=5`, {
      init: () => { navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError')); },
    });
    await page.evaluate((copied) => { document.execCommand = () => copied; }, copies);
    await page.click('#copy-text');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '', null, briefly);
    assert.equal(await page.locator('#copied').textContent(), said);
    assert.deepEqual(errors, []);
    await context.close();
  }
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`, {
    init: () => {
      window.full = true;
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function setItem(...args) {
        if (window.full) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return set.apply(this, args);
      };
    },
  });
  await page.click('#keep');
  assert.equal(await page.locator('#storage-note').isVisible(), true);
  await page.evaluate(() => { window.full = false; });
  await page.click('#keep');
  await page.click('#keep');
  assert.equal(await page.locator('#storage-note').isVisible(), false);
  // What memory held meanwhile is kept too.
  assert.deepEqual(await page.evaluate(() => [localStorage.getItem('backstory.kept'), localStorage.getItem('backstory.recent')]),
    ['[5]', '[5]']);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a choice no character can meet, in a link or the form, is said at once', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=39&age=200-100&gold=40000-&race=elf`);
  assert.equal(await page.locator('#notice').textContent(), '“200-100” is no range of ages a character can have; '
    + '“40000-” is no range of gold a character can have: those choices are left out.');
  assert.equal(new URL(page.url()).hash, '#seed=39&race=elf');
  await page.fill('#choice-age-max', '2');
  await page.click('#find');
  assert.match(await status(page), /^No character can be .*2 years old or younger.*: age is from 3 to \d+\.$/);
  assert.equal(await page.locator('#find-progress').isHidden(), true);
  assert.deepEqual(errors, []);
  await context.close();
});

test('on a phone without a keyboard Escape is not offered; an invalid seed is marked; the card is named', async () => {
  const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`, phone);
  await page.fill('#query', '"born to be a unicorn"');
  await page.click('#find');
  assert.match(await status(page), /^Looking from seed 6 upward on [\d,]+ threads?\.$/);
  assert.equal(await page.locator('#find-help .keys').isVisible(), false);
  await page.click('#stop');
  await context.close();
  const desk = await openPage(browser, `${url}#seed=5`);
  assert.equal(await desk.page.locator('#find-help .keys').isVisible(), true);
  for (const [typed, invalid] of [['abc', 'true'], ['42', null], ['4294967296', 'true']]) {
    await desk.page.fill('#seed', typed);
    await desk.page.press('#seed', 'Enter');
    assert.equal(await desk.page.getAttribute('#seed', 'aria-invalid'), invalid, typed);
  }
  assert.equal(await desk.page.getByRole('group', { name: 'At a glance' }).count(), 1);
  assert.deepEqual([...errors, ...desk.errors], []);
  await desk.context.close();
});

// The colours down the middle column of a PNG that Chromium wrote (8 bits,
// RGB or RGBA, not interlaced), as rgb(r, g, b), top to bottom.
function middleColumn(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = png[25] === 6 ? 4 : 3;
  const data = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') data.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  let previous = new Uint8Array(stride);
  const x = (width >> 1) * channels;
  const column = [];
  for (let r = 0; r < height; r++) {
    const filter = raw[r * (stride + 1)];
    const line = raw.subarray(r * (stride + 1) + 1, (r + 1) * (stride + 1));
    const row = new Uint8Array(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0;
      const b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      row[i] = (line[i] + [0, a, b, (a + b) >> 1, paeth][filter]) & 255;
    }
    previous = row;
    column.push(`rgb(${row[x]}, ${row[x + 1]}, ${row[x + 2]})`);
  }
  return column;
}

// The contrast of two colours as CSS gives them, rgb(r, g, b).
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map((c) => {
      const v = Number(c) / 255;
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
}

test('as a designer would have it: the story on a phone\'s first screen, Stop the main button, what shows in dark', async () => {
  const sizes = { phone: { width: 390, height: 844 }, desktop: { width: 1280, height: 900 } };
  for (const [name, viewport] of Object.entries(sizes)) {
    for (const colorScheme of ['light', 'dark']) {
      const what = `${name} ${colorScheme}`;
      const { context, page, errors } = await openPage(browser, `${url}#seed=132`, { viewport, colorScheme, deviceScaleFactor: 1 });
      const story = await page.locator('#paragraphs p').first().boundingBox();
      assert.ok(story.y + 100 < viewport.height, `${what}: the story starts at ${story.y} px`);
      // The card's last fact fills what its row leaves.
      const [right, lastRight] = await page.locator('#card-facts div').evaluateAll((items) =>
        [Math.max(...items.map((i) => i.getBoundingClientRect().right)), items.at(-1).getBoundingClientRect().right]);
      assert.ok(Math.abs(right - lastRight) < 1, `${what}: the last fact ends at ${lastRight}, the others at ${right}`);
      const style = (id, property, pseudo = null) => page.evaluate(([i, p, s]) =>
        getComputedStyle(document.getElementById(i), s)[p], [id, property, pseudo]);
      const paper = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      for (const id of ['copy-text', 'show', 'find']) {
        assert.ok(contrast(await style(id, 'borderTopColor'), paper) >= 3, `${what}: the border of ${id}`);
      }
      // While a search runs, Stop looks as the main button does, and Find does not.
      await page.fill('#query', '"born to be a unicorn"');
      await page.click('#find');
      await page.waitForFunction(() => document.getElementById('find-bar').value > 0, null, briefly);
      assert.equal(await style('stop', 'backgroundColor'), await style('roll', 'backgroundColor'), what);
      assert.notEqual(await style('find', 'backgroundColor'), await style('roll', 'backgroundColor'), what);
      // The progress shows against the page, in dark as in light, from its
      // start: an empty bar's edge and a whole one's middle, drawn beside it.
      await page.evaluate(() => {
        for (const [id, value] of [['empty-bar', 0], ['whole-bar', 1]]) {
          document.getElementById('find-bar').after(Object.assign(document.getElementById('find-bar').cloneNode(), { id, value }));
        }
      });
      const shown = async (id) => Math.max(...middleColumn(await page.locator(`#${id}`).screenshot()).map((c) => contrast(c, paper)));
      for (const id of ['empty-bar', 'whole-bar']) assert.ok(await shown(id) >= 3, `${what}: ${id} on ${paper}`);
      await page.click('#stop');
      assert.deepEqual(errors, [], what);
      await context.close();
    }
  }
});
