// Served, the page can be installed and works offline: a manifest with its
// icons, a service worker that keeps the site. The site is written the
// same whatever the build machine's locale.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, appendFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { briefly, nativeStory, openPage, root, servedSite, shownText, site } from './support.mjs';

let browser;
let url;
servedSite((opened) => ({ browser, url } = opened));

test('served, it is installable and tells the same story with the network cut', async () => {
  const { context, page, errors } = await openPage(browser, `${url}#seed=132`);
  const manifest = await page.evaluate(async () => (await fetch(document.querySelector('link[rel="manifest"]').href)).json());
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  const sizes = manifest.icons.map((icon) => icon.sizes);
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), String(sizes));
  for (const icon of manifest.icons) {
    const type = await page.evaluate(async (src) => {
      const answer = await fetch(src);
      return answer.ok ? answer.headers.get('content-type') : String(answer.status);
    }, icon.src);
    assert.equal(type, icon.type, icon.src);
  }
  // The worker takes charge of the page once it is installed.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, briefly);
  await context.setOffline(true);
  await page.reload();
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.equal(await shownText(page), nativeStory(132));
  const found = await page.evaluate(() => new Promise((resolve) => window.backstoryPage.find('gnome', 0, 20000, resolve)));
  assert.equal(typeof found, 'number');
  // Another address of the site, never visited: the page all the same.
  await page.goto(`${url}?from=home#seed=39`);
  await page.waitForSelector('html[data-ready="true"]', briefly);
  assert.equal(await shownText(page), nativeStory(39));
  assert.deepEqual(errors, []);
  await context.close();
});

const assemble = (web, out, env = process.env) => execFileSync('python3',
  [path.join(root, 'web/assemble.py'), web, path.join(site, '../backstory.js'), out], { env, stdio: ['ignore', 'pipe', 'pipe'] });

test('the site is written the same under an ASCII locale; a script may say </script>', () => {
  const work = mkdtempSync(path.join(os.tmpdir(), 'backstory-site-'));
  try {
    assemble(path.join(root, 'web'), path.join(work, 'ascii'),
      { PATH: process.env.PATH, LC_ALL: 'C', LANG: 'C', PYTHONUTF8: '0', PYTHONCOERCECLOCALE: '0' });
    for (const name of ['index.html', 'sw.js', 'manifest.webmanifest', 'icon-512.png']) {
      assert.ok(readFileSync(path.join(work, 'ascii', name)).equals(readFileSync(path.join(site, name))), name);
    }
    // Inside an inline script, "</script" would end it early.
    cpSync(path.join(root, 'web'), path.join(work, 'web'), { recursive: true });
    cpSync(path.join(root, 'js'), path.join(work, 'js'), { recursive: true });  // the page's modules import the core's calls
    appendFileSync(path.join(work, 'web/main.mjs'), "document.title = '</script>';\n");
    assemble(path.join(work, 'web'), path.join(work, 'out'));
    const html = readFileSync(path.join(work, 'out/index.html'), 'utf8');
    assert.equal(html.split('<script').length, html.split('</script>').length);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

// A server as plain as python3 -m http.server (make serve): a date the files
// were last changed, three days ago, and no word on caching, which lets the
// browser keep them. A new build must still reach the visitor.
test('a new build served with no word on caching keeps the new build\'s files', async () => {
  const work = mkdtempSync(path.join(os.tmpdir(), 'backstory-update-'));
  cpSync(site, work, { recursive: true });
  const changed = new Date(Date.now() - 3 * 24 * 3600 * 1000).toUTCString();
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.svg': 'image/svg+xml', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
  const server = createServer((request, response) => {
    let name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    try {
      const body = readFileSync(path.join(work, name));
      response.writeHead(200, { 'content-type': types[path.extname(name)] || 'application/octet-stream', 'last-modified': changed });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const home = `http://127.0.0.1:${server.address().port}/`;
  try {
    const { context, page, errors } = await openPage(browser, `${home}#seed=132`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, briefly);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]', briefly);
    // The next build: another page, another worker.
    const html = readFileSync(path.join(work, 'index.html'), 'utf8');
    writeFileSync(path.join(work, 'index.html'), html.replace('<h1>backstory</h1>', '<h1>backstory, the next build</h1>'));
    const worker = readFileSync(path.join(work, 'sw.js'), 'utf8');
    writeFileSync(path.join(work, 'sw.js'), worker.replace(/const CACHE = '[^']*';/, "const CACHE = 'backstory-next';"));
    await page.evaluate(async () => { await (await navigator.serviceWorker.getRegistration()).update(); });
    // What its worker keeps for the next visit, once kept, is the next build's page.
    // (Polled from here: a wait for a function that is async takes its promise for an answer.)
    const keptPages = () => page.evaluate(async () => {
      if (!(await caches.has('backstory-next'))) return null;
      const cache = await caches.open('backstory-next');
      const pages = await Promise.all(['./', 'index.html'].map((file) => cache.match(file)));
      if (pages.includes(undefined)) return null;
      return Promise.all(pages.map(async (answer) => (await answer.text()).includes('the next build')));
    });
    let kept = null;
    for (const until = Date.now() + briefly.timeout; kept === null && Date.now() < until;) {
      kept = await keptPages();
      if (kept === null) await new Promise((resolve) => setTimeout(resolve, 200));
    }
    assert.deepEqual(kept, [true, true]);
    assert.deepEqual(errors, []);
    await context.close();
  } finally {
    server.close();
    rmSync(work, { recursive: true, force: true });
  }
});
