// Served, the page can be installed and works offline: a manifest with its
// icons, a service worker that keeps the site. The site is written the
// same whatever the build machine's locale.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, appendFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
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
    appendFileSync(path.join(work, 'web/query.js'), "const scriptEnd = '</script>';\n");
    assemble(path.join(work, 'web'), path.join(work, 'out'));
    const html = readFileSync(path.join(work, 'out/index.html'), 'utf8');
    assert.equal(html.split('<script').length, html.split('</script>').length);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
