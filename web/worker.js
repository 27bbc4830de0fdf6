// A search worker. It runs with the core's glue (createBackstory) and the
// shared query code before it, and speaks this protocol with the page:
//   page:   { type: 'init', module }           the compiled WebAssembly
//   page:   { type: 'query', search, query }   a parsed query, for search
//   worker: { type: 'ready', search, error }
//   page:   { type: 'chunk', search, id, first, count }
//   worker: { type: 'done', search, id, at, ms }
//   worker: { type: 'failed', search, error }  when anything went wrong
// where `at` is the distance from `first` of the first matching seed, or -1.
// Messages are taken in order, so a chunk is always of the last query; after
// a query that failed to compile, chunks are dropped unlooked at.
'use strict';

let api = null;
let current = null;  // { search, matcher }

function handle(message) {
  if (message.type === 'query') {
    const compiled = compileQuery(api, message.query);
    current = compiled.error ? null : { search: message.search, matcher: compiled };
    self.postMessage({ type: 'ready', search: message.search, error: compiled.error || null });
  } else if (message.type === 'chunk') {
    if (current === null) return;
    const started = performance.now();
    const at = current.matcher.find(message.first, message.count);
    self.postMessage({ type: 'done', search: message.search, id: message.id, at, ms: performance.now() - started });
  }
}

// Messages wait in order until the core is up.
let queue = null;
self.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'init') {
    queue = createBackstory({
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(message.module, imports).then((instance) => receive(instance, message.module));
        return {};
      },
    }).then((made) => { api = backstoryCore.bind(made); });
    return;
  }
  queue = queue.then(() => handle(message)).catch((error) => {
    self.postMessage({ type: 'failed', search: message.search, error: String(error && error.message || error) });
  });
};
