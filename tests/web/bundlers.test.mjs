// The npm package bundled as its users bundle it: the packed tarball
// installed into a project of its own, built on their defaults by Vite 5, 6
// and 7, webpack 5 and esbuild (an ES module, an IIFE and for ES2020), and
// each bundle run in a real headless Chromium: the lab's story, and where
// the bundler takes the search worker in, a find in it.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { lab, launch, nativeStory, serve, site } from './support.mjs';

const npm = path.join(site, '../npm');
const { version } = JSON.parse(readFileSync(path.join(npm, 'package.json'), 'utf8'));
const tarball = path.join(npm, `backstory-${version}.tgz`);
const work = mkdtempSync(path.join(os.tmpdir(), 'backstory-bundlers-'));
const main = `import { tell, find } from 'backstory';
window.backstory = { tell, find };
document.documentElement.dataset.ready = 'true';
`;
const zemerasi = Number(/^seed (\d+)/.exec(execFileSync(lab, ['--match', 'Zemerasi', '--seed', '0', '--count', '1'],
  { encoding: 'latin1' }))[1]);

let browser;
before(async () => {
  writeFileSync(path.join(work, 'package.json'), JSON.stringify({ name: 'bundles-backstory', private: true, type: 'module' }));
  execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', tarball], { cwd: work, stdio: 'pipe' });
  writeFileSync(path.join(work, 'main.js'), main);
  writeFileSync(path.join(work, 'index.html'),
    '<!doctype html><meta charset="utf-8"><title>hero</title><script type="module" src="./main.js"></script>\n');
  browser = await launch();
});
after(async () => {
  await browser?.close();
  rmSync(work, { recursive: true, force: true });
});

// Opens `page` of `directory` and checks the bundle's story, and its find
// when the bundle can start the search worker.
async function runs(directory, page, { finds }) {
  const { server, url } = await serve(directory);
  try {
    const tab = await browser.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    await tab.goto(`${url}${page}`);
    await tab.waitForSelector('html[data-ready="true"]', { timeout: 10000 });
    for (const seed of [132, 4294967295]) {
      assert.equal(await tab.evaluate((s) => window.backstory.tell(s), seed), nativeStory(seed), `seed ${seed}`);
    }
    if (finds) assert.equal(await tab.evaluate(() => window.backstory.find({ words: 'Zemerasi', threads: 2 })), zemerasi);
    assert.deepEqual(errors, []);
    await tab.close();
  } finally {
    server.close();
  }
}

for (const vite of ['vite5', 'vite6', 'vite7']) {
  test(`${vite} builds it on its defaults, and the bundle tells and finds`, async () => {
    const { build } = await import(vite);
    const outDir = path.join(work, `dist-${vite}`);
    await build({ root: work, configFile: false, logLevel: 'silent', build: { outDir } });
    await runs(outDir, 'index.html', { finds: true });
  });
}

test('webpack 5 builds it, and the bundle tells and finds', async () => {
  const { default: webpack } = await import('webpack');
  const outDir = path.join(work, 'dist-webpack');
  const stats = await new Promise((resolve, reject) => {
    webpack({ mode: 'production', context: work, entry: './main.js', output: { path: outDir, filename: 'main.js' } },
      (error, result) => (error ? reject(error) : resolve(result)));
  });
  assert.equal(stats.hasErrors(), false, stats.toString({ all: false, errors: true }));
  writeFileSync(path.join(outDir, 'index.html'),
    '<!doctype html><meta charset="utf-8"><title>hero</title><script src="./main.js"></script>\n');
  await runs(outDir, 'index.html', { finds: true });
});

test('esbuild bundles it as an ES module, as an IIFE and for ES2020, and each tells', async () => {
  const esbuild = await import('esbuild');
  const builds = [
    ['esm', { format: 'esm' }, '<script type="module" src="./main.js"></script>'],
    ['iife', { format: 'iife' }, '<script src="./main.js"></script>'],
    ['es2020', { format: 'esm', target: 'es2020' }, '<script type="module" src="./main.js"></script>'],
  ];
  for (const [name, options, script] of builds) {
    const outDir = path.join(work, `dist-esbuild-${name}`);
    const result = await esbuild.build({
      absWorkingDir: work, entryPoints: ['main.js'], bundle: true, outfile: path.join(outDir, 'main.js'),
      logLevel: 'silent', ...options,
    });
    assert.deepEqual(result.errors, [], name);
    writeFileSync(path.join(outDir, 'index.html'), `<!doctype html><meta charset="utf-8"><title>hero</title>${script}\n`);
    // The worker is not bundled: served beside an ES module bundle, find works too.
    const finds = name === 'esm';
    if (finds) {
      for (const file of ['worker.mjs', 'serve.mjs', 'backstory.mjs', 'core.mjs']) {
        copyFileSync(path.join(work, 'node_modules/backstory', file), path.join(outDir, file));
      }
    }
    await runs(outDir, 'index.html', { finds });
  }
});
