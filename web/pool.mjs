// The search workers and the chunks they are handed: chunks of seeds in
// order, one worker per core; the first match in seed order wins, whatever
// worker finds it first. After a match the chunks handed out are looked at
// to their ends all the same: their matches say how rare the find is.
// The protocol is web/worker.mjs's.
import { SEEDS } from '../js/backstory.mjs';

// A chunk is sized from the worker's own rate to take about this long: short
// enough that the first answers come at once and a late match is not waited
// for, long enough that the messages cost nothing beside the telling.
const CHUNK_MS = 40;
const CHUNK_FIRST = 128;  // the first runs before the engine has optimised the core
const CHUNK_MOST = 1 << 18;

// `source` is the workers' script, `module` the compiled core.
export function makePool(source, module) {
  let members = [];
  let search = null;  // the search that runs
  let tally = null;   // a search that found, counting on to say how rare it is
  let searches = 0;
  let last = null;    // the last search started, for its first answer

  // Made before they are needed (when the find form is near) and kept from
  // one search to the next.
  function warm() {
    if (members.length > 0) return;
    const threads = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 32));
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    for (let i = 0; i < threads; i++) {
      const member = { worker: new Worker(url), rate: 0, inHand: 0 };
      member.worker.onmessage = (event) => onMessage(member, event.data);
      member.worker.onerror = (event) => {
        event.preventDefault();
        fail(event.message);
      };
      member.worker.postMessage({ type: 'init', module });
      members.push(member);
    }
    URL.revokeObjectURL(url);
  }

  function drop() {
    for (const member of members) member.worker.terminate();
    members = [];
  }

  function end() {
    const ended = search;
    search = null;
    for (const member of members) member.inHand = 0;
    return ended;
  }

  function fail(message) {
    const failed = search;
    end();
    drop();
    if (failed) failed.on.failed(message);
  }

  // Hands the worker the next chunk, or nothing when the seeds are all out.
  function nextChunk(member) {
    if (search.handedOut >= search.total) return;
    const size = member.rate > 0 ? Math.round(member.rate * CHUNK_MS) : CHUNK_FIRST;
    const count = Math.min(Math.max(CHUNK_FIRST, Math.min(size, CHUNK_MOST)), search.total - search.handedOut);
    const id = search.nextId++;
    search.chunks.set(id, { offset: search.handedOut, count, at: null, matches: 0, looked: 0, counted: false });
    member.worker.postMessage({ type: 'chunk', search: search.id, id, first: (search.first + search.handedOut) % SEEDS, count });
    search.handedOut += count;
    member.inHand++;
  }

  // What a chunk's answer says of how many match: none, when it holds no
  // match; when it does, its 'counted' says.
  function record(of, message) {
    const chunk = of.chunks.get(message.id);
    if (!chunk) return null;
    if (message.type === 'done') {
      chunk.at = message.at;
      if (message.at < 0) Object.assign(chunk, { matches: 0, looked: chunk.count, counted: true });
    } else {
      Object.assign(chunk, { matches: message.matches, looked: message.looked, counted: true });
    }
    return chunk;
  }

  // Once every chunk handed out is counted: the matches among all the seeds
  // looked at, and the ranges of seeds counted, [first, count] each (a chunk
  // that stopped counting leaves a gap).
  function count(of) {
    let matches = 0;
    let looked = of.clean;
    const spans = [[of.first, of.clean]];
    for (const chunk of [...of.chunks.values()].sort((a, b) => a.offset - b.offset)) {
      if (!chunk.counted) return;
      matches += chunk.matches;
      looked += chunk.looked;
      const last = spans[spans.length - 1];
      if ((last[0] + last[1]) % SEEDS === (of.first + chunk.offset) % SEEDS) last[1] += chunk.looked;
      else spans.push([(of.first + chunk.offset) % SEEDS, chunk.looked]);
    }
    tally = null;
    of.on.rarity({ matches, looked, spans });
  }

  function onChunkDone(member, message) {
    const chunk = record(search, message);
    member.inHand--;
    if (message.ms > 0) member.rate = chunk.count / message.ms;
    search.looked += chunk.count;
    if (search.firstAnswer === null) search.firstAnswer = performance.now() - search.started;
    // The frontier: every chunk before it is done and held no match, and is
    // forgotten (a search of every seed hands out some 300,000).
    while (search.frontier < search.nextId && search.chunks.get(search.frontier).at !== null) {
      const done = search.chunks.get(search.frontier);
      if (done.at >= 0) {
        const found = end();
        tally = found;
        found.on.found((found.first + done.offset + done.at) % SEEDS, done.offset + done.at + 1);
        count(found);
        return;
      }
      search.chunks.delete(search.frontier);
      search.frontier++;
      search.clean += done.count;
    }
    if (search.frontier >= search.nextId && search.handedOut >= search.total) {
      end().on.none();
      return;
    }
    while (member.inHand < 2 && search.handedOut < search.total) nextChunk(member);
    search.on.progress(search.looked);
  }

  function onMessage(member, message) {
    if (tally && message.search === tally.id && (message.type === 'done' || message.type === 'counted')) {
      record(tally, message);
      count(tally);
      return;
    }
    if (!search || message.search !== search.id) return;
    if (message.type === 'counted') record(search, message);
    else if (message.type === 'ready' && message.error) fail(message.error);
    else if (message.type === 'failed') fail(message.error);
    else if (message.type === 'done') onChunkDone(member, message);
  }

  return {
    warm,
    threads: () => members.length,
    running: () => search !== null,
    // The last search's first answer, in ms after it started.
    firstAnswer: () => (searches === 0 ? null : last.firstAnswer),
    // Looks at `total` seeds upward from `first` for `words` and `where`;
    // `on` is told { progress(looked), found(seed, looked), none(),
    // failed(message), rarity({ matches, looked, spans }) }.
    start(words, where, first, total, on) {
      end();
      tally = null;
      warm();
      searches++;
      search = {
        id: searches, first, total, on, chunks: new Map(), nextId: 0, handedOut: 0, frontier: 0, looked: 0, clean: 0,
        started: performance.now(), firstAnswer: null,
      };
      last = search;
      // The query and two chunks go out at once: a worker takes them in
      // order, and holds the second while it looks at the first.
      for (const member of members) {
        member.rate = 0;
        member.inHand = 0;
        member.worker.postMessage({ type: 'query', search: search.id, words, where });
        nextChunk(member);
        nextChunk(member);
      }
    },
    // Ends the search that runs; returns it.
    stop() {
      tally = null;
      return end();
    },
    // The workers stop at once rather than after the chunks they hold.
    drop,
    // A search that is no longer of the character shown counts no more.
    forget() {
      tally = null;
    },
  };
}
