// The page: shows the story of a seed and the character at a glance, keeps
// the seed, the choices and the search in the address, keeps and shares
// characters, and finds one by its facts and its words in Web Workers.
// This module wires the others together; each keeps its own state.
import { SEEDS } from '../js/backstory.mjs';
import { noticeOf, parseSeed, queryOf, readAddress, writeAddress } from './address.mjs';
import { makeChoices } from './choices.mjs';
import { loadCore, workerSource } from './core.mjs';
import { choicesOf, conditionsOf } from './facts.mjs';
import { makeFinder } from './finder.mjs';
import { makeJudge } from './judge.mjs';
import { makeLists } from './lists.mjs';
import { matchRanges } from './marks.mjs';
import { makePool } from './pool.mjs';
import { blank } from './say.mjs';
import { copy, shareLink } from './share.mjs';
import { asPlainText, storyView } from './story.mjs';
import { serve } from './worker.mjs';

const $ = (id) => document.getElementById(id);
const on = (id, type, listener) => $(id).addEventListener(type, listener);

// The program's tick count: the wall clock in milliseconds, 32 bits, so that
// every visitor gets a story of their own.
const freshSeed = () => Date.now() % SEEDS;

function notice(message) {
  $('notice').textContent = message;
  $('notice').hidden = !message;
}

const sameChoice = (a, b) => Object.keys(a).length === Object.keys(b).length
  && Object.keys(a).every((key) => String(a[key]) === String(b[key]));

