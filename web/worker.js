// A search worker: tells the stories of the chunks of seeds it is handed and
// reports, for each chunk, the first seed whose story matches. It runs with
// the module's code before it (createBackstory) and the shared matcher.
'use strict';

let core = null;
let matches = null;
const decoder = new TextDecoder('ascii');

function storyOf(seed) {
  const start = core._backstory_tell(seed);
  const banner = core._backstory_banner_length();
  return decoder.decode(core.HEAPU8.subarray(start + banner, start + core._backstory_length()));
}

self.onmessage = async (event) => {
  const message = event.data;
  if (message.type === 'start') {
    if (core === null) core = await createBackstory();
    matches = makeMatcher(message.query);
    self.postMessage({ type: 'ready' });
  } else if (message.type === 'chunk') {
    let found = null;
    for (let i = 0; i < message.count; i++) {
      const seed = (message.first + i) >>> 0;
      if (matches(storyOf(seed))) {
        found = seed;
        break;
      }
    }
    self.postMessage({ type: 'done', id: message.id, found });
  }
};
