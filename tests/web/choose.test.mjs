// Choosing a character by its facts, in a real headless Chromium: the
// choices are the core's own lists, a find with them gives the native lab's
// character, the address keeps them, a bad one in it is said and left out,
// and a find says how rare what it found is.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import {
  briefly, lab, nativeCount, nativeFind, nativeStory, openPage, servedSite, shownSeed, shownText, waitForSeed,
} from './support.mjs';

let browser;
let url;
servedSite((opened) => ({ browser, url } = opened));

const status = (page) => page.locator('#find-status').textContent();
const listed = (fact) => execFileSync(lab, ['--list', fact], { encoding: 'latin1' }).trim().split('\n');
const found = (page) => page.waitForFunction(() => /^Found seed/.test(document.getElementById('find-status').textContent), null, briefly);
const choiceOf = (page) => page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#choices select, #choices input')]
  .filter((c) => c.value !== '').map((c) => [c.id.replace(/^choice-/, ''), c.value])));

test('the choices are the values the lab lists, "any" first, the long lists A to Z', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=1`);
  // In the order of the core's facts, each with its label.
  const controls = await page.locator('#choice-grid select, #choice-grid [role="group"]').evaluateAll((all) =>
    all.map((c) => (c.tagName === 'SELECT' ? c.closest('label').textContent.split(' ')[0] : c.querySelector('.range-label').textContent)));
  assert.deepEqual(controls, ['Sex', 'Race', 'World', 'Trade', 'Age', 'Alignment', 'Married', 'Gold', 'Wealth']);
  for (const fact of ['sex', 'race', 'world', 'trade', 'alignment', 'married', 'wealth']) {
    const options = await page.locator(`#choice-${fact} option`).evaluateAll((all) => all.map((o) => [o.value, o.textContent]));
    // The draw order is no order for a reader of a long list.
    const values = ['race', 'trade'].includes(fact) ? listed(fact).sort((a, b) => a.localeCompare(b, 'en')) : listed(fact);
    assert.deepEqual(options, [['', 'any'], ...values.map((v) => [v, v])], fact);
  }
  assert.ok(listed('race').indexOf('human') < listed('race').indexOf('elf'), 'the lab lists a race in its draw order');
  // The ranges are the core's: what is no number says so.
  assert.match(listed('gold')[0], /^a whole number from 25 to 33900$/);
  for (const [field, said] of [['gold-min', 'Gold from: a whole number from 25 to 33900.'], ['age-max', `Age up to: ${listed('age')[0]}.`]]) {
    await page.click('#choices-clear');
    await page.fill(`#choice-${field}`, 'lots');
    await page.click('#find');
    assert.equal(await status(page), said);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('a choice finds the lab\'s character, with the words; the address keeps it and brings it back', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=0`);
  const cases = [
    // controls set, words, the lab's --where and --match, the address's choices
    [{ race: 'dwarf', sex: 'female' }, { 'age-min': '100' }, '', ['race=dwarf', 'sex=female', 'age>=100'], [],
      'sex=female&race=dwarf&age=100-'],
    [{ race: 'elf', married: 'no', world: 'torn by a great war' }, { 'gold-min': '1000', 'gold-max': '5000' }, 'knight',
      ['race=elf', 'married=no', 'world=torn by a great war', 'gold>=1000', 'gold<=5000'], ['knight'],
      'race=elf&world=torn%20by%20a%20great%20war&married=no&gold=1000-5000&q=knight'],
    [{ trade: 'thief', married: 'yes' }, { 'age-max': '20' }, '/filthy rich/', ['trade=thief', 'married', 'age<=20'], ['filthy rich'],
      'trade=thief&age=-20&married=yes&q=%2Ffilthy%20rich%2F'],
    [{ race: 'human' }, { 'age-min': '30', 'age-max': '30' }, '', ['race=human', 'age>=30', 'age<=30'], [], 'race=human&age=30-30'],
    [{ world: 'of darkness, where everyone feared for there life' }, {}, '', ['world=of darkness, where everyone feared for there life'], [],
      'world=of%20darkness%2C%20where%20everyone%20feared%20for%20there%20life'],
  ];
  for (const [selects, ranges, words, where, patterns, address] of cases) {
    await page.evaluate(() => window.backstoryPage.show(0));
    await page.click('#choices-clear');
    for (const [fact, value] of Object.entries(selects)) await page.selectOption(`#choice-${fact}`, value);
    for (const [input, value] of Object.entries(ranges)) await page.fill(`#choice-${input}`, value);
    await page.fill('#query', words);
    await page.click('#find');
    await found(page);
    const expected = nativeFind(patterns, 1, { where });
    await waitForSeed(page, expected);
    assert.equal(await shownText(page), nativeStory(expected), address);
    assert.equal(new URL(page.url()).hash, `#seed=${expected}&${address}`);
    // The link brings back the same choice, the same words and the same character.
    const link = await openPage(browser, page.url());
    assert.equal(await shownSeed(link.page), expected);
    assert.deepEqual(await choiceOf(link.page), { ...selects, ...ranges });
    assert.equal(await link.page.inputValue('#query'), words);
    assert.deepEqual(link.errors, []);
    await link.context.close();
  }
  // The back button walks the characters shown, with their choices, and
  // the form shows what the address holds, down to no choice at all.
  await page.goBack();
  await waitForSeed(page, 0);
  assert.deepEqual(await choiceOf(page), cases.at(-1)[0]);
  await page.evaluate(() => { location.hash = '#seed=80'; });
  await waitForSeed(page, 80);
  assert.deepEqual(await choiceOf(page), {});
  assert.equal(await page.inputValue('#query'), '');
  await page.click('#roll');
  await page.waitForFunction(() => window.backstoryPage.seed() !== 80, null, briefly);
  assert.match(new URL(page.url()).hash, /^#seed=[0-9]+$/);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a bad choice in the address is said and left out, the rest kept', async () => {
  const cases = [
    ['race=dwarff', '“dwarff” is no race a character can have'],
    ['sex=%zz', '“%zz” is no sex a character can have'],
    ['married=maybe', '“maybe” is no answer to married (yes or no)'],
    ['sex=', 'Sex is given no value'],
    ['age=abc', '“abc” is no range of ages'],
    ['gold=5-x', '“5-x” is no range of gold'],
    ['age=-', '“-” is no range of ages'],
    [`world=${'w'.repeat(3000)}`, `“${'w'.repeat(39)}…” is no world`],
    // A part the page does not read, misspelt or its own.
    ['rase=dwarf', '“rase=dwarf” is nothing the page reads'],
    ['colour', '“colour” is nothing the page reads'],
  ];
  for (const [bad, said] of cases) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=39&${bad}&wealth=poor&q=knight`, {
      viewport: { width: 390, height: 844 } });
    const notice = await page.locator('#notice').textContent();
    assert.ok(notice.startsWith(said), `${bad.slice(0, 20)}: ${notice}`);
    assert.match(notice, /left out\.$/, bad);
    assert.equal(await shownText(page), nativeStory(39), bad);
    assert.equal(new URL(page.url()).hash, '#seed=39&wealth=poor&q=knight', bad);
    assert.deepEqual(await choiceOf(page), { wealth: 'poor' }, bad);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `${bad.slice(0, 20)}: the page is ${width} px wide`);
    assert.deepEqual(errors, [], bad);
    await context.close();
  }
  // Case and an exact number are read as the core would, a key's case too;
  // the lists, read after the first story, take the value in.
  const { context, page } = await openPage(browser, `${url}#seed=39&Race=DWARF&married=Yes&AGE=%31%32%30`);
  await page.waitForFunction(() => document.querySelectorAll('#choice-race option').length > 2, null, briefly);
  assert.deepEqual(await choiceOf(page), { race: 'dwarf', married: 'yes', 'age-min': '120', 'age-max': '120' });
  assert.equal(await page.locator('#notice').isHidden(), true);
  await context.close();
  // The core's other words for yes and no are the form's.
  for (const [given, married] of [['true', 'yes'], ['FALSE', 'no'], ['Yes', 'yes'], ['', 'yes']]) {
    const opened = await openPage(browser, `${url}#seed=39&married${given === '' ? '' : `=${given}`}`);
    assert.equal(new URL(opened.page.url()).hash, `#seed=39&married=${married}`, given);
    assert.deepEqual(await choiceOf(opened.page), { married }, given);
    await opened.context.close();
  }
  // A range as the form reads one: spaces around, digits of another script.
  const lenient = await openPage(browser, `${url}#seed=39&age=%20%EF%BC%91%EF%BC%90%EF%BC%90-%20&gold=%D9%A3%D9%A0%D9%A0`);
  assert.equal(new URL(lenient.page.url()).hash, '#seed=39&age=100-&gold=300-300');
  assert.equal(await lenient.page.locator('#notice').isHidden(), true);
  await lenient.context.close();
  // With no seed, the choices and the search go with a new character.
  for (const address of ['#race=dwarf&q=knight', '#seed=&race=dwarf&q=knight']) {
    const unseeded = await openPage(browser, `${url}${address}`);
    assert.match(new URL(unseeded.page.url()).hash, /^#seed=\d+&race=dwarf&q=knight$/, address);
    assert.deepEqual(await choiceOf(unseeded.page), { race: 'dwarf' }, address);
    assert.equal(await unseeded.page.inputValue('#query'), 'knight', address);
    assert.equal(await unseeded.page.locator('#notice').isHidden(), true, address);
    await unseeded.context.close();
  }
});

test('a find says how rare it is, from the matches among the seeds it looked at', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=1000`);
  const where = ['race=dwarf', 'sex=female'];
  await page.selectOption('#choice-race', 'dwarf');
  await page.selectOption('#choice-sex', 'female');
  await page.fill('#query', '"filthy rich"');
  await page.click('#find');
  await found(page);
  await page.waitForFunction(() => window.backstoryPage.rarity() !== null, null, briefly);
  const { matches, looked, spans } = await page.evaluate(() => window.backstoryPage.rarity());
  // The seeds handed out, from the one after the seed shown, counted: each
  // chunk to its end or its hundredth match.
  assert.equal(spans[0][0], 1001);
  assert.equal(spans.reduce((n, [, count]) => n + count, 0), looked);
  assert.equal(spans.reduce((n, [first, count]) => n + nativeCount(['filthy rich'], where, first, count), 0), matches,
    `${matches} in ${looked}: ${JSON.stringify(spans)}`);
  assert.match(await page.locator('#find-rarity').textContent(), matches === 1
    ? /^Only this one in the [\d,]+ characters looked at: about 1 in [\d,]+, an estimate from a single match\.$/
    : /^About 1 in [\d,]+ characters is like this: [\d,]+ of the [\d,]+ looked at\.$/);
  // A new find forgets the last one's rarity.
  await page.fill('#query', '~');
  await page.click('#find');
  assert.equal(await page.locator('#find-rarity').textContent(), '');
  assert.deepEqual(errors, []);
  await context.close();
});

test('a search is let go: the field emptied and Find, or Any character; a wheel over a number changes nothing', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=132&race=dwarf&age=100-&q=married`);
  assert.ok(await page.locator('#paragraphs mark').count() > 0);
  // Choices edited in the address go into the links.
  await page.evaluate(() => { location.hash = '#seed=132&race=elf&q=married'; });
  await page.waitForFunction(() => document.querySelector('#recent a').getAttribute('href') === '#seed=132&race=elf&q=married', null, briefly);
  await page.goBack();
  await page.waitForFunction(() => document.querySelector('#recent a').getAttribute('href') === '#seed=132&race=dwarf&age=100-&q=married', null, briefly);
  // Any character: the choices go from the form, the address and the links.
  await page.click('#choices-clear');
  assert.equal(new URL(page.url()).hash, '#seed=132&q=married');
  assert.deepEqual(await choiceOf(page), {});
  assert.equal(await page.getAttribute('#recent a', 'href'), '#seed=132&q=married');
  // The field emptied and Find: the words go too, and their marks.
  await page.fill('#query', '');
  await page.press('#query', 'Enter');
  assert.match(await status(page), /^The search is let go\. Type what the story must say/);
  assert.equal(new URL(page.url()).hash, '#seed=132');
  assert.equal(await page.locator('#paragraphs mark').count(), 0);
  assert.equal(await page.getAttribute('#recent a', 'href'), '#seed=132');
  // New words mark the story and go into the links at once, even where no
  // character can be what the choices ask.
  await page.fill('#query', 'warlock');
  await page.fill('#choice-age-min', '200');
  await page.fill('#choice-age-max', '100');
  await page.press('#query', 'Enter');
  assert.match(await status(page), /^No character can be/);
  assert.deepEqual(await page.locator('#paragraphs mark').allTextContents(), ['warlock']);
  assert.equal(await page.getAttribute('#recent a', 'href'), '#seed=132&age=200-100&q=warlock');
  await page.click('#choices-clear');
  // Enter while a search runs starts the one typed, or lets it go.
  for (const typed of ['married', '']) {
    await page.fill('#query', '"no story says zzz"');
    await page.press('#query', 'Enter');
    await page.waitForFunction(() => !document.getElementById('stop').disabled, null, briefly);
    await page.fill('#query', typed);
    await page.press('#query', 'Enter');
    if (typed === '') {
      assert.match(await status(page), /^The search is let go\./);
      assert.equal(await page.locator('#stop').isDisabled(), true);
    } else {
      await found(page);
      assert.match(new URL(page.url()).hash, /^#seed=\d+&q=married$/);
    }
  }
  await page.click('#roll');
  assert.match(new URL(page.url()).hash, /^#seed=\d+$/);
  // A number refused is marked as such for a screen reader; digits of
  // another script are digits.
  await page.fill('#choice-age-min', 'old');
  await page.click('#find');
  assert.equal(await page.getAttribute('#choice-age-min', 'aria-invalid'), 'true');
  await page.click('#choices-clear');
  assert.equal(await page.getAttribute('#choice-age-min', 'aria-invalid'), null);
  await page.fill('#choice-age-min', 'old');
  await page.click('#find');
  await page.fill('#choice-age-min', '１００');
  await page.click('#find');
  assert.equal(await page.getAttribute('#choice-age-min', 'aria-invalid'), null);
  assert.match(new URL(page.url()).hash, /&age=100-$/);
  await page.keyboard.press('Escape');
  await page.click('#choices-clear');
  // The wheel over a focused number scrolls the page, never the number.
  await page.fill('#choice-gold-min', '1000');
  await page.hover('#choice-gold-min');
  for (let i = 0; i < 5; i++) await page.mouse.wheel(0, 100);
  assert.equal(await page.inputValue('#choice-gold-min'), '1000');
  assert.deepEqual(errors, []);
  await context.close();
});
