// A search as the person sees it: Find and Stop, the progress line, the
// status that speaks, the offer of a match found after they went on, and
// how rare the find is. The seeds are looked at by the pool (pool.mjs).
import { SEEDS } from '../js/backstory.mjs';
import { count, duration, lookedAt, number, percent, rarityText, sentence } from './say.mjs';

const $ = (id) => document.getElementById(id);
const PROGRESS_MS = 100;   // the visual progress line, at most this often
const ANNOUNCE_MS = 10000; // the polite live region, at most this often

// `pool` looks; `showings()` counts the characters shown; `show(seed, q,
// choice)` shows a match with the search that found it.
export function makeFinder(pool, showings, show) {
  let search = null;   // { first, total, q, choice, shownAt, typed, started, drawn, announced }
  let offer = null;    // { seed, q, choice, said }: a match offered
  let about = null;    // the seed that the status and the rarity line speak of
  let rarity = null;   // { matches, looked, spans } of the last find

  // Where there is a keyboard (a fine pointer beside it, or none to tell),
  // Escape stops a search.
  const keyboard = () => !matchMedia('(pointer: coarse)').matches || matchMedia('(any-pointer: fine)').matches;
  const status = (message) => {
    $('find-status').textContent = message;
    if (search) search.announced = performance.now();
  };
  const of = (total) => (total === SEEDS ? `of the ${number(SEEDS)} seeds` : `of ${count(total, 'seed')}`);

  function setSearching(searching) {
    // The focus goes to the button that takes over, not to the page's body.
    const [on, off] = searching ? [$('stop'), $('find')] : [$('find'), $('stop')];
    on.disabled = false;
    if (document.activeElement === off) on.focus();
    off.disabled = true;
    $('find-progress').hidden = !searching;
    $('find-form').classList.toggle('searching', searching);
  }

  function end(message) {
    if (!search) return;
    search = null;
    setSearching(false);
    if (message !== undefined) status(message);
  }
  // Ended before its end: the pool looks no more either.
  function abandon() {
    pool.stop();
    end();
  }

  // The visual line often; the live region at the start, at the end, and
  // only every ANNOUNCE_MS between, so that a screen reader is not talked over.
  function progress(looked) {
    if (!search) return;
    const now = performance.now();
    const seconds = (now - search.started) / 1000;
    const rate = seconds > 0 ? looked / seconds : 0;
    const left = rate > 0 ? duration((search.total - looked) / rate) : 'a moment';
    if (now - search.drawn >= PROGRESS_MS) {
      search.drawn = now;
      $('find-bar').value = looked / search.total;
      $('find-progress-text').textContent = `${percent(looked, search.total)} ${of(search.total)} · ${number(Math.round(rate))} a second · about ${left} left`;
    }
    if (now - search.announced >= ANNOUNCE_MS) status(`Looked at ${percent(looked, search.total)} ${of(search.total)}, about ${left} left.`);
  }

  // A match: shown at once if the character on the page is still the one the
  // search started from; if the person went on meanwhile, theirs stays and
  // the match is offered, with the search that found it.
  function found(seed, looked, onFound) {
    const ended = search;
    const after = lookedAt(looked, performance.now() - ended.started);
    const movedOn = showings() !== ended.shownAt;
    end();
    about = seed;
    if (!movedOn && !ended.typed) {
      status(`Found seed ${seed} ${after}.`);
      show(seed, ended.q, ended.choice);
    } else {
      const meanwhile = movedOn ? 'you went on to another character meanwhile' : 'you were typing meanwhile';
      status(`Seed ${seed} says that, found ${after}; ${meanwhile}, so it is not shown.`);
      offer = { seed, q: ended.q, choice: ended.choice, said: `Found seed ${seed} ${after}.` };
      $('find-show').textContent = `Show seed ${seed}`;
      $('find-offer').hidden = false;
    }
    if (onFound) onFound(seed, looked);
  }

  // What was said of the last search goes: a new one, or another character.
  function forget() {
    pool.forget();
    offer = null;
    about = null;
    rarity = null;
    $('find-offer').hidden = true;
    $('find-rarity').textContent = '';
  }

  return {
    running: () => search !== null,
    rarity: () => rarity,
    say(message) {
      abandon();
      forget();
      status(message);
    },
    // Looks at `total` seeds from `first` for `words` and `where`, the
    // search the address keeps being `q` and `choice`; `onFound(seed |
    // null)` is told how it ended.
    begin(words, where, first, total, q, choice, onFound = null) {
      end();
      forget();
      search = { first, total, q, choice, shownAt: showings(), typed: false, started: performance.now(), drawn: -Infinity, announced: -Infinity };
      pool.start(words, where, first, total, {
        progress,
        found: (seed, looked) => found(seed, looked, onFound),
        none: () => {
          end(total === SEEDS ? 'No story in the whole seed space says that.' : `No story of these ${count(total, 'seed')} says that.`);
          if (onFound) onFound(null);
        },
        failed: (message) => end(sentence(`The search stopped: ${message}`)),
        rarity: (counted) => {
          rarity = counted;
          $('find-rarity').textContent = rarityText(counted.matches, counted.looked);
        },
      });
      setSearching(true);
      $('find-bar').value = 0;
      $('find-progress-text').textContent = `0% ${of(total)}`;
      const threads = pool.threads();
      status(`Looking from seed ${first} upward on ${count(threads, 'thread')}${keyboard() ? '; Escape stops' : ''}.`);
    },
    // Stopped by the person: the workers too, at once.
    stop() {
      const stopped = pool.stop();
      if (search && stopped) end(`Stopped after ${count(stopped.looked, 'seed')} (${percent(stopped.looked, stopped.total)}).`);
      pool.drop();
    },
    // Typing while a search runs is moving on, as going to another character is.
    typed() {
      if (search) search.typed = true;
    },
    // The character shown is `seed`: what was said of a match that is not
    // this one goes, unless it is offered.
    shown(seed) {
      if (about !== null && about !== seed && offer === null) {
        forget();
        status('');
      }
    },
    // The match offered, shown with the search that found it.
    takeOffer() {
      const taken = offer;
      offer = null;
      $('find-offer').hidden = true;
      status(taken.said);
      show(taken.seed, taken.q, taken.choice);
    },
  };
}
