// A search worker: tells the stories of the chunks of seeds it is handed and
// reports, for each chunk, the first seed whose story matches. It runs with
// the module's code before it (createBackstory) and the shared matcher.
'use strict';

let core = null;
let matches = null;
const decoder = new TextDecoder('utf-8');

function storyOf(seed) {
  const start = core._backstory_tell(seed);
  const banner = core._backstory_banner_length();
  return decoder.decode(core.HEAPU8.subarray(start + banner, start + core._backstory_length()));
}

// Words are looked for inside the core, a whole chunk in one call; a
// regular expression needs each story as a string.
function findInChunk(first, count) {
  if (matches === null) {
    const at = core._backstory_find_words(first, count);
    return at < 0 ? null : (first + at) >>> 0;
  }
  for (let i = 0; i < count; i++) {
    const seed = (first + i) >>> 0;
    if (matches(storyOf(seed))) return seed;
  }
  return null;
}

function setWords(words) {
  const bytes = new TextEncoder().encode(words.map((w) => `${w}\0`).join('') + '\0');
  core.HEAPU8.set(bytes.subarray(0, 4096), core._backstory_terms());
}

self.onmessage = async (event) => {
  const message = event.data;
  if (message.type === 'start') {
    if (core === null) core = await createBackstory();
    if (message.query.words) {
      matches = null;
      setWords(message.query.words);
    } else {
      matches = makeMatcher(message.query);
    }
    self.postMessage({ type: 'ready' });
  } else if (message.type === 'chunk') {
    self.postMessage({ type: 'done', id: message.id, found: findInChunk(message.first, message.count) });
  }
};
