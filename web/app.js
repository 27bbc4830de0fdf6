// The page: shows the story of a seed and the character at a glance, keeps
// the seed, the choices and the search in the address, keeps and shares
// characters, and finds one by its facts and its words in Web Workers.
'use strict';

const SEEDS = 4294967296;  // 2^32: the seeds are the 32-bit tick counts
const RECENT_MOST = 12;
const KEPT_MOST = 200;
// A chunk is sized from the worker's own rate to take about this long: short
// enough that the first answers come at once and a late match is not waited
// for, long enough that the messages cost nothing beside the telling.
const CHUNK_MS = 40;
const CHUNK_FIRST = 128;  // the first runs before the engine has optimised the core
const CHUNK_MOST = 1 << 18;
const PROGRESS_MS = 100;   // the visual progress line, at most this often
const ANNOUNCE_MS = 10000; // the polite live region, at most this often

const page = {
  core: null,
  api: null,       // the core's calls (js/backstory.mjs)
  module: null,    // the compiled WebAssembly, handed to every worker
  seed: null,
  text: '',        // the program's exact bytes for the seed shown
  shown: 0,        // counts the characters shown, so a search knows if another came
  q: '',           // the search the address keeps
  choice: {},      // the choices it keeps: { race: 'dwarf', age: ['100', ''] }
  facts: null,     // the core's facts and their values
  marker: null,    // { text, search }: the core's search of page.q, for the marks
  tally: null,     // a search that found, counting on to say how rare it is
  rarity: null,    // { matches, looked } of the last find
  search: null,
  offer: null,     // { seed, q, choice, said }: a match offered, with the search that found it
  pool: [],        // the search workers, made when a search is near
};
const $ = (id) => document.getElementById(id);
// 4,294,967,296. Not toLocaleString: its first call sets up the locale's
// number formats, 40 ms in which a search's first answers wait.
const number = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');

// The program's tick count: the wall clock in milliseconds, 32 bits, so that
// every visitor gets a story of their own.
function freshSeed() {
  return Date.now() % SEEDS;
}

// Digits as a keyboard may type them (full width, Arabic-Indic, Eastern
// Arabic-Indic), as 0 to 9; no other character.
function asciiDigits(text) {
  return text.replace(/[\uff10-\uff19\u0660-\u0669\u06f0-\u06f9]/g, (d) => String((d.charCodeAt(0) & 0xf) % 10));
}

// A seed as the address or the field gives it: decimal digits, 0 to 2^32-1,
// leading zeros or not.
function parseSeed(typed) {
  const text = asciiDigits(typed);
  if (!/^[0-9]+$/.test(text)) return null;
  const seed = Number(text);
  return seed < SEEDS ? seed : null;
}

function tell(seed) {
  return page.api.tell(seed);
}

// Where the story starts after the banner, which is the same in every story.
function bannerLength(text) {
  return text.indexOf('\r\n\r\n') + 4;
}

// The names of the lists, made once each: a list of 200 kept characters is
// drawn again for every character shown, and telling 200 stories for their
// names each time would cost more than the story shown.
const names = new Map();
const NAMES_MOST = 1000;
function nameOf(seed) {
  let name = names.get(seed);
  if (name === undefined) {
    if (names.size >= NAMES_MOST) names.clear();
    name = page.api.character(seed).name;
    names.set(seed, name);
  }
  return name;
}

// The story without the banner, as paragraphs of lines.
function paragraphsOf(text) {
  const story = text.slice(bannerLength(text));
  return story.split('\r\n\r\n').filter((p) => p.length > 0).map((p) => p.split('\r\n'));
}

function asPlainText(text) {
  return paragraphsOf(text).map((lines) => lines.join('\n')).join('\n\n') + '\n';
}

// As backstory-lab --format markdown, from the core's own writer.
function asMarkdown(text, seed) {
  return page.api.markdown(seed);
}

function showNotice(message) {
  const notice = $('notice');
  notice.textContent = message;
  notice.hidden = !message;
}

// ---- The choices: the facts a player picks by, each a control of the find
// form, with the core's own values (facts()). Words facts are chosen from a
// list, a number from a range.

const CHOICES = ['sex', 'race', 'world', 'trade', 'alignment', 'married', 'wealth'];
const RANGES = ['age', 'gold'];
const control = (key, end = '') => $(`choice-${key}${end}`);

// The option of a select that is `value`, case ignored as the core ignores it.
const optionOf = (select, value) => [...select.options].find((o) => o.value.toLowerCase() === value.toLowerCase());

// The core reads its lists from the tables in some 60 ms: after the first
// story is on the screen, not before it.
function fillChoices() {
  if (page.facts) return;
  page.facts = new Map(page.api.facts().map((fact) => [fact.key, fact]));
  for (const key of CHOICES) {
    const fact = page.facts.get(key);
    if (!fact || !fact.values) continue;
    const select = control(key);
    const chosen = select.value;
    select.replaceChildren(new Option('any', ''), ...fact.values.map((value) => new Option(value, value)));
    const option = chosen ? optionOf(select, chosen) : null;
    select.value = option ? option.value : '';
  }
}

