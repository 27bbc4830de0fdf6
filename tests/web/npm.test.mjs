// The npm package as its users get it: the tarball that `make js` packs,
// installed into a project of its own and tested there by name
// (tests/js/package.test.mjs, against the native lab), and imported by a
// page in a real headless Chromium.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { lab, launch, nativeStory, root, serve, site } from './support.mjs';

const npm = path.join(site, '../npm');
const { version } = JSON.parse(readFileSync(path.join(npm, 'package.json'), 'utf8'));
const tarball = path.join(npm, `backstory-${version}.tgz`);

test('the packed package holds its files, and installed by name it tells the lab\'s stories', () => {
  const packed = execFileSync('tar', ['-tzf', tarball], { encoding: 'utf8' }).trim().split('\n').sort();
  assert.deepEqual(packed, ['README.md', 'backstory.mjs', 'core.mjs', 'index.d.ts', 'index.mjs', 'package.json',
    'serve.mjs', 'version.mjs', 'worker-node.mjs', 'worker.mjs'].map((name) => `package/${name}`));
  const work = mkdtempSync(path.join(os.tmpdir(), 'backstory-npm-'));
  try {
    writeFileSync(path.join(work, 'package.json'), JSON.stringify({ name: 'uses-backstory', private: true, type: 'module' }));
    execFileSync('npm', ['install', '--offline', '--no-audit', '--no-fund', tarball], { cwd: work, stdio: 'pipe' });
    copyFileSync(path.join(root, 'tests/js/package.test.mjs'), path.join(work, 'package.test.mjs'));
    // A runner of its own, not a child reporting to this one.
    const env = { ...process.env, BACKSTORY_LAB: lab };
    delete env.NODE_TEST_CONTEXT;
    const run = spawnSync(process.execPath, ['--test', '--test-reporter=tap', 'package.test.mjs'], {
      cwd: work, encoding: 'utf8', env, timeout: 120000,
    });
    assert.equal(run.status, 0, run.stdout + run.stderr);
    assert.match(run.stdout, /^# pass [1-9]/m);
    assert.match(run.stdout, /^# fail 0$/m);
    // Its types, as a TypeScript program under --strict sees them.
    copyFileSync(path.join(root, 'tests/js/types.ts'), path.join(work, 'types.ts'));
    const tsc = spawnSync(process.execPath, [path.join(root, 'node_modules/typescript/bin/tsc'), '--noEmit', '--strict',
      '--module', 'nodenext', '--moduleResolution', 'nodenext', '--target', 'es2022', 'types.ts'], { cwd: work, encoding: 'utf8' });
    assert.equal(tsc.status, 0, tsc.stdout + tsc.stderr);
    // Nothing came with it.
    assert.deepEqual(readdirSync(path.join(work, 'node_modules')).filter((name) => !name.startsWith('.')), ['backstory']);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

test('a page imports the package\'s index.mjs and tells the lab\'s bytes', async () => {
  const page = `<!doctype html><meta charset="utf-8"><title>backstory</title>
<script type="module">
import { tell, find } from './index.mjs';
window.tell = tell;
window.find = find;
document.documentElement.dataset.ready = 'true';
</script>`;
  const { server, url } = await serve(npm, { '/check.html': page });
  const browser = await launch();
  try {
    const tab = await browser.newPage();
    const errors = [];
    tab.on('pageerror', (error) => errors.push(error.message));
    await tab.goto(`${url}check.html`);
    await tab.waitForSelector('html[data-ready="true"]', { timeout: 10000 });
    for (const seed of [0, 132, 4294967295]) {
      assert.equal(await tab.evaluate((s) => window.tell(s), seed), nativeStory(seed), `seed ${seed}`);
    }
    // find in the page's module workers, the same seed as the lab's.
    assert.equal(await tab.evaluate(() => window.find({ words: 'Zemerasi' })), 77);
    assert.equal(await tab.evaluate(() => window.find({ words: 'Zemerasi', from: 78, threads: 2 })),
      Number(/^seed (\d+)/.exec(execFileSync(lab, ['--match', 'Zemerasi', '--seed', '78', '--count', '1'],
        { encoding: 'latin1' }))[1]));
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
