// Find, in a real headless Chromium: the native lab's seed, the story in
// view with what was looked for marked, the count, the progress, Escape,
// focus, the person's own choice over a late match, and the core compiled
// once for every worker.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  briefly, labRefusal, nativeFind, nativeStory, openPage, plain, servedSite, shownSeed, shownText, waitForSeed,
} from './support.mjs';

let browser;
let url;
servedSite((opened) => ({ browser, url } = opened));

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1 };
const status = (page) => page.locator('#find-status').textContent();
const number = (n) => n.toLocaleString('en');

test('find gives the lab\'s seed, in view and focused, marked and truly counted; the address keeps it', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=1000`, phone);
  const cases = [
    // query, the lab's patterns, what each mark must say
    ['human', ['human'], /^human$/i],  // the very first seed looked at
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
    const looked = expected - 1000;
    assert.match(await status(page), new RegExp(`^Found seed ${expected} after looking at ${number(looked)} ${looked === 1 ? 'seed' : 'seeds'}( \\(\\d+\\.\\d s\\))?\\.$`), query);
    assert.equal(new URL(page.url()).hash, `#seed=${expected}&q=${encodeURIComponent(query)}`, query);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'name', query);
    const heading = await page.locator('#name').boundingBox();
    assert.ok(heading.y >= 0 && heading.y + heading.height <= 844, `${query}: the heading at ${heading.y} px`);
    // Every place the story says it, and nothing else.
    const marks = await page.locator('#paragraphs mark').allTextContents();
    const story = plain(nativeStory(expected)).toLowerCase();
    const places = query.startsWith('/') ? [...story.replace(/\n(?!\n)/g, '\r\n').matchAll(new RegExp(patterns[0], 'g'))].length
      : patterns.reduce((n, word) => n + story.split(word).length - 1, 0);
    assert.equal(marks.length, places, `${query}: marked ${JSON.stringify(marks)}`);
    for (const mark of marks) assert.match(mark, marked, query);
  }
  // The search is in the address of the character it started from too.
  await page.goBack();
  await waitForSeed(page, 1000);
  assert.equal(new URL(page.url()).hash, `#seed=1000&q=${encodeURIComponent(cases.at(-1)[0])}`);
  // A link brings back the character and the search in the field, with
  // what the story says of it marked: all of it, or nothing.
  const links = [
    [1276, cases.at(-1)[0], 1],
    [132, 'dwarf female', 0],                     // a female dark elf: no dwarf
    [132, '/l*/', plain(nativeStory(132)).match(/l+/gi).length],  // empty matches between
    // a quote ends a word, as the core reads it
    [7384159, 'female"dwarf"', plain(nativeStory(7384159)).match(/female|dwarf/gi).length],
  ];
  const linkErrors = [];
  for (const [seed, query, count] of links) {
    const link = await openPage(browser, `${url}#seed=${seed}&q=${encodeURIComponent(query)}`);
    assert.equal(await link.page.inputValue('#query'), query);
    assert.equal(await link.page.locator('#paragraphs mark').count(), count, query);
    linkErrors.push(...link.errors);
    if (count > 0) {
      // The search edited in the address: the marks follow it.
      await link.page.evaluate(() => { location.hash = location.hash.replace(/&q=.*/, '&q=zq'); });
      await link.page.waitForFunction(() => document.querySelectorAll('#paragraphs mark').length === 0, null, briefly);
      assert.equal(await link.page.inputValue('#query'), 'zq');
    }
    await link.context.close();
  }
  assert.deepEqual([...errors, ...linkErrors], []);
  await context.close();
});