function start(api, module) {
  let choices = null;  // the choices of the core's facts, once read
  let form = null;     // their controls
  let kept = { q: '', choice: {} };  // the search the address keeps
  let marker = null;   // { q, search, terms }: the core's reading of kept.q, for the marks

  const addressOf = (seed) => writeAddress(seed, kept.q, kept.choice, choices || []);

  const judge = makeJudge(api);

  function marksOf(seed, story) {
    if (!kept.q) return [];
    if (!marker || marker.q !== kept.q) {
      if (marker && marker.search) marker.search.free();
      const made = judge.judged(kept.q, []);
      marker = { q: kept.q, search: made.search ?? null, terms: made.search ? api.terms(kept.q.replaceAll('\0', '\x01')) : null };
    }
    if (marker.search === null || marker.search.run(seed, 1).found !== seed) return [];
    return matchRanges(marker.terms, story);
  }

  const story = storyView(api, marksOf);
  const lists = makeLists(api, addressOf);
  const pool = makePool(workerSource(), module);
  const finder = makeFinder(pool, story.shown, (seed, q, choice) => {
    kept = { q, choice };
    $('query').value = q;
    form.show(choice);
    go(seed, true);
    story.focus();
  });

  function show(seed, quiet = false) {
    story.show(seed, quiet);
    finder.shown(seed);
    lists.remember(seed);
  }
  // Going to a seed is a new step in the history, so that the back button
  // walks the characters shown.
  function go(seed, quiet = false) {
    notice('');
    if (location.hash !== addressOf(seed)) history.pushState(null, '', addressOf(seed));
    show(seed, quiet);
  }
  // The marks in the story and the lists' links follow the search kept.
  function follow() {
    story.mark();
    lists.render();
    history.replaceState(null, '', addressOf(story.seed()));
  }

  function fromAddress(initial) {
    const read = readAddress(location.hash, choices, judge);
    const current = story.seed();
    if (read === null) {
      // Another anchor, or none: the address keeps the character all the
      // same, and what was said of the address before is gone.
      if (!initial) notice('');
      history.replaceState(null, '', addressOf(current));
      return;
    }
    const before = kept;
    kept = { q: read.q, choice: read.choice };
    // The form shows the search the address holds; what is typed and not
    // yet looked for stays where the address holds the search it had.
    if (initial || read.q !== before.q) $('query').value = read.q;
    if (initial || !sameChoice(read.choice, before.choice)) form.show(read.choice);
    // With no seed, or one that is not, a new character (the one shown first).
    const seed = typeof read.seed === 'number' ? read.seed : initial ? current : freshSeed();
    notice(noticeOf(read));
    // What was left out leaves the address too, so that a reload does not
    // say it again; and it is written as the page writes it (seed=05 is
    // seed=5), so that showing the same character is no new step back.
    if (location.hash !== addressOf(seed)) history.replaceState(null, '', addressOf(seed));
    if (seed !== current || kept.q !== before.q) show(seed);
    else follow();
  }

  // Lets the search kept go; whether there was one.
  function forget() {
    if (kept.q === '' && Object.keys(kept.choice).length === 0) return false;
    kept = { q: '', choice: {} };
    follow();
    return true;
  }

  // Looks at `total` seeds upward from `first` (all by default) for a
  // character of the choices made whose story says `text`.
  function find(text, first, total = SEEDS, onFound = null) {
    const chosen = form.read();
    if (chosen.error) {
      finder.say(chosen.error);
      return false;
    }
    const words = queryOf(text);
    const where = conditionsOf(chosen.choice, choices);
    const conditions = where.map(([condition]) => condition);
    const made = judge.once(words, where);
    if (made.error) {
      // Nothing asked at all: the search before is let go.
      finder.say(blank(words) && conditions.length === 0 && forget() ? `The search is let go. ${made.error}` : made.error);
      return false;
    }
    kept = { q: words, choice: chosen.choice };
    follow();
    if (made.none !== null) {
      finder.say(made.none);
      if (onFound) onFound(null);
      return true;
    }
    finder.begin(words, conditions, first, total, kept.q, kept.choice, onFound);
    return true;
  }
  const findTyped = () => find($('query').value, (story.seed() + 1) % SEEDS);

  // The first story at once; the choices, which the core takes some
  // milliseconds to list, once it is on the screen.
  const first = readAddress(location.hash, null, judge);
  kept = { q: first?.q ?? '', choice: {} };
  show(typeof first?.seed === 'number' ? first.seed : freshSeed());
  setTimeout(() => {
    choices = choicesOf(api.facts());
    form = makeChoices(choices);
    fromAddress(true);
    wire();
    document.documentElement.dataset.ready = 'true';
  }, 0);

  function wire() {
    // Open where there is room beside the story; on a phone, one line until
    // asked. Printed, always whole.
    const card = $('card');
    card.open = !matchMedia('(max-width: 40rem)').matches;
    let openBefore = card.open;
    addEventListener('beforeprint', () => { openBefore = card.open; card.open = true; });
    addEventListener('afterprint', () => { card.open = openBefore; });
    addEventListener('hashchange', () => fromAddress(false));
    on('roll', 'click', () => go(freshSeed()));
    on('replay', 'submit', (event) => {
      event.preventDefault();
      const seed = parseSeed($('seed').value);
      if (seed === null) {
        $('seed').setAttribute('aria-invalid', 'true');
        notice('A seed is a whole number from 0 to 4294967295.');
        $('seed').focus();
        return;
      }
      go(seed);
    });
    // The skip link goes to the story without touching the address.
    on('skip', 'click', (event) => {
      event.preventDefault();
      story.focus();
    });
    on('keep', 'click', () => { $('copied').textContent = lists.toggle(); });
    // The download is a link, which Space does not follow; it looks and is
    // reached as a button, so it takes Space as the buttons beside it do.
    on('download', 'keydown', (event) => {
      if (event.key !== ' ') return;
      event.preventDefault();
      $('download').click();
    });
    if (typeof navigator.share === 'function') $('copy-link').textContent = 'Share link';
    on('copy-link', 'click', shareLink);
    on('copy-text', 'click', () => copy(asPlainText(story.text()), 'as text'));
    on('copy-markdown', 'click', () => copy(api.markdown(story.seed()), 'as Markdown'));
    on('clear-kept', 'click', () => {
      const cleared = lists.clearKept();
      $('undo-clear').textContent = `Undo: keep the ${cleared === 1 ? 'character' : `${cleared} characters`} again`;
      $('undo-clear').hidden = false;
      $('undo-clear').focus();
    });
    on('undo-clear', 'click', () => {
      lists.undoClear();
      $('undo-clear').hidden = true;
      $('clear-kept').focus();
    });
    on('clear-recent', 'click', () => {
      lists.clearRecent();
      // The focus stays where the list was, and the page where it is.
      $('recent-title').focus({ preventScroll: true });
      $('shown-status').textContent = 'Cleared the recent characters.';
    });
    // A pointer over the form or the focus in it: a search is near.
    for (const near of ['focusin', 'pointerover']) on('find-form', near, pool.warm);
    on('find-form', 'submit', (event) => {
      event.preventDefault();
      findTyped();
    });
    // Enter in a field starts the search anew while one runs: the form's own
    // submission waits for Find, which a running search disables.
    on('find-form', 'keydown', (event) => {
      if (event.key !== 'Enter' || !finder.running() || event.target.tagName !== 'INPUT') return;
      // Enter that ends a composition (an input method's) or is held down starts nothing.
      if (event.isComposing || event.keyCode === 229 || event.repeat) return;
      event.preventDefault();
      findTyped();
    });
    on('stop', 'click', finder.stop);
    // Any character: the choices go from the form and the address; for a
    // search that runs, that is changing the form, as typing is.
    on('choices-clear', 'click', () => {
      if (form.any()) finder.typed();
      form.show({});
      if (Object.keys(kept.choice).length === 0) return;
      kept = { q: kept.q, choice: {} };
      follow();
    });
    on('find-show', 'click', finder.takeOffer);
    // Typing while a search runs is moving on: a match then is offered, and
    // takes neither the field nor the focus.
    document.addEventListener('input', finder.typed);
    // A character chosen in a list is shown as a found one is: in view, its
    // heading focused. A click with a modifier opens it elsewhere, as links do.
    for (const list of ['kept', 'recent']) {
      on(list, 'click', (event) => {
        const link = event.target.closest('a');
        if (!link || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
        event.preventDefault();
        go(Number(link.dataset.seed));
        story.focus();
      });
    }
    // Another tab changed the lists: they are shown as they now stand.
    addEventListener('storage', (event) => {
      if (event.key === null || event.key.startsWith('backstory.')) lists.render();
    });
    document.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && finder.running()) {
        event.preventDefault();
        finder.stop();
      }
    });
    // For the tests and the benchmark: the same page, driven from outside.
    window.backstoryPage = {
      find, show: go, text: story.text, seed: story.seed, asPlainText, markdown: () => api.markdown(story.seed()),
      rarity: finder.rarity, firstAnswer: pool.firstAnswer,
    };
    offerInstall();
  }
}

// Served over http(s), the page can be installed and works offline; from a
// file neither is possible, and asking would only fill the console.
function offerInstall() {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = Object.assign(document.createElement('link'), { rel: 'manifest', href: 'manifest.webmanifest' });
  const touch = Object.assign(document.createElement('link'), { rel: 'apple-touch-icon', href: 'icon-192.png' });
  document.head.append(manifest, touch);
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});  // the page works without it
}

// The same script is the search workers' (worker.mjs), where there is no page.
if (typeof document === 'undefined') serve();
else loadCore().then(({ api, module }) => start(api, module), (error) => {
  // Without it nothing can be told: the controls go, and the notice says what to use.
  document.documentElement.dataset.core = 'missing';
  notice(`This browser cannot run the program that tells the stories (${error.message}): it needs WebAssembly with SIMD. `
    + 'Chrome or Edge 91, Firefox 89 or Safari 16.4 and later have it; in a terminal, backstory-lab --seed N tells the same stories.');
});