// The conditions of a choice as backstory-lab --where reads them, each with
// what it asks in a person's words, for the core's answer that none can be.
function conditionsOf(choice) {
  const where = [];
  for (const key of CHOICES) {
    const value = choice[key];
    if (value === undefined) continue;
    if (key === 'married') where.push(value === 'yes' ? ['married', 'married'] : ['married=no', 'unmarried']);
    else where.push([`${key}=${value}`, `${key} ${value}`]);
  }
  const years = (n) => `${n} ${n === '1' ? 'year' : 'years'} old`;
  const pieces = (n) => `${n} gold ${n === '1' ? 'piece' : 'pieces'}`;
  const said = { age: [(n) => `${years(n)} or older`, (n) => `${years(n)} or younger`],
                 gold: [(n) => `worth ${pieces(n)} or more`, (n) => `worth ${pieces(n)} or less`] };
  for (const key of RANGES) {
    const [least, most] = choice[key] || ['', ''];
    if (least !== '') where.push([`${key}>=${least}`, said[key][0](least)]);
    if (most !== '') where.push([`${key}<=${most}`, said[key][1](most)]);
  }
  return where;
}

// The core's reason that no character can be chosen, with the conditions
// said as the person chose them.
function inPersonsWords(reason, where) {
  let said = reason;
  for (const [condition, words] of where) said = said.split(condition).join(words);
  return `${said[0].toUpperCase()}${said.slice(1)}${/[.!?]$/.test(said) ? '' : '.'}`;
}

// The choice made in the form: { choice } or { error }.
function choiceOfControls() {
  const choice = {};
  for (const key of RANGES) for (const end of ['-min', '-max']) control(key, end).removeAttribute('aria-invalid');
  for (const key of CHOICES) if (control(key).value) choice[key] = control(key).value;
  for (const key of RANGES) {
    const ends = [];
    for (const [end, what] of [['-min', 'from'], ['-max', 'up to']]) {
      const input = control(key, end);
      const value = asciiDigits(input.value.trim());
      if (value !== '' && !/^[0-9]{1,10}$/.test(value)) {
        input.setAttribute('aria-invalid', 'true');
        input.focus();
        fillChoices();
        const { least, most } = page.facts.get(key);
        return { error: `${key[0].toUpperCase()}${key.slice(1)} ${what}: a whole number from ${least} to ${most}.` };
      }
      ends.push(value === '' ? '' : String(Number(value)));
    }
    if (ends[0] !== '' || ends[1] !== '') choice[key] = ends;
  }
  return { choice };
}

// A value not yet among a select's options (its list still unread) stands
// there alone until it is.
function showChoice(choice) {
  for (const key of CHOICES) {
    const select = control(key);
    const value = choice[key] || '';
    if (value && !optionOf(select, value)) select.append(new Option(value, value));
    select.value = value ? optionOf(select, value).value : '';
  }
  for (const key of RANGES) {
    [control(key, '-min').value, control(key, '-max').value] = choice[key] || ['', ''];
    for (const end of ['-min', '-max']) control(key, end).removeAttribute('aria-invalid');
  }
}

// The choices of the address's fields: { choice, problems }, where each
// value that the core does not take is a problem, said and left out.
function choiceOfFields(fields) {
  const choice = {};
  const problems = [];
  const takes = (condition) => refusal('', [condition]) === null;
  for (const key of CHOICES) {
    if (fields[key] === undefined) continue;
    const raw = decodeOrNull(fields[key]);
    let value = raw === null ? '' : raw.trim();
    // married alone is yes, as for the core; its true and false are the
    // form's yes and no.
    if (key === 'married') value = value === '' ? 'yes' : value.toLowerCase().replace(/^true$/, 'yes').replace(/^false$/, 'no');
    const shown = `“${shorten(raw === null ? fields[key] : raw, 40)}”`;
    if (value !== '' && takes(`${key}=${value}`)) choice[key] = value;
    else if (raw !== null && value === '') problems.push(`${key} is given no value`);
    else if (key === 'married') problems.push(`${shown} is no answer to married (yes or no)`);
    else problems.push(`${shown} is no ${key} a character can have`);
  }
  for (const key of RANGES) {
    if (fields[key] === undefined) continue;
    const raw = decodeOrNull(fields[key]);
    const text = raw === null ? fields[key] : raw;
    // Read as the form reads its fields: spaces around, digits of any script.
    const clean = raw === null ? null : asciiDigits(raw).replace(/ /g, '');
    const range = clean === null ? null : /^([0-9]{0,10})-([0-9]{0,10})$/.exec(clean) || /^(([0-9]{1,10}))$/.exec(clean);
    if (range && range[1] + range[2] !== '') choice[key] = [range[1], range[2]].map((n) => (n === '' ? '' : String(Number(n))));
    else problems.push(`“${shorten(text, 40)}” is no range of ${key === 'age' ? 'ages' : key} (from-to, as 100-200 or 100-)`);
  }
  return { choice, problems };
}

// ---- The address: #seed=N, the choices (&race=dwarf&age=100-) and &q=...
// for the search. A bad one, however it is written, says so and never stops
// the page.