test('a search shows its progress, speaks rarely, stops on Escape anywhere, and keeps the focus', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`);
  // Nothing found in a range, said plainly; the story stays.
  const none = [
    ['"born to be a unicorn"', 100, 50000],
    ['dwarf female married', 1001, 13],   // the first match is the seed after the last
    ['/background generator/', 0, 3000],  // the banner is not the story's
  ];
  for (const [query, first, count] of none) {
    const found = await page.evaluate(([q, f, n]) => new Promise((resolve) => window.backstoryPage.find(q, f, n, resolve)), [query, first, count]);
    assert.equal(found, null, query);
    assert.equal(await status(page), `No story of these ${number(count)} seeds says that.`, query);
  }
  assert.equal(nativeFind(['dwarf', 'female', 'married'], 1001), 1014);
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
    // Stopped at once: the workers are gone, not finishing their chunks.
    for (let i = 0; i < 50 && page.workers().length > 0; i++) await page.waitForTimeout(20);
    assert.equal(page.workers().length, 0, how);
    if (escapeFrom === 'stop') {
      // Stop disabled itself: the focus is on Find.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'find', how);
    }
  }
  assert.equal(await shownSeed(page), 5);
  assert.deepEqual(errors, []);
  await context.close();
});

// What the help under the field shows can be typed as it stands, and finds
// the lab's character at once.
test('every example of the help finds the lab\'s character', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=100`);
  const examples = await page.locator('#find-help code').allTextContents();
  assert.ok(examples.some((e) => e.startsWith('/')), examples.join(' '));
  for (const example of examples) {
    await page.evaluate(() => window.backstoryPage.show(100));
    await page.fill('#query', example);
    await page.click('#find');
    await page.waitForFunction(() => /^Found seed/.test(document.getElementById('find-status').textContent), null, briefly);
    const patterns = example.startsWith('/') ? [example.slice(1, -1)]
      : [...example.matchAll(/"([^"]*)"|(\S+)/g)].map((m) => m[1] || m[2]);
    await waitForSeed(page, nativeFind(patterns, 101));
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('a bad or long query gets the core\'s word for it, on a phone too', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`, phone);
  const cases = [
    ['/elf(/', /^That regular expression does not work: the group opened at character 4 is never closed\.$/],
    [`/${'elf('.repeat(74)}/`, /^That regular expression does not work: the group opened at character 296 is never closed/],
    [`/${'['.repeat(298)}/`, /^That regular expression does not work: a \[ at character 2 inside a class/],
    ['x'.repeat(1001), /^That is too long to look for: 1000 characters at the most\.$/],
    ['  ', /^Type what the story must say/],
    ['', /^Type what the story must say/],  // nothing chosen either: not every story
    ['dwarf "a female', /^The quote at character 7 is never closed: end the phrase with another "\.$/],
    ['/dwarf/y', /^The flag y does not work here: only i may follow the closing \//],
    ['/dwarf/g', /^The flag g does not work here/],
    ['/dwarf', /^The regular expression at character 1 is never closed: end it with \/\.$/],
    ['zq '.repeat(300), /^Looking from seed/],  // long, but words the core can hold
  ];
  for (const [query, said] of cases) {
    await page.fill('#query', query);
    await page.click('#find');
    assert.match(await status(page), said, query.slice(0, 20));
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#find').isDisabled(), false);
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(width <= 390, `${query.slice(0, 20)}: the page is ${width} px wide`);
  }
  // What the lab refuses, the page refuses, for the same reason.
  for (const pattern of ['a(?=b)', 'a++', '\\p{L}', 'a|', '(?i)dwarf', 'a\\1', '(?<n>a)', '\\A', 'a{1001}']) {
    await page.fill('#query', `/${pattern}/`);
    await page.click('#find');
    assert.equal(await status(page), `That regular expression does not work: ${labRefusal(pattern)}.`, pattern);
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('what no character can be is answered at once, in the person\'s words', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`);
  const madeOf = 'stories are made of letters, digits, spaces and \',-./ only.';
  const cases = [
    // the field, the choices, what is said
    // the character no story has, named; one that cannot be seen by its code
    ['~', {}, `No story can say “~”: ${madeOf}`],
    ['é', {}, `No story can say “é”: ${madeOf}`],
    ['dwarf 🐉', {}, `No story can say “🐉”: ${madeOf}`],
    ['/[~|]/', {}, `No story can say “~”: ${madeOf}`],
    ['elf\0', {}, `No story can say the character U+0000: ${madeOf}`],
    ['/elf\x7f/', {}, `No story can say the character U+007F: ${madeOf}`],
    ['', { 'age-min': '200', 'age-max': '100' }, 'No character can be 200 years old or older and 100 years old or younger.'],
    ['', { 'age-min': '10', 'age-max': '1' }, 'No character can be 10 years old or older and 1 year old or younger.'],
    ['', { 'gold-max': '1' }, 'No character can be worth 1 gold piece or less: gold is from 25 to 33900.'],
    ['dwarf', { 'gold-min': '40000' }, 'No character can be worth 40000 gold pieces or more: gold is from 25 to 33900.'],
    [' \t ', { 'gold-max': '24' }, 'No character can be worth 24 gold pieces or less: gold is from 25 to 33900.'],
  ];
  for (const [query, choice, said] of cases) {
    await page.click('#choices-clear');
    for (const [key, value] of Object.entries(choice)) await page.fill(`#choice-${key}`, value);
    await page.fill('#query', query);
    await page.click('#find');
    assert.equal(await status(page), said, query);
    // Said without a search: no progress, Find ready again.
    assert.equal(await page.locator('#find-progress').isHidden(), true, query);
    assert.equal(await page.locator('#find').isDisabled(), false, query);
  }
  // A number that is not a whole one is the form's to refuse.
  await page.click('#choices-clear');
  await page.fill('#choice-age-min', '-3');
  await page.click('#find');
  assert.equal(await status(page), 'Age from: a whole number from 3 to 32767.');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'choice-age-min');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the page and the lab agree on what a query finds', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=0`);
  const cases = [
    // query, the lab's patterns, from, within
    ['gnome', ['gnome'], 0, 200000],
    ['dwarf female married', ['dwarf', 'female', 'married'], 1001, 200000],
    ['"a female dwarf" knight', ['a female dwarf', 'knight'], 0, 200000],
    ['5\'6\'\' weigh 125', ['5\'6\'\'', 'weigh', '125'], 0, 200000],
    ['lbs. filthy', ['lbs\\.', 'filthy'], 0, 200000],
    ['Zemerasi', ['Zemerasi'], 0, 200000],
    ['/DWARF/i', ['DWARF'], 0, 200000],
    ['/^You are married, and are blessed with two sons/', ['^You are married, and are blessed with two sons'], 0, 200000],
    ['/gold pieces\\.$/', ['gold pieces\\.$'], 7, 200000],
    ['/[0-9]{5} gold/', ['[0-9]{5} gold'], 0, 200000],
    ['/\\bimp\\b/', ['\\bimp\\b'], 0, 200000],
    ['/alignment\\..\\nEarlier/', ['alignment\\..\\nEarlier'], 0, 20000],  // . is not CR: none
    ['/alignment\\.\\r\\nEarlier/', ['alignment\\.\\r\\nEarlier'], 0, 20000],
  ];
  for (const [query, patterns, first, within] of cases) {
    const found = await page.evaluate(([q, f, n]) => new Promise((resolve) => window.backstoryPage.find(q, f, n, resolve)),
      [query, first, within]);
    assert.equal(found, nativeFind(patterns, first, { within }), query);
    // Only the one that asks for a CR of a dot finds nothing.
    assert.equal(found === null, query.includes('\\..'), `${query}: ${found}`);
  }
  assert.equal(nativeFind(['Zemerasi'], 0), 77);
  // The flag i changes nothing: case is ignored, and a dwarf is found.
  const dwarf = await page.evaluate(() => new Promise((resolve) => window.backstoryPage.find('/DWARF/i', 0, 200000, resolve)));
  assert.match(nativeStory(dwarf), /dwarf/);
  assert.match(nativeStory(77), /Zemerasi/);
  assert.equal(nativeFind(['alignment\\..\\nEarlier'], 0, { within: 20000 }), null);
  assert.deepEqual(errors, []);
  await context.close();
});

