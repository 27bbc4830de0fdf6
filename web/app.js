// The page: shows the story of a seed, keeps the seed in the address, copies
// and downloads the story, and finds one by its words in Web Workers.
'use strict';

const SEEDS = 4294967296;  // 2^32: the seeds are the 32-bit tick counts
const CHUNK = 20000;       // seeds a worker looks at before it reports

const page = {
  core: null,
  seed: null,
  text: '',     // the program's exact bytes for the seed shown
  search: null,
};
const $ = (id) => document.getElementById(id);
const decoder = new TextDecoder('utf-8');

// The program's tick count: the wall clock in milliseconds, 32 bits, so that
// every visitor gets a story of their own.
function freshSeed() {
  return Date.now() % SEEDS;
}

// A seed as the address or the field gives it: decimal digits, 0 to 2^32-1.
function parseSeed(text) {
  if (!/^[0-9]{1,10}$/.test(text)) return null;
  const seed = Number(text);
  return seed < SEEDS ? seed : null;
}

function tell(seed) {
  const start = page.core._backstory_tell(seed);
  return decoder.decode(page.core.HEAPU8.subarray(start, start + page.core._backstory_length()));
}

// The story without the banner, as paragraphs of sentences.
function paragraphsOf(text) {
  const story = text.slice(page.core._backstory_banner_length());
  return story.split('\r\n\r\n').filter((p) => p.length > 0).map((p) => p.split('\r\n'));
}

function nameOf(text) {
  const found = /You were born to be ([A-Za-z]+ [A-Za-z]+),/.exec(text);
  return found ? found[1] : 'A new character';
}

function asPlainText(text) {
  return paragraphsOf(text).map((lines) => lines.join('\n')).join('\n\n') + '\n';
}

function asMarkdown(text, seed) {
  return `## ${nameOf(text)} (seed ${seed})\n\n` + asPlainText(text) + '\n';
}

function showNotice(message) {
  const notice = $('notice');
  notice.textContent = message;
  notice.hidden = !message;
}

function show(seed) {
  page.seed = seed;
  page.text = tell(seed);
  $('name').textContent = nameOf(page.text);
  $('seed-shown').textContent = String(seed);
  const paragraphs = $('paragraphs');
  paragraphs.replaceChildren(...paragraphsOf(page.text).map((lines) => {
    const p = document.createElement('p');
    p.textContent = lines.join(' ');
    return p;
  }));
  $('seed').value = String(seed);
  const download = $('download');
  if (download.dataset.url) URL.revokeObjectURL(download.dataset.url);
  download.dataset.url = URL.createObjectURL(new Blob([page.text], { type: 'text/plain' }));
  download.href = download.dataset.url;
  download.download = `backstory-${seed}.txt`;
  $('copied').textContent = '';
  document.title = `${nameOf(page.text)}: backstory`;
  if (!performance.getEntriesByName('first-story').length) performance.mark('first-story');
}

// The address holds the seed; going to a seed is a new step in the history.
function go(seed) {
  showNotice('');
  if (location.hash === `#seed=${seed}`) {
    show(seed);
  } else {
    location.hash = `seed=${seed}`;  // hashchange shows it
  }
}

function fromAddress(initial) {
  const match = /^#seed=(.*)$/.exec(location.hash);
  if (!match) {
    if (!initial && location.hash) return;  // some other anchor: nothing to do
    const seed = freshSeed();
    history.replaceState(null, '', `#seed=${seed}`);
    show(seed);
    return;
  }
  const seed = parseSeed(decodeURIComponent(match[1]));
  if (seed === null) {
    const fresh = freshSeed();
    history.replaceState(null, '', `#seed=${fresh}`);
    show(fresh);
    showNotice(`"${decodeURIComponent(match[1])}" is not a seed (a whole number from 0 to 4294967295), so here is a new character instead.`);
    return;
  }
  showNotice('');
  show(seed);
}

async function copy(text, what) {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Where the clipboard is not offered (a file:// page), the old way.
    const area = document.createElement('textarea');
    area.value = text;
    area.setAttribute('readonly', '');
    area.style.position = 'fixed';
    area.style.opacity = '0';
    document.body.append(area);
    area.select();
    document.execCommand('copy');
    area.remove();
  }
  $('copied').textContent = `Copied as ${what}.`;
}

// ---- Find: chunks of seeds in order, handed to one worker per core; the
// first match in seed order wins, whatever worker finds it first.

function workerSource() {
  return [$('backstory-module'), $('backstory-query'), $('backstory-worker')].map((s) => s.textContent).join('\n;\n');
}

