// backstory: the background stories of fantasy role-playing-game
// characters, told by the program's own core compiled to WebAssembly. Every
// story is the one that `backstory` prints when its tick count is the seed,
// byte for byte.
//
// The core is compiled on first use, or by `await ready()`; importing the
// package does nothing else. The calls that tell or describe one seed are
// synchronous; `find` searches in workers (Node's worker_threads, a
// browser's Workers) and never holds the caller's thread.
import createCore from './core.mjs';
import { bind, SEEDS, shown } from './backstory.mjs';

export { version } from './version.mjs';
export { SEEDS };

let instance = null;
function load() {
  if (instance === null) instance = createCore();
  return instance;
}
// The core, made when one of its parts is first asked for.
const lazy = new Proxy({}, { get: (_, key) => load()[key] });
const core = bind(lazy, { library: true });

// Resolves once the core is compiled and every call is ready; rejects if it
// cannot be (a runtime without WebAssembly SIMD, say).
export function ready() {
  return new Promise((resolve) => {
    load();
    resolve();
  });
}

export const {
  // tell(seed): the story, exactly the program's bytes (CR LF line ends).
  tell,
  // character(seed): the character's facts, as backstory-lab --format jsonl.
  character,
  // card(seed): the character at a glance, [label, text] pairs.
  card,
  // facts(): the facts a condition can name, with their values.
  facts,
  // markdown(seed): as backstory-lab --format markdown.
  markdown,
  // new Search({ where, words }): one search, run over many ranges.
  Search,
} = core;

// The most seeds findSync looks at: about a second of the caller's thread.
export const FIND_SYNC_MOST = 1 << 20;

// findSync({ where, words, from, within }): find on the caller's thread,
// for at most FIND_SYNC_MOST seeds.
export function findSync(options) {
  const { within } = core.findOptions(options, 'findSync');
  if (options?.within === undefined || within > FIND_SYNC_MOST) {
    throw new RangeError(
      `findSync looks at ${FIND_SYNC_MOST} seeds at the most (within); find looks at more without holding the thread, not ${
        shown(options?.within)}`,
    );
  }
  return core.find(options);
}

// Seeds a worker looks at in one go: a tenth of a second or so, between
// two progress reports.
const CHUNK = 1 << 16;
// Named by variables, so that bundlers for browsers leave Node's worker out.
const NODE_WORKERS = 'node:worker_threads';
const NODE_WORKER = './worker-node.mjs';
const isNode = typeof process === 'object' && typeof process.versions?.node === 'string';

// A search worker, the same to the caller in Node and in a browser.
async function spawn() {
  if (isNode) {
    const { Worker } = await import(/* webpackIgnore: true */ /* @vite-ignore */ NODE_WORKERS);
    const worker = new Worker(new URL(NODE_WORKER, import.meta.url));
    return {
      listen(message, failed) {
        worker.on('message', message);
        worker.on('error', failed);
        // A worker that ends without an error (process.exit in it, say) ends
        // the search too; one this side ends is ended once it has settled.
        worker.on('exit', (code) => failed(new Error(`the search worker ended with code ${code}`)));
      },
      post: (message) => worker.postMessage(message),
      stop: () => worker.terminate(),
    };
  }
  const worker = new Worker(new URL('./worker.mjs', import.meta.url), { type: 'module' });
  return {
    listen(message, failed) {
      worker.addEventListener('message', (event) => message(event.data));
      worker.addEventListener('error', (event) => failed(new Error(`the search worker failed: ${event.message}`)));
    },
    post: (message) => worker.postMessage(message),
    stop: () => worker.terminate(),
  };
}

// find({ where, words, from, within, threads, signal, onProgress }): the
// first seed found, or null, as a promise. The seeds are looked at in
// workers, `threads` of them (1 by default), in ranges handed out in seed
// order, so the answer is the first whatever the number; `onProgress({
// looked, within })` hears after each range; an aborted `signal` stops the
// workers at once and rejects with its reason.
export async function find(options) {
  const { where, words, from, within, threads = 1, signal, onProgress } = core.findOptions(options, 'find', [
    'threads',
    'signal',
    'onProgress',
  ]);
  if (!Number.isInteger(threads) || threads < 1 || threads > 256) {
    throw new RangeError(`threads is a whole number from 1 to 256, not ${shown(threads)}`);
  }
  if (signal !== undefined && !(typeof signal === 'object' && signal !== null && typeof signal.aborted === 'boolean')) {
    throw new TypeError(`signal is an AbortSignal, not ${shown(signal)}`);
  }
  if (onProgress !== undefined && typeof onProgress !== 'function') {
    throw new TypeError(`onProgress is a function, not ${shown(onProgress)}`);
  }
  signal?.throwIfAborted();
  // Refused conditions and words throw here, and a search that can find
  // nothing is answered at once.
  {
    const search = new Search({ where, words });
    try {
      if (search.whyNone() !== null) return null;
    } finally {
      search.free();
    }
  }
  if (within === 0) return null;
  const chunks = Math.ceil(within / CHUNK);
  const workers = [];
  let finish;
  let settled = false;
  const done = new Promise((resolve, reject) => {
    finish = (error, found) => {
      if (settled) return;
      settled = true;
      for (const worker of workers) worker.stop();
      signal?.removeEventListener('abort', aborted);
      if (error) reject(error);
      else resolve(found);
    };
  });
  const aborted = () => finish(signal.reason);
  signal?.addEventListener('abort', aborted, { once: true });

  let next = 0; // the next range to hand out
  let first = chunks; // the first range a seed was found in
  let seed = null;
  let finished = 0; // ranges answered below `first`
  let looked = 0;
  const answered = new Set();
  const give = (worker) => {
    if (next >= first) return;
    const id = next++;
    const count = Math.min(CHUNK, within - id * CHUNK);
    worker.post({ type: 'run', id, first: (from + id * CHUNK) % SEEDS, count });
  };
  const heard = (worker) => (message) => {
    if (settled) return;
    if (message.type === 'made') {
      if (message.error !== null) finish(new Error(message.error));
      else give(worker);
      return;
    }
    answered.add(message.id);
    looked += message.looked;
    if (message.found !== null && message.id < first) {
      first = message.id;
      seed = message.found;
    }
    finished = 0;
    for (const id of answered) if (id < first) finished++;
    if (onProgress) {
      try {
        onProgress({ looked, within });
      } catch (error) {
        finish(error);
        return;
      }
    }
    if (finished === first) finish(null, seed);
    else give(worker);
  };
  try {
    for (let i = 0; i < Math.min(threads, chunks); i++) {
      const worker = await spawn();
      workers.push(worker);
      if (settled) {
        worker.stop();
        break;
      }
      worker.listen(heard(worker), (error) => finish(error));
      worker.post({ type: 'search', where, words });
    }
  } catch (error) {
    finish(error);
  }
  return done;
}