// A link that ends in punctuation (a height, 5'6''; a full stop) would lose
// it to a chat's linking: that last character is written %-escaped.
function addressOf(seed, q, choice = page.choice) {
  let address = `#seed=${seed}`;
  for (const key of CHOICES) if (choice[key] !== undefined) address += `&${key}=${encodeURIComponent(choice[key])}`;
  for (const key of RANGES) if (choice[key] !== undefined) address += `&${key}=${choice[key][0]}-${choice[key][1]}`;
  address += q ? `&q=${encodeURIComponent(q)}` : '';
  return address.replace(/[.!'()*]$/, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
}

// null for a broken %-escape rather than the URIError it throws. A + is a
// space, as in a form's address (the page writes a + as %2B).
function decodeOrNull(text) {
  try {
    return decodeURIComponent(text.replace(/\+/g, ' '));
  } catch {
    return null;
  }
}

// The fields of the address (raw, still %-encoded; keys in any case), and
// the parts it holds that the page does not read; null when it is not the
// page's own kind (it names none of the page's keys).
const KEYS = ['seed', 'q', ...CHOICES, ...RANGES];
function addressFields() {
  const fields = {};
  const unread = [];
  for (const part of location.hash.replace(/^#/, '').split('&')) {
    if (part === '') continue;
    const equals = part.indexOf('=');
    const key = (equals < 0 ? part : part.slice(0, equals)).toLowerCase();
    if (KEYS.includes(key)) fields[key] = equals < 0 ? '' : part.slice(equals + 1);
    else unread.push(part);
  }
  return Object.keys(fields).length === 0 ? null : { fields, unread };
}

// ---- The story shown, with what a search looked for marked.

// The story's lines as paragraphs, with the [start, end) ranges of the
// story text in <mark>; a line break inside a range is a marked space.
function renderParagraphs(text, ranges) {
  const story = text.slice(bannerLength(text));
  const marked = new Uint8Array(story.length);
  for (const [start, end] of ranges) marked.fill(1, start, end);
  const paragraphs = [];
  let at = 0;
  for (const block of story.split('\r\n\r\n')) {
    const start = at;
    at += block.length + 4;
    if (block.length === 0) continue;
    const p = document.createElement('p');
    let run = '';
    let runMarked = false;
    const flush = () => {
      if (!run) return;
      if (runMarked) {
        const mark = document.createElement('mark');
        mark.textContent = run;
        p.append(mark);
      } else {
        p.append(run);
      }
      run = '';
    };
    for (let i = start; i < start + block.length; i++) {
      let c = story[i];
      if (c === '\n') continue;
      if (c === '\r') c = ' ';
      const m = marked[i] === 1;
      if (m !== runMarked) {
        flush();
        runMarked = m;
      }
      run += c;
    }
    flush();
    paragraphs.push(p);
  }
  $('paragraphs').replaceChildren(...paragraphs);
}

// The character at a glance, from the core's card; its name, for the heading.
function renderCard(seed) {
  const lines = page.api.card(seed);
  const by = new Map(lines);
  $('card-facts').replaceChildren(...lines.filter(([label]) => label !== 'Name').map(([label, text]) => {
    const item = document.createElement('div');
    const term = document.createElement('dt');
    const detail = document.createElement('dd');
    term.textContent = label;
    detail.textContent = text;
    item.append(term, detail);
    return item;
  }));
  // Folded, the card's summary still says who this is.
  $('card-gist').textContent = [[by.get('Sex'), by.get('Race')].filter(Boolean).join(' '), by.get('Age'), by.get('Trade')]
    .filter(Boolean).join(', ');
  return by.get('Name') || 'A new character';
}

// What to mark in the story shown: where it says what the search looks for,
// if the core finds that it does.
function marksOf(seed, story) {
  if (!page.q) return [];
  if (!page.marker || page.marker.text !== page.q) {
    if (page.marker && page.marker.search) page.marker.search.free();
    const made = makeSearch(page.api, page.q, []);
    page.marker = { text: page.q, search: made.error ? null : made.search };
  }
  const { search } = page.marker;
  if (search === null || search.run(seed, 1).found !== seed) return [];
  return matchRanges(page.q, story);
}

// `quiet`: the find status says it, so the short line for a screen reader
// is left empty.
function show(seed, quiet = false) {
  page.seed = seed;
  page.shown++;
  page.text = tell(seed);
  const name = renderCard(seed);
  $('name').textContent = name;
  $('seed-shown').textContent = String(seed);
  renderParagraphs(page.text, marksOf(seed, page.text.slice(bannerLength(page.text))));
  $('seed').value = String(seed);
  const download = $('download');
  if (download.dataset.url) URL.revokeObjectURL(download.dataset.url);
  download.dataset.url = URL.createObjectURL(new Blob([page.text], { type: 'text/plain' }));
  download.href = download.dataset.url;
  download.download = `backstory-${seed}.txt`;
  $('copied').textContent = '';
  // Said once, short: the story itself is there to be read.
  $('shown-status').textContent = quiet ? '' : `${name}, seed ${seed}.`;
  document.title = `${name}: backstory`;
  if (!performance.getEntriesByName('first-story').length) performance.mark('first-story');
  remember(seed);
}

// Going to a seed is a new step in the history, so that the back button
// walks the characters shown.
function go(seed, quiet = false) {
  showNotice('');
  const address = addressOf(seed, page.q);
  if (location.hash !== address) history.pushState(null, '', address);
  show(seed, quiet);
}

// A match, shown: its status says it, and its heading takes the focus.
function showFound(seed) {
  go(seed, true);
  focusStory();
}

function fromAddress(initial) {
  const address = addressFields();
  if (address === null) {
    if (initial || page.seed === null) {
      const seed = freshSeed();
      history.replaceState(null, '', addressOf(seed, page.q));
      show(seed);
    } else {
      // Some other anchor: the address keeps the character all the same,
      // and what was said of the address before is gone with it.
      showNotice('');
      history.replaceState(null, '', addressOf(page.seed, page.q));
    }
    return;
  }
  const { fields, unread: unknown } = address;
  const q = fields.q === undefined ? '' : decodeOrNull(fields.q);
  const qBefore = page.q;
  page.q = q === null ? '' : q.trim();
  // A search the core would refuse (too long, a quote never closed) is
  // said at once, and left out.
  const refused = page.q === '' || page.q === qBefore ? null : refusal(page.q);
  if (refused !== null) page.q = '';
  // The form shows the search the address holds, after Back as after a link.
  $('query').value = page.q;
  const { choice, problems } = choiceOfFields(fields);
  for (const part of unknown) problems.push(`“${shorten(decodeOrNull(part) ?? part, 40)}” is nothing the page reads`);
  page.choice = choice;
  showChoice(choice);
  const said = problems.length === 0 ? '' : ` ${problems.join('; ')}: ${problems.length === 1 ? 'that choice is' : 'those choices are'} left out.`;
  // With no seed, the choices and the search go with a new character.
  const raw = fields.seed === undefined ? '' : decodeOrNull(fields.seed);
  const seed = raw === null ? null : raw.trim() === '' ? freshSeed() : parseSeed(raw.trim());
  const unread = q === null ? ' The search in that address is not readable, so it is left out.'
    : refused !== null ? ` The search in that address is left out. ${refused}` : '';
  if (seed === null) {
    const fresh = freshSeed();
    history.replaceState(null, '', addressOf(fresh, page.q));
    show(fresh);
    showNotice(`"${shorten(raw === null ? fields.seed : raw, 40)}" is not a seed (a whole number from 0 to 4294967295), so here is a new character instead.${unread}${said}`);
    return;
  }
  showNotice((unread + said).trim());
  // What was left out leaves the address too, so that a reload does not say
  // it again; and the address is written as the page writes it (seed=05 is
  // seed=5), so that showing the same character is no new step back.
  if (location.hash !== addressOf(seed, page.q)) history.replaceState(null, '', addressOf(seed, page.q));
  // A search edited in the address marks the story anew.
  if (seed !== page.seed || page.q !== qBefore) show(seed);
  else followSearch();
}

// The core's message for a search of `q` and the conditions `where`, or
// null when it takes them.
function refusal(q, where = []) {
  const made = makeSearch(page.api, q, where);
  if (made.error) return made.error;
  made.search.free();
  return null;
}

// The story's heading, in view and focused: after a search the story is
// far from the find field, on a phone out of sight.
function focusStory() {
  const heading = $('name');
  heading.focus({ preventScroll: true });
  heading.scrollIntoView({ block: 'start' });
}

// ---- Copying and sharing.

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
  $('copied').textContent = `Copied ${what}.`;
}

// On a phone the address bar is out of sight: the system's share sheet
// where there is one, else the clipboard.
async function shareLink() {
  const url = location.href;
  if (typeof navigator.share === 'function') {
    try {
      await navigator.share({ title: document.title, url });
      $('copied').textContent = 'Shared the link.';
      return;
    } catch (error) {
      if (error.name === 'AbortError') return;  // the person closed the sheet
    }
  }
  await copy(url, 'the link');
}

// ---- Kept and recent characters, in the browser's own storage. A private
// window, a page from a file, a full or a refused storage: the lists work
// for as long as the page is open, and the page says so.

const storage = {
  memory: new Map(),
  unsaved: new Set(),  // keys whose last write the browser refused: memory is newer
  failed: false,
  read(key) {
    if (!this.unsaved.has(key)) {
      try {
        const value = window.localStorage.getItem(key);
        if (value !== null) return value;
      } catch {
        this.fail();
      }
    }
    return this.memory.has(key) ? this.memory.get(key) : null;
  },
  write(key, value) {
    this.memory.set(key, value);
    try {
      window.localStorage.setItem(key, value);
      this.unsaved.delete(key);
    } catch {
      this.unsaved.add(key);
      this.fail();
    }
  },
  fail() {
    if (this.failed) return;
    this.failed = true;
    const note = $('storage-note');
    note.textContent = 'This browser does not let the page keep anything (a private window, or storage that is off or full): your kept and recent characters last until the page is closed.';
    note.hidden = false;
  },
};

function seedList(key) {
  try {
    const list = JSON.parse(storage.read(key) || '[]');
    return Array.isArray(list) ? list.filter((s) => Number.isInteger(s) && s >= 0 && s < SEEDS) : [];
  } catch {
    return [];  // written by something else: start again
  }
}

function keptSeeds() { return seedList('backstory.kept'); }

function remember(seed) {
  const recent = [seed, ...seedList('backstory.recent').filter((s) => s !== seed)].slice(0, RECENT_MOST);
  storage.write('backstory.recent', JSON.stringify(recent));
  renderLists();
}

// Kept at the most KEPT_MOST: keeping one more lets the oldest go, and says so.
function toggleKept() {
  const kept = keptSeeds();
  const next = kept.includes(page.seed) ? kept.filter((s) => s !== page.seed) : [page.seed, ...kept].slice(0, KEPT_MOST);
  storage.write('backstory.kept', JSON.stringify(next));
  $('undo-clear').hidden = true;  // a clear is undone only before anything else is kept
  const gone = kept.filter((s) => !next.includes(s) && s !== page.seed);
  $('copied').textContent = gone.length === 0 ? ''
    : `Kept; the list holds ${KEPT_MOST} characters, so the oldest, ${nameOf(gone[0])} (seed ${gone[0]}), was let go.`;
  renderLists();
}

function renderList(list, seeds) {
  list.replaceChildren(...seeds.map((seed) => {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = addressOf(seed, page.q);
    link.dataset.seed = String(seed);
    link.textContent = nameOf(seed);
    if (seed === page.seed) link.setAttribute('aria-current', 'true');
    const label = document.createElement('span');
    label.className = 'list-seed';
    label.textContent = `seed ${seed}`;
    item.append(link, ' ', label);
    return item;
  }));
}

function renderLists() {
  const kept = keptSeeds();
  const recent = seedList('backstory.recent');
  renderList($('kept'), kept);
  renderList($('recent'), recent);
  $('kept-empty').hidden = kept.length > 0;
  $('recent-empty').hidden = recent.length > 0;
  $('clear-kept').hidden = kept.length === 0;
  $('clear-recent').hidden = recent.length === 0;
  const keep = $('keep');
  const isKept = kept.includes(page.seed);
  keep.setAttribute('aria-pressed', String(isKept));
  // A toggle keeps its name; only its state and its star change.
  keep.querySelector('.star').textContent = isKept ? '★' : '☆';
}

// ---- Find: chunks of seeds in order, handed to one worker per core; the
// first match in seed order wins, whatever worker finds it first.

function workerSource() {
  return [$('backstory-module'), $('backstory-api'), $('backstory-query'), $('backstory-worker')]
    .map((s) => s.textContent).join('\n;\n');
}

// The workers, made before they are needed (when the find field is
// reached) and kept from one search to the next.
function warmPool() {
  if (page.pool.length > 0 || page.module === null) return;
  const threads = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 32));
  const source = URL.createObjectURL(new Blob([workerSource()], { type: 'text/javascript' }));
  for (let i = 0; i < threads; i++) {
    const worker = new Worker(source);
    const member = { worker, rate: 0, inHand: 0 };
    worker.onmessage = (event) => onWorkerMessage(member, event.data);
    worker.onerror = (event) => {
      event.preventDefault();
      if (page.search) endSearch(`The search stopped: ${event.message}`);
      dropPool();
    };
    worker.postMessage({ type: 'init', module: page.module });
    page.pool.push(member);
  }
  URL.revokeObjectURL(source);
}