function stopSearch(message) {
  const search = page.search;
  if (!search) return;
  for (const worker of search.workers) worker.terminate();
  page.search = null;
  $('stop').disabled = true;
  $('find').disabled = false;
  if (message !== undefined) $('find-status').textContent = message;
}

function reportProgress() {
  const search = page.search;
  if (!search) return;
  const seconds = (performance.now() - search.started) / 1000;
  const rate = seconds > 0 ? Math.round(search.looked / seconds) : 0;
  $('find-status').textContent =
    `Looked at ${search.looked.toLocaleString('en')} seeds (${rate.toLocaleString('en')} a second)…`;
}

// Hands the worker the next chunk, or nothing when the seed space is done.
function nextChunk(search, worker) {
  if (search.handedOut >= search.chunks) return;
  const id = search.handedOut++;
  const first = (search.first + id * CHUNK) % SEEDS;
  const count = Math.min(CHUNK, search.total - id * CHUNK);
  worker.postMessage({ type: 'chunk', id, first, count });
}

function onChunkDone(search, worker, message) {
  if (page.search !== search) return;
  search.results.set(message.id, message.found);
  const count = Math.min(CHUNK, search.total - message.id * CHUNK);
  search.looked += count;
  // The frontier: every chunk before it is done and held no match.
  while (search.results.has(search.frontier)) {
    const found = search.results.get(search.frontier);
    search.results.delete(search.frontier);
    search.frontier++;
    if (found !== null) {
      const seconds = ((performance.now() - search.started) / 1000).toFixed(1);
      stopSearch(`Found seed ${found} after ${search.looked.toLocaleString('en')} seeds (${seconds} s).`);
      go(found);
      if (search.onFound) search.onFound(found);
      return;
    }
  }
  if (search.frontier >= search.chunks) {
    stopSearch(search.total === SEEDS ? 'No story in the whole seed space says that.'
                                      : `No story of these ${search.total.toLocaleString('en')} seeds says that.`);
    if (search.onFound) search.onFound(null);
    return;
  }
  nextChunk(search, worker);
  reportProgress();
}

// Searches `total` seeds upward from `first` (the whole space by default).
function find(text, first, total = SEEDS, onFound = null) {
  stopSearch();
  const query = parseQuery(text);
  if (query.error) {
    $('find-status').textContent = query.error;
    return false;
  }
  const threads = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 32));
  const source = URL.createObjectURL(new Blob([workerSource()], { type: 'text/javascript' }));
  const search = {
    first, total, onFound,
    chunks: Math.ceil(total / CHUNK),
    handedOut: 0, frontier: 0, looked: 0,
    results: new Map(),
    workers: [],
    started: performance.now(),
  };
  page.search = search;
  for (let i = 0; i < threads; i++) {
    const worker = new Worker(source);
    worker.onmessage = (event) => {
      if (event.data.type === 'ready') {
        nextChunk(search, worker);
        nextChunk(search, worker);  // one in hand while the other runs
      } else if (event.data.type === 'done') {
        onChunkDone(search, worker, event.data);
      }
    };
    worker.onerror = (event) => {
      event.preventDefault();
      stopSearch(`The search stopped: ${event.message}`);
    };
    worker.postMessage({ type: 'start', query });
    search.workers.push(worker);
  }
  URL.revokeObjectURL(source);
  $('stop').disabled = false;
  $('find').disabled = true;
  $('find-status').textContent = `Looking on ${threads} ${threads === 1 ? 'thread' : 'threads'}…`;
  return true;
}

async function start() {
  page.core = await createBackstory();
  window.addEventListener('hashchange', () => fromAddress(false));
  fromAddress(true);
  $('roll').addEventListener('click', () => go(freshSeed()));
  $('replay').addEventListener('submit', (event) => {
    event.preventDefault();
    const seed = parseSeed($('seed').value.trim());
    if (seed === null) {
      showNotice('A seed is a whole number from 0 to 4294967295.');
      $('seed').focus();
      return;
    }
    go(seed);
  });
  $('copy-text').addEventListener('click', () => copy(asPlainText(page.text), 'text'));
  $('copy-markdown').addEventListener('click', () => copy(asMarkdown(page.text, page.seed), 'Markdown'));
  $('find-form').addEventListener('submit', (event) => {
    event.preventDefault();
    find($('query').value, (page.seed + 1) % SEEDS);
  });
  $('stop').addEventListener('click', () => stopSearch(`Stopped after ${page.search.looked.toLocaleString('en')} seeds.`));
  // For the tests and the benchmark: the same page, driven from outside.
  window.backstoryPage = { find, show: go, text: () => page.text, seed: () => page.seed, asPlainText, asMarkdown };
  document.documentElement.dataset.ready = 'true';
}

start();