test('a pattern that would make a backtracking engine crawl shows progress and ends', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=5`);
  const query = '/(\\w+\\s?)+$/';
  await page.fill('#query', query);
  await page.click('#find');
  await page.waitForFunction(() => /seeds · [1-9]/.test(document.getElementById('find-progress-text').textContent), null, briefly);
  await page.keyboard.press('Escape');
  const found = await page.evaluate((q) => new Promise((resolve) => window.backstoryPage.find(q, 0, 50000, resolve)), query);
  assert.equal(found, nativeFind(['(\\w+\\s?)+$'], 0, { within: 50000 }));
  assert.equal(await status(page), 'No story of these 50,000 seeds says that.');
  assert.deepEqual(errors, []);
  await context.close();
  // A story that says it, shown: the marks are JavaScript's, which would
  // backtrack for ever here, so there are none, and the page lives.
  const link = await openPage(browser, `${url}#seed=132&q=${encodeURIComponent('/(\\w+\\s?)+lbs\\./')}`);
  assert.equal(nativeFind(['(\\w+\\s?)+lbs\\.'], 132), 132);
  assert.equal(await link.page.locator('#paragraphs mark').count(), 0);
  assert.deepEqual(link.errors, []);
  await link.context.close();
});

test('a match found after the person went on to another character is offered, not forced', async () => {
  const { context, page } = await openPage(browser, `${url}#seed=1000`);
  // Gone on to another address, which holds no search, as Back does.
  const [found, rolled] = await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('dwarf female married', 1001, 100000, (seed) => resolve([seed, window.backstoryPage.seed()]));
    history.pushState(null, '', '#seed=77');
    window.dispatchEvent(new HashChangeEvent('hashchange'));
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
  // Shown with the search that found it, and said so.
  assert.equal(new URL(page.url()).hash, `#seed=${expected}&q=${encodeURIComponent('dwarf female married')}`);
  assert.match(await status(page), new RegExp(`^Found seed ${expected} after`));
  assert.ok(await page.locator('#paragraphs mark').count() > 0);
  // Typing meanwhile is going on too: what is typed and where stay as they are.
  await page.evaluate(() => window.backstoryPage.show(1000));
  await page.focus('#seed');
  const typed = await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('dwarf female married', 1001, 100000, () => resolve(document.activeElement.id));
    const field = document.getElementById('seed');
    field.value = '1320';
    field.dispatchEvent(new Event('input', { bubbles: true }));
  }));
  assert.equal(typed, 'seed');
  assert.equal(await shownSeed(page), 1000);
  assert.equal(await page.inputValue('#seed'), '1320');
  assert.match(await status(page), new RegExp(`^Seed ${expected} says that, .*; you were typing meanwhile`));
  // So is letting the choices go: the match comes with the choices it was found with.
  await page.evaluate(() => window.backstoryPage.show(1000));
  await page.selectOption('#choice-race', 'dwarf');
  const cleared = await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('female married', 1001, 100000, resolve);
    document.getElementById('choices-clear').click();
  }));
  assert.equal(cleared, nativeFind(['female', 'married'], 1001, { where: ['race=dwarf'] }));
  assert.match(await status(page), /; you were typing meanwhile/);
  await page.click('#find-show');
  await waitForSeed(page, cleared);
  assert.equal(new URL(page.url()).hash, `#seed=${cleared}&race=dwarf&q=${encodeURIComponent('female married')}`);
  // Any character with nothing chosen changes nothing: the match is shown.
  await page.click('#choices-clear');
  await page.evaluate(() => window.backstoryPage.show(1000));
  const unchanged = await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('female married', 1001, 100000, (seed) => resolve([seed, window.backstoryPage.seed()]));
    document.getElementById('choices-clear').click();
  }));
  assert.equal(unchanged[1], unchanged[0]);
  // An Enter that ends an input method's composition starts no search.
  await page.fill('#query', '"no story says zzz"');
  await page.press('#query', 'Enter');
  await page.waitForFunction(() => !document.getElementById('stop').disabled, null, briefly);
  await page.evaluate(() => {
    document.getElementById('query').value = 'married';
    document.getElementById('query').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', isComposing: true, bubbles: true }));
  });
  assert.match(new URL(page.url()).hash, /&q=%22no%20story%20says%20zzz%22$/);
  assert.equal(await page.locator('#stop').isDisabled(), false);
  await page.keyboard.press('Escape');
  // Offered again, then another search: the old offer goes.
  await page.evaluate(() => new Promise((resolve) => {
    window.backstoryPage.find('dwarf female married', 1001, 100000, resolve);
    document.getElementById('roll').click();
  }));
  assert.equal(await page.locator('#find-offer').isVisible(), true);
  await page.fill('#query', '/elf(/');
  await page.click('#find');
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
  // A worker's script is the glue and the search, not the module's 200 kB
  // again, as base64; the module is asked for once, and never as base64.
  const scripts = await page.evaluate(() => window.workerScripts);
  assert.ok(scripts.length >= 1 && scripts.every((size) => size < 50000), `workers' scripts: ${scripts} bytes`);
  assert.deepEqual(requests.filter((r) => /wasm/.test(r)), []);
  assert.deepEqual(await page.evaluate(() => performance.getEntriesByType('resource').map((r) => r.name).filter((n) => /wasm/.test(n))),
    [`${url}backstory.wasm`]);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the core starts however the browser can compile it, and says so when it cannot', async () => {
  const ways = [
    ['no Uint8Array.fromBase64', () => { delete Uint8Array.fromBase64; }],
    ['no compiling on the page\'s thread', () => {
      WebAssembly.Module = function Module() { throw new RangeError('WebAssembly.Compile is disallowed on the main thread'); };
      WebAssembly.Instance = function Instance() { throw new RangeError('WebAssembly.Instance is disallowed on the main thread'); };
    }],
  ];
  for (const [what, init] of ways) {
    const { context, page, errors } = await openPage(browser, `${url}#seed=132`, { init });
    assert.equal(await shownText(page), nativeStory(132), what);
    const found = await page.evaluate(() => new Promise((resolve) => window.backstoryPage.find('gnome', 0, 100000, resolve)));
    assert.equal(found, nativeFind(['gnome'], 0), what);
    assert.deepEqual(errors, [], what);
    await context.close();
  }
  // A browser without WebAssembly's SIMD refuses the module.
  const context = await browser.newContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.addInitScript(() => {
    const refuse = () => { throw new WebAssembly.CompileError('invalid opcode 0xfd'); };
    WebAssembly.Module = refuse;
    WebAssembly.compile = async () => refuse();
    WebAssembly.compileStreaming = async () => refuse();
  });
  await page.goto(`${url}#seed=132`);
  await page.waitForFunction(() => !document.getElementById('notice').hidden, null, briefly);
  assert.match(await page.locator('#notice').textContent(),
    /^This browser cannot run the program that tells the stories .*SIMD\. Chrome .* later have it; in a terminal, backstory-lab/);
  // Nothing is offered that could do nothing.
  for (const id of ['skip', 'roll', 'seed', 'story', 'keep', 'copy-text', 'query', 'find', 'clear-recent']) {
    assert.equal(await page.locator(`#${id}`).isVisible(), false, id);
  }
  assert.deepEqual(errors, []);
  await context.close();
});