function dropPool() {
  for (const member of page.pool) member.worker.terminate();
  page.pool = [];
}

function setSearching(searching) {
  // Focus goes to the button that takes over, not to the page's body.
  const [on, off] = searching ? [$('stop'), $('find')] : [$('find'), $('stop')];
  on.disabled = false;
  if (document.activeElement === off) on.focus();
  off.disabled = true;
  $('find-progress').hidden = !searching;
}

function announce(message) {
  $('find-status').textContent = message;
  if (page.search) page.search.announced = performance.now();
}

function duration(seconds) {
  if (seconds < 1) return 'less than a second';
  const s = Math.round(seconds);
  if (s < 60) return `${s} s`;
  if (s < 3600) return `${Math.floor(s / 60)} min ${s % 60} s`;
  return `${Math.floor(s / 3600)} h ${Math.floor((s % 3600) / 60)} min`;
}

function percent(done, total) {
  const p = (100 * done) / total;
  return `${p < 10 ? p.toFixed(2) : p.toFixed(1)}%`;
}

// The visual line often; the live region at the start, at the end, and
// only every ANNOUNCE_MS between, so that a screen reader is not talked over.
function reportProgress(search, now) {
  const seconds = (now - search.started) / 1000;
  const rate = seconds > 0 ? search.looked / seconds : 0;
  const left = rate > 0 ? duration((search.total - search.looked) / rate) : 'a moment';
  const of = search.total === SEEDS ? `of the ${number(SEEDS)} seeds` : `of ${number(search.total)} seeds`;
  const line = `${percent(search.looked, search.total)} ${of} · ${number(Math.round(rate))} a second · about ${left} left`;
  if (now - search.drawn >= PROGRESS_MS) {
    search.drawn = now;
    $('find-bar').value = search.looked / search.total;
    $('find-progress-text').textContent = line;
  }
  if (now - search.announced >= ANNOUNCE_MS) announce(`Looked at ${percent(search.looked, search.total)} ${of}, about ${left} left.`);
}

