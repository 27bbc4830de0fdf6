// Find, in a real headless Chromium: the native lab's seed, the story in
// view with what was looked for marked, the count, the progress, Escape,
// focus, the person's own choice over a late match, and the core compiled
// once for every worker.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { briefly, launch, nativeFind, nativeStory, openPage, serve, shownSeed, shownText, waitForSeed } from './support.mjs';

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

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };
const status = (page) => page.locator('#find-status').textContent();
const number = (n) => n.toLocaleString('en');

test('find gives the lab\'s seed, in view and focused, marked and truly counted; the address keeps it', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=1000`, phone);
  const cases = [
    // query, the lab's patterns, what each mark must say
    ['dwarf FEMALE married', ['dwarf', 'female', 'married'], /^(dwarf|female|married)$/i],
    ['"a female dwarf" knight', ['a female dwarf', 'knight'], /^(a female dwarf|knight)$/i],
    ['/lawfull evil.*\\r\\n.*axes/', ['lawfull evil.*\\r\\n.*axes'], /^lawfull evil.* .*axes$/i],
  ];
  for (const [query, patterns, marked] of cases) {
    await page.evaluate(() => { window.backstoryPage.show(1000); window.scrollTo(0, 0); });
    await page.fill('#query', query);
    await page.click('#find');
    await page.waitForFunction(() => /^Found seed/.test(document.getElementById('find-status').textContent), null, briefly);
    const expected = nativeFind(patterns, 1001);
    await waitForSeed(page, expected);
    assert.equal(await shownText(page), nativeStory(expected), query);
    // Seeds 1001 to the match, the match among them.
    assert.match(await status(page), new RegExp(`^Found seed ${expected} after looking at ${number(expected - 1000)} seeds? \\(`), query);
    assert.equal(new URL(page.url()).hash, `#seed=${expected}&q=${encodeURIComponent(query)}`, query);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'name', query);
    const heading = await page.locator('#name').boundingBox();
    assert.ok(heading.y >= 0 && heading.y + heading.height <= 844, `${query}: the heading at ${heading.y} px`);
    const marks = await page.locator('#paragraphs mark').allTextContents();
    assert.ok(marks.length >= patterns.length, `${query}: marked ${JSON.stringify(marks)}`);
    for (const mark of marks) assert.match(mark, marked, query);
    for (const word of patterns.length > 1 || !query.startsWith('/') ? patterns : []) {
      assert.ok(marks.some((m) => m.toLowerCase() === word), `${query}: "${word}" is marked`);
    }
  }
  // A link brings back the character and the search in the field; the back
  // button walks back to the character the search started from.
  await page.goBack();
  await waitForSeed(page, 1000);
  const query = cases[2][0];
  const link = await openPage(browser, `${url}#seed=1276&q=${encodeURIComponent(query)}`);
  assert.equal(await link.page.inputValue('#query'), query);
  assert.equal(await link.page.locator('#paragraphs mark').count(), 1);
  assert.deepEqual([...errors, ...link.errors], []);
  await link.context.close();
  await context.close();
});

