// Kept and recent characters, in the browser's own storage. A private
// window, a page from a file, a full or a refused storage: the lists work
// for as long as the page is open, and the page says so, until storage
// works again.
import { SEEDS } from '../js/backstory.mjs';

const $ = (id) => document.getElementById(id);
const RECENT_MOST = 12;
const KEPT_MOST = 200;
const KEPT = 'backstory.kept';
const RECENT = 'backstory.recent';

function makeStorage() {
  const memory = new Map();
  const unsaved = new Set();  // keys whose last write the browser refused: memory is newer
  const note = (failed) => {
    $('storage-note').textContent = failed ? 'This browser does not let the page keep anything (a private window, or '
      + 'storage that is off or full): your kept and recent characters last until the page is closed.' : '';
    $('storage-note').hidden = !failed;
  };
  return {
    read(key) {
      if (!unsaved.has(key)) {
        try {
          const value = window.localStorage.getItem(key);
          if (value !== null) return value;
        } catch {
          note(true);
        }
      }
      return memory.has(key) ? memory.get(key) : null;
    },
    write(key, value) {
      memory.set(key, value);
      try {
        window.localStorage.setItem(key, value);
        unsaved.delete(key);
        // Storage works again: what only memory held is kept too.
        for (const other of unsaved) {
          window.localStorage.setItem(other, memory.get(other));
          unsaved.delete(other);
        }
        note(false);
      } catch {
        unsaved.add(key);
        note(true);
      }
    },
  };
}

// The lists. `api` is the core's calls, `hrefOf(seed)` a list's link to a
// character, with the search the address keeps.
export function makeLists(api, hrefOf) {
  const storage = makeStorage();
  // The names, made once each: a list of 200 kept characters is drawn again
  // for every character shown, and telling 200 stories for their names each
  // time would cost more than the story shown.
  const names = new Map();
  const NAMES_MOST = 1000;
  const nameOf = (seed) => {
    if (!names.has(seed)) {
      if (names.size >= NAMES_MOST) names.clear();
      names.set(seed, new Map(api.card(seed)).get('Name'));
    }
    return names.get(seed);
  };
  let current = null;
  let cleared = [];  // a clear is undone only before anything else is kept

  function seeds(key) {
    try {
      const list = JSON.parse(storage.read(key) || '[]');
      return Array.isArray(list) ? list.filter((s) => Number.isInteger(s) && s >= 0 && s < SEEDS) : [];
    } catch {
      return [];  // written by something else: start again
    }
  }

  function renderList(list, shown) {
    list.replaceChildren(...shown.map((seed) => {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = hrefOf(seed);
      link.dataset.seed = String(seed);
      link.textContent = nameOf(seed);
      if (seed === current) link.setAttribute('aria-current', 'true');
      const label = document.createElement('span');
      label.className = 'list-seed';
      label.textContent = `seed ${seed}`;
      item.append(link, ' ', label);
      return item;
    }));
  }

  function render() {
    const kept = seeds(KEPT);
    const recent = seeds(RECENT);
    renderList($('kept'), kept);
    renderList($('recent'), recent);
    $('kept-empty').hidden = kept.length > 0;
    $('recent-empty').hidden = recent.length > 0;
    $('clear-kept').hidden = kept.length === 0;
    $('clear-recent').hidden = recent.length === 0;
    const isKept = kept.includes(current);
    $('keep').setAttribute('aria-pressed', String(isKept));
    // A toggle keeps its name; only its state and its star change.
    $('keep').querySelector('.star').textContent = isKept ? '★' : '☆';
  }

  return {
    render,
    // The character shown, first among the recent ones.
    remember(seed) {
      current = seed;
      storage.write(RECENT, JSON.stringify([seed, ...seeds(RECENT).filter((s) => s !== seed)].slice(0, RECENT_MOST)));
      render();
    },
    // Keeps the character shown, or lets it go; kept at the most KEPT_MOST,
    // so that keeping one more lets the oldest go: what to say of it.
    toggle() {
      const kept = seeds(KEPT);
      const next = kept.includes(current) ? kept.filter((s) => s !== current) : [current, ...kept].slice(0, KEPT_MOST);
      storage.write(KEPT, JSON.stringify(next));
      $('undo-clear').hidden = true;
      render();
      const gone = kept.filter((s) => !next.includes(s) && s !== current);
      return gone.length === 0 ? ''
        : `Kept; the list holds ${KEPT_MOST} characters, so the oldest, ${nameOf(gone[0])} (seed ${gone[0]}), was let go.`;
    },
    clearKept() {
      cleared = seeds(KEPT);
      storage.write(KEPT, '[]');
      render();
      return cleared.length;
    },
    undoClear() {
      storage.write(KEPT, JSON.stringify([...cleared, ...seeds(KEPT).filter((s) => !cleared.includes(s))].slice(0, KEPT_MOST)));
      render();
    },
    clearRecent() {
      storage.write(RECENT, '[]');
      render();
    },
  };
}