function endSearch(message) {
  const search = page.search;
  if (!search) return null;
  page.search = null;
  for (const member of page.pool) member.inHand = 0;
  setSearching(false);
  if (message !== undefined) $('find-status').textContent = message;
  return search;
}

// Stopped by the person: the workers stop at once rather than after the
// chunks they hold.
function stopSearch() {
  const search = page.search;
  if (!search) return;
  endSearch(`Stopped after ${number(search.looked)} seeds (${percent(search.looked, search.total)}).`);
  dropPool();
}

// Hands the worker the next chunk, or nothing when the seeds are all out.
function nextChunk(search, member) {
  if (search.handedOut >= search.total) return;
  const size = member.rate > 0 ? Math.round(member.rate * CHUNK_MS) : CHUNK_FIRST;
  const count = Math.min(Math.max(CHUNK_FIRST, Math.min(size, CHUNK_MOST)), search.total - search.handedOut);
  const id = search.nextId++;
  search.chunks.set(id, { offset: search.handedOut, count, at: null, matches: 0, looked: 0, counted: false });
  member.worker.postMessage({ type: 'chunk', search: search.id, id, first: (search.first + search.handedOut) % SEEDS, count });
  search.handedOut += count;
  member.inHand++;
}

function onWorkerMessage(member, message) {
  const tally = page.tally;
  if (tally && message.search === tally.id && (message.type === 'done' || message.type === 'counted')) {
    record(tally, message);
    sayRarity(tally);
    return;
  }
  const search = page.search;
  if (!search || message.search !== search.id) return;
  if (message.type === 'counted') {
    record(search, message);
  } else if (message.type === 'ready') {
    if (message.error) endSearch(message.error);
  } else if (message.type === 'failed') {
    endSearch(`The search stopped: ${message.error}`);
    dropPool();
  } else if (message.type === 'done') {
    onChunkDone(search, member, message);
  }
}

