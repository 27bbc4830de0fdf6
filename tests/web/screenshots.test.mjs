// Screenshots at phone and desktop widths, light and dark, in
// build-web/screenshots/, of what a person sees: a character with its card
// and the recent and kept lists, the card unfolded on a phone, a story
// found by choices and words, the choices with how rare the find is, and
// the printed page (the character alone). None of them scrolls sideways.
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { briefly, openPage, servedSite, shots, waitForSeed } from './support.mjs';

let browser;
let url;
servedSite((opened) => ({ browser, url } = opened));

const sizes = { phone: { width: 390, height: 844 }, desktop: { width: 1280, height: 900 } };

test('screenshots at phone and desktop widths, light and dark: a character, a found story, the print', async () => {
  mkdirSync(shots, { recursive: true });
  for (const [name, viewport] of Object.entries(sizes)) {
    for (const colorScheme of ['light', 'dark']) {
      const { context, page, errors } = await openPage(browser, `${url}#seed=39`, { viewport, colorScheme, deviceScaleFactor: 1 });
      const shot = async (state, fullPage) => {
        const width = await page.evaluate(() => document.documentElement.scrollWidth);
        assert.ok(width <= viewport.width, `${name} ${colorScheme} ${state}: no sideways scrolling (${width} px)`);
        await page.screenshot({ path: path.join(shots, `${name}-${colorScheme}${state ? `-${state}` : ''}.png`), fullPage });
      };
      // A few characters met, one kept.
      await page.evaluate(() => window.backstoryPage.show(2822));
      await page.click('#keep');
      await page.evaluate(() => window.backstoryPage.show(132));
      await waitForSeed(page, 132);
      await page.evaluate(() => window.scrollTo(0, 0));
      await shot('', true);
      if (name === 'phone') {
        await page.click('#card-summary');
        await page.locator('#name').scrollIntoViewIfNeeded();
        await shot('card', false);
        await page.click('#card-summary');
      }
      // Found by choices and words: the story brought into view, the words
      // marked.
      await page.evaluate(() => window.backstoryPage.show(1000));
      await page.selectOption('#choice-race', 'dwarf');
      await page.selectOption('#choice-sex', 'female');
      await page.fill('#choice-age-min', '50');
      await page.fill('#query', 'knight married');
      await page.click('#find');
      await page.waitForFunction(() => /^Found seed/.test(document.getElementById('find-status').textContent), null, briefly);
      assert.ok(await page.locator('#paragraphs mark').count() >= 2);
      await shot('found', false);
      // The choices, and how rare the find is.
      await page.waitForFunction(() => window.backstoryPage.rarity() !== null, null, briefly);
      await page.evaluate(() => document.getElementById('find-rarity').scrollIntoView({ block: 'end' }));
      await shot('choices', false);
      // On paper, the character alone.
      await page.emulateMedia({ media: 'print' });
      for (const id of ['roll', 'keep', 'find', 'recent']) {
        assert.equal(await page.locator(`#${id}`).isVisible(), false, `${id} is not printed`);
      }
      assert.equal(await page.locator('#paragraphs').isVisible(), true);
      await shot('print', true);
      assert.deepEqual(errors, []);
      await context.close();
    }
  }
});
