// A search worker: the page's own script, run in a worker with the core's
// glue (createBackstory) before it, serves this protocol with the page
// (web/pool.mjs):
//   page:   { type: 'init', module }                  the compiled WebAssembly
//   page:   { type: 'query', search, words, where }   the field's text and the conditions
//   worker: { type: 'ready', search, error }
//   page:   { type: 'chunk', search, id, first, count }
//   worker: { type: 'done', search, id, at, ms }
//   worker: { type: 'counted', search, id, matches, looked }   after a done with a match
//   worker: { type: 'failed', search, error }         when anything went wrong
// where `at` is the distance from `first` of the first matching seed, or -1.
// After a match the worker counts the chunk's other matches, to say how rare
// the find is, and says so in 'counted': `matches` in its first `looked`
// seeds. Messages are taken in order, so a chunk is always of the last
// query; after a query the core refused, chunks are dropped unlooked at.
import { bind } from '../js/backstory.mjs';
import { countMatches, firstMatch, makeSearch } from './scan.mjs';

let api = null;
let current = null;  // { search, made }: the core's search of the last query

function handle(message) {
  if (message.type === 'query') {
    if (current) current.made.free();
    const made = makeSearch(api, message.words, message.where);
    current = made.error ? null : { search: message.search, made: made.search };
    self.postMessage({ type: 'ready', search: message.search, error: made.error || null });
  } else if (message.type === 'chunk') {
    if (current === null) return;
    const started = performance.now();
    const { search, id, first, count } = message;
    const at = firstMatch(current.made, first, count);
    self.postMessage({ type: 'done', search, id, at, ms: performance.now() - started });
    if (at < 0) return;
    const counted = countMatches(current.made, first, count, at);
    self.postMessage({ type: 'counted', search, id, matches: counted.matches, looked: counted.looked });
  }
}

// Messages wait in order until the core is up.
let queue = null;
export function serve() {
  self.onmessage = onMessage;
}

function onMessage(event) {
  const message = event.data;
  if (message.type === 'init') {
    queue = createBackstory({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(message.module, imports).then((instance) => receive(instance, message.module));
        return {};
      },
    }).then((made) => { api = bind(made); });
    return;
  }
  queue = queue.then(() => handle(message)).catch((error) => {
    self.postMessage({ type: 'failed', search: message.search, error: String(error && error.message || error) });
  });
}