// What a chunk's answer says of how many match: none, when it holds no
// match; when it does, its 'counted' says.
function record(search, message) {
  const chunk = search.chunks.get(message.id);
  if (!chunk) return null;
  if (message.type === 'done') {
    chunk.at = message.at;
    if (message.at < 0) Object.assign(chunk, { matches: 0, looked: chunk.count, counted: true });
  } else {
    Object.assign(chunk, { matches: message.matches, looked: message.looked, counted: true });
  }
  return chunk;
}

// 2,300 for 2,345.6: a rate read off a sample says no more.
function roughly(n) {
  if (n < 100) return String(Math.round(n));
  const step = 10 ** (Math.floor(Math.log10(n)) - 1);
  return number(Math.round(n / step) * step);
}

function rarityText(matches, looked) {
  if (matches === 1) {
    return `Only this one in the ${number(looked)} characters looked at: about 1 in ${roughly(looked)}, an estimate from a single match.`;
  }
  const one = looked / matches;
  if (one < 1.5) return `Nearly every character is like this: ${number(matches)} of the ${number(looked)} looked at.`;
  return `About 1 in ${roughly(one)} characters is like this: ${number(matches)} of the ${number(looked)} looked at.`;
}

// Once every chunk handed out has been counted, how rare the find is, from
// the matches among all the seeds looked at.
function sayRarity(search) {
  let matches = 0;
  let looked = search.clean;
  // The ranges of seeds counted, [first, count] each: a chunk that stopped
  // counting leaves a gap.
  const spans = [[search.first, search.clean]];
  for (const chunk of [...search.chunks.values()].sort((a, b) => a.offset - b.offset)) {
    if (!chunk.counted) return;
    matches += chunk.matches;
    looked += chunk.looked;
    const last = spans[spans.length - 1];
    if ((last[0] + last[1]) % SEEDS === (search.first + chunk.offset) % SEEDS) last[1] += chunk.looked;
    else spans.push([(search.first + chunk.offset) % SEEDS, chunk.looked]);
  }
  page.tally = null;
  page.rarity = { matches, looked, spans };
  $('find-rarity').textContent = rarityText(matches, looked);
}

function onChunkDone(search, member, message) {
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
      found(search, (search.first + done.offset + done.at) % SEEDS, done.offset + done.at + 1);
      return;
    }
    search.chunks.delete(search.frontier);
    search.frontier++;
    search.clean += done.count;
  }
  if (search.frontier >= search.nextId && search.handedOut >= search.total) {
    endSearch(search.total === SEEDS ? 'No story in the whole seed space says that.'
                                     : `No story of these ${number(search.total)} seeds says that.`);
    if (search.onFound) search.onFound(null);
    return;
  }
  while (member.inHand < 2 && search.handedOut < search.total) nextChunk(search, member);
  reportProgress(search, performance.now());
}

// A match: shown at once if the character on the page is still the one the
// search started from; if the person went on to another meanwhile, theirs
// stays and the match is offered.
function found(search, seed, looked) {
  const seconds = ((performance.now() - search.started) / 1000).toFixed(1);
  const after = `after looking at ${number(looked)} ${looked === 1 ? 'seed' : 'seeds'} (${seconds} s)`;
  const movedOn = page.shown !== search.shownAt;
  if (!movedOn && !search.typed) {
    endSearch(`Found seed ${seed} ${after}.`);
    showFound(seed);
  } else {
    const meanwhile = movedOn ? 'you went on to another character meanwhile' : 'you were typing meanwhile';
    endSearch(`Seed ${seed} says that, found ${after}; ${meanwhile}, so it is not shown.`);
    // The offer brings back the search that found it, whatever the form says now.
    page.offer = { seed, q: search.q, choice: search.choice, said: `Found seed ${seed} ${after}.` };
    const offer = $('find-show');
    offer.textContent = `Show seed ${seed}`;
    $('find-offer').hidden = false;
  }
  // The chunks handed out are looked at to their ends all the same: their
  // matches say how rare this is.
  page.tally = search;
  sayRarity(search);
  if (search.onFound) search.onFound(seed, looked);
}