test('a search shows its progress, speaks rarely, stops on Escape anywhere, and keeps the focus', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`);
  // Nothing found in a range, said plainly; the story stays.
  const found = await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('"born to be a unicorn"', 100, 50000, resolve);
  }));
  assert.equal(found, null);
  assert.equal(await status(page), 'No story of these 50,000 seeds says that.');
  assert.equal(await shownSeed(page), 5);

  // Every change of the live region and of the progress line, counted.
  await page.evaluate(() => {
    window.changes = { status: 0, line: 0 };
    new MutationObserver(() => window.changes.status++).observe(document.getElementById('find-status'), { childList: true, characterData: true, subtree: true });
    new MutationObserver(() => window.changes.line++).observe(document.getElementById('find-progress-text'), { childList: true, characterData: true, subtree: true });
  });
  for (const [how, escapeFrom] of [['Find pressed with Enter', 'stop'], ['Enter in the field', 'paragraphs']]) {
    await page.fill('#query', '"born to be a unicorn"');
    if (how === 'Find pressed with Enter') {
      await page.focus('#find');
      await page.keyboard.press('Enter');
      // Find disabled itself: the focus is on Stop, not on the page's body.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'stop', how);
    } else {
      await page.press('#query', 'Enter');
    }
    const started = await page.evaluate(() => { window.changes = { status: 0, line: 0 }; return performance.now(); });
    await page.waitForFunction(() => window.changes.line >= 4, null, briefly);
    assert.match(await page.locator('#find-progress-text').textContent(),
      /^\d+\.\d\d?% of the 4,294,967,296 seeds · [1-9][\d,]* a second · about (\d+ s|\d+ min \d+ s|\d+ h \d+ min) left$/, how);
    assert.match(await status(page), /^Looking from seed 6 upward on \d+ threads?; Escape stops\.$/, how);
    if (escapeFrom === 'paragraphs') await page.click('#paragraphs');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.getElementById('stop').disabled, null, briefly);
    const [elapsed, spoken] = await page.evaluate((t) => [performance.now() - t, window.changes.status], started);
    assert.match(await status(page), /^Stopped after [\d,]+ seeds \(\d+\.\d\d?%\)\.$/, how);
    // Said at the start, at the end, and once every 10 s at the most.
    assert.ok(spoken <= 1 + Math.floor(elapsed / 10000), `${how}: the live region changed ${spoken} times in ${elapsed} ms`);
    assert.equal(await page.locator('#find-progress').isHidden(), true, how);
    if (escapeFrom === 'stop') {
      // Stop disabled itself: the focus is on Find.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'find', how);
    }
  }
  assert.equal(await shownSeed(page), 5);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a bad or long query is explained in a few words, on a phone too', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`, phone);
  const cases = [
    ['/elf(/', /^That regular expression does not work \(unterminated group\): \/elf\(\/$/],
    [`/${'elf('.repeat(74)}/`, /^That regular expression does not work \(unterminated group\): \/(elf\(){14}el…$/],
    [`/${'['.repeat(298)}/`, /^That regular expression does not work \(unterminated character class\): \/\[{58}…$/],
    ['x'.repeat(1001), /^That is too long to look for/],
    ['  ', /^Type what the story must say/],
  ];
  for (const [query, said] of cases) {
    await page.fill('#query', query);
    await page.click('#find');
    assert.match(await status(page), said, query.slice(0, 20));
    assert.equal(await page.locator('#find').isDisabled(), false);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `${query.slice(0, 20)}: the page is ${width} px wide`);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('a match found after the person rolled another character is offered, not forced', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=1000`);
  const [found, rolled] = await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('dwarf female married', 1001, 100000, (seed) => resolve([seed, window.backstoryPage.seed()]));
    document.getElementById('roll').click();
  }));
  const expected = nativeFind(['dwarf', 'female', 'married'], 1001);
  assert.equal(found, expected);
  assert.notEqual(rolled, 1000);
  assert.equal(await shownSeed(page), rolled);
  assert.equal(await shownText(page), nativeStory(rolled));
  assert.match(await status(page), new RegExp(`^Seed ${expected} says that`));
  const offer = page.locator('#find-show');
  assert.equal(await offer.textContent(), `Show seed ${expected}`);
  await offer.click();
  await waitForSeed(page, expected);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'name');
  assert.equal(await page.locator('#find-offer').isHidden(), true);
  await context.close();
});

test('the core is compiled once, in the page, and its workers get it compiled', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=0`, {
    init: () => {
      // Every compile of WebAssembly bytes in the page, counted.
      window.compiles = 0;
      window.workerScripts = [];
      const blob = URL.createObjectURL;
      URL.createObjectURL = (object) => {
        if (object.type === 'text/javascript') window.workerScripts.push(object.size);
        return blob(object);
      };
      const RealModule = WebAssembly.Module;
      WebAssembly.Module = function Module(bytes) {
        window.compiles++;
        return new RealModule(bytes);
      };
      WebAssembly.Module.prototype = RealModule.prototype;
      for (const name of ['compile', 'instantiate', 'compileStreaming', 'instantiateStreaming']) {
        const real = WebAssembly[name];
        WebAssembly[name] = function counted(source, ...rest) {
          if (!(source instanceof WebAssembly.Module)) window.compiles++;
          return real.call(this, source, ...rest);
        };
      }
    },
  });
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  const found = await page.evaluate(() => new Promise((resolve) => window.backstoryPage.find('/gnome/', 0, 200000, resolve)));
  assert.equal(found, nativeFind(['gnome'], 0));
  assert.equal(await page.evaluate(() => window.compiles), 1);
  // A worker's script is the glue and the search, not the module's 115 kB
  // again, as base64.
  const scripts = await page.evaluate(() => window.workerScripts);
  assert.ok(scripts.length >= 1 && scripts.every((size) => size < 50000), `workers' scripts: ${scripts} bytes`);
  assert.deepEqual(requests.filter((r) => /\.wasm/.test(r)), []);
  assert.deepEqual(errors, []);
  await context.close();
});