// Whether there was a search to let go.
function forgetSearch() {
  if (page.q === '' && Object.keys(page.choice).length === 0) return false;
  page.q = '';
  page.choice = {};
  history.replaceState(null, '', addressOf(page.seed, page.q));
  followSearch();
  return true;
}

// The marks in the story shown and the lists' links follow the search the
// address keeps.
function followSearch() {
  renderParagraphs(page.text, marksOf(page.seed, page.text.slice(bannerLength(page.text))));
  renderLists();
}

// Searches `total` seeds upward from `first` (the whole space by default)
// for a character of the choices made in the form whose story says `text`.
function find(text, first, total = SEEDS, onFound = null) {
  if (page.search) endSearch();
  page.tally = null;
  page.rarity = null;
  $('find-offer').hidden = true;
  $('find-rarity').textContent = '';
  const chosen = choiceOfControls();
  if (chosen.error) {
    $('find-status').textContent = chosen.error;
    return false;
  }
  const where = conditionsOf(chosen.choice);
  const conditions = where.map(([condition]) => condition);
  const made = makeSearch(page.api, text, conditions);
  if (made.error) {
    // Nothing asked at all: the search before is let go, from the address,
    // the links and the marks.
    const forgot = blank(text) && conditions.length === 0 && forgetSearch();
    $('find-status').textContent = forgot ? `The search is let go. ${made.error}` : made.error;
    return false;
  }
  const reason = made.search.whyNone();
  made.search.free();
  // The search is kept in the address, so that a link brings it back.
  page.q = text.trim();
  page.choice = chosen.choice;
  history.replaceState(null, '', addressOf(page.seed, page.q));
  followSearch();
  if (reason !== null) {
    $('find-status').textContent = inPersonsWords(reason, where);
    if (onFound) onFound(null);
    return true;
  }
  warmPool();
  const search = {
    id: (find.searches = (find.searches || 0) + 1),
    first, total, onFound,
    shownAt: page.shown,
    typed: false,  // set by typing anywhere on the page while it runs
    q: page.q, choice: page.choice,
    chunks: new Map(), nextId: 0, handedOut: 0, frontier: 0, looked: 0, clean: 0,
    started: performance.now(), drawn: -Infinity, announced: -Infinity, firstAnswer: null,
  };
  page.search = search;
  find.last = search;
  // The query and two chunks go out at once: a worker takes them in order,
  // and holds the second while it looks at the first.
  for (const member of page.pool) {
    member.rate = 0;
    member.inHand = 0;
    member.worker.postMessage({ type: 'query', search: search.id, words: text, where: conditions });
    nextChunk(search, member);
    nextChunk(search, member);
  }
  setSearching(true);
  $('find-bar').value = 0;
  $('find-progress-text').textContent = `0% ${total === SEEDS ? `of the ${number(SEEDS)} seeds` : `of ${number(total)} seeds`}`;
  const threads = page.pool.length;
  announce(`Looking from seed ${first} upward on ${threads} ${threads === 1 ? 'thread' : 'threads'}; Escape stops.`);
  return true;
}

// ---- Start.

// The WebAssembly sits in the page as base64; it is decoded and compiled
// once, and the compiled module serves the page and every worker.
function wasmBytes() {
  const text = $('backstory-wasm').textContent.trim();
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The page's own core is made at once, compiled and instantiated in the
// same task: the module is small, and V8 compiles its functions lazily, so
// this takes a millisecond or two where the asynchronous way waits for
// other threads' turns (20 to 30 ms on a busy machine). Where a browser
// refuses to compile on the page's thread (a RangeError), the asynchronous
// way.
async function compileCore() {
  const bytes = wasmBytes();
  try {
    return new WebAssembly.Module(bytes);
  } catch {
    return WebAssembly.compile(bytes);
  }
}

function makeCore(module) {
  return createBackstory({
    instantiateWasm(imports, receive) {
      let instance;
      try {
        instance = new WebAssembly.Instance(module, imports);
      } catch {
        WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
        return {};
      }
      receive(instance, module);
      return {};
    },
  });
}

// Served over http(s), the page can be installed and works offline; from a
// file neither is possible, and asking would only fill the console.
function offerInstall() {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  const touch = document.createElement('link');
  touch.rel = 'apple-touch-icon';
  touch.href = 'icon-192.png';
  document.head.append(manifest, touch);
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => {});  // the page works without it
  }
}

async function start() {
  try {
    page.module = await compileCore();
    page.core = await makeCore(page.module);
    page.api = backstoryCore.bind(page.core);
  } catch (error) {
    showNotice(`This browser cannot run the program that tells the stories (${error.message}): it needs WebAssembly with SIMD, as in Chrome or Edge 91, Firefox 89 or Safari 16.4 and later.`);
    return;
  }
  // Open where there is room beside the story; on a phone, one line until
  // asked. Printed, always whole.
  const card = $('card');
  card.open = !window.matchMedia('(max-width: 40rem)').matches;
  let openBefore = card.open;
  window.addEventListener('beforeprint', () => { openBefore = card.open; card.open = true; });
  window.addEventListener('afterprint', () => { card.open = openBefore; });
  window.addEventListener('hashchange', () => fromAddress(false));
  fromAddress(true);
  (window.requestIdleCallback || ((call) => setTimeout(call, 50)))(fillChoices, { timeout: 500 });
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
  // The skip link goes to the story without touching the address, which
  // holds the character.
  $('skip').addEventListener('click', (event) => {
    event.preventDefault();
    focusStory();
  });
  $('keep').addEventListener('click', toggleKept);
  // The download is a link, which Space does not follow; it looks and is
  // reached as a button, so it takes Space as the buttons beside it do.
  $('download').addEventListener('keydown', (event) => {
    if (event.key !== ' ') return;
    event.preventDefault();
    $('download').click();
  });
  if (typeof navigator.share === 'function') $('copy-link').textContent = 'Share link';
  $('copy-link').addEventListener('click', shareLink);
  $('copy-text').addEventListener('click', () => copy(asPlainText(page.text), 'as text'));
  $('copy-markdown').addEventListener('click', () => copy(asMarkdown(page.text, page.seed), 'as Markdown'));
  // Clearing can be undone until something else is kept.
  let cleared = [];
  $('clear-kept').addEventListener('click', () => {
    cleared = keptSeeds();
    storage.write('backstory.kept', '[]');
    renderLists();
    const undo = $('undo-clear');
    undo.textContent = `Undo: keep the ${cleared.length === 1 ? 'character' : `${cleared.length} characters`} again`;
    undo.hidden = false;
    undo.focus();
  });
  $('undo-clear').addEventListener('click', () => {
    storage.write('backstory.kept', JSON.stringify([...cleared, ...keptSeeds().filter((s) => !cleared.includes(s))].slice(0, KEPT_MOST)));
    $('undo-clear').hidden = true;
    renderLists();
    $('clear-kept').focus();
  });
  $('clear-recent').addEventListener('click', () => {
    storage.write('backstory.recent', '[]');
    renderLists();
    // The focus stays where the list was, and the page where it is.
    $('recent-title').focus({ preventScroll: true });
    $('shown-status').textContent = 'Cleared the recent characters.';
  });
  // A pointer over the form or the focus in it: a search is near.
  for (const near of ['focusin', 'pointerover']) {
    $('find-form').addEventListener(near, () => { fillChoices(); warmPool(); });
  }
  $('find-form').addEventListener('submit', (event) => {
    event.preventDefault();
    find($('query').value, (page.seed + 1) % SEEDS);
  });
  // Enter in a field starts the search anew while one runs: the form's own
  // submission waits for Find, which a running search disables.
  $('find-form').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || !page.search || event.target.tagName !== 'INPUT') return;
    // Enter that ends a composition (an input method's) or is held down starts nothing.
    if (event.isComposing || event.keyCode === 229 || event.repeat) return;
    event.preventDefault();
    find($('query').value, (page.seed + 1) % SEEDS);
  });
  $('stop').addEventListener('click', stopSearch);
  // Any character: the choices go from the form and from the address; for a
  // search that runs, that is changing the form, as typing is.
  $('choices-clear').addEventListener('click', () => {
    const chosen = [...document.querySelectorAll('#choices select, #choices input')].some((c) => c.value !== '');
    if (page.search && chosen) page.search.typed = true;
    showChoice({});
    if (Object.keys(page.choice).length === 0) return;
    page.choice = {};
    history.replaceState(null, '', addressOf(page.seed, page.q));
    followSearch();
  });
  $('find-show').addEventListener('click', () => {
    const offer = page.offer;
    $('find-offer').hidden = true;
    page.q = offer.q;
    page.choice = offer.choice;
    $('query').value = offer.q;
    showChoice(offer.choice);
    $('find-status').textContent = offer.said;
    showFound(offer.seed);
  });
  // Typing while a search runs is moving on, as going to another character
  // is: a match then is offered, and takes neither the field nor the focus.
  document.addEventListener('input', () => { if (page.search) page.search.typed = true; });
  // A character chosen in a list is shown as a found one is: in view, its
  // heading focused (the list it was chosen in is drawn anew). A click with
  // a modifier opens it elsewhere, as links do.
  for (const list of [$('kept'), $('recent')]) {
    list.addEventListener('click', (event) => {
      const link = event.target.closest('a');
      if (!link || event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
      event.preventDefault();
      go(Number(link.dataset.seed));
      focusStory();
    });
  }
  // Another tab changed the lists: they are shown as they now stand.
  window.addEventListener('storage', (event) => {
    if (event.key === null || event.key.startsWith('backstory.')) renderLists();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && page.search) {
      event.preventDefault();
      stopSearch();
    }
  });
  // For the tests and the benchmark: the same page, driven from outside.
  window.backstoryPage = {
    find, show: go, text: () => page.text, seed: () => page.seed, asPlainText, asMarkdown,
    // How rare the last find is: { matches, looked, spans }, once counted.
    rarity: () => page.rarity,
    // When the first chunk came back, in ms after the search started.
    firstAnswer: () => (find.last ? find.last.firstAnswer : null),
  };
  document.documentElement.dataset.ready = 'true';
  offerInstall();
}

start();
