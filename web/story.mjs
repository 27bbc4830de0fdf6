// The character shown: its heading, its card, its story with what a search
// looked for marked, its download; and the story as text and Markdown.
const $ = (id) => document.getElementById(id);

// Where the story starts after the banner, which is the same in every story.
const bannerLength = (text) => text.indexOf('\r\n\r\n') + 4;
export const storyOf = (text) => text.slice(bannerLength(text));

// The story without the banner, a sentence a line, paragraphs apart.
export function asPlainText(text) {
  const paragraphs = storyOf(text).split('\r\n\r\n').filter((p) => p.length > 0);
  return `${paragraphs.map((p) => p.split('\r\n').join('\n')).join('\n\n')}\n`;
}

// The story's paragraphs, with the [start, end) ranges of the story text in
// <mark>; a line end is a space, inside a range a marked one.
function renderParagraphs(text, ranges) {
  const story = storyOf(text);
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
function renderCard(lines) {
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

// The story view. `api` is the core's calls; `marksOf(seed, story)` the
// ranges to mark in a story.
export function storyView(api, marksOf) {
  let seed = null;
  let text = '';
  let url = null;
  let shown = 0;

  function mark() {
    renderParagraphs(text, marksOf(seed, storyOf(text)));
  }

  // Shows `seed`; `quiet`: a status says it, so the short line for a
  // screen reader is left empty. Returns the name.
  function show(next, quiet) {
    seed = next;
    shown++;
    text = api.tell(seed);
    const name = renderCard(api.card(seed));
    $('name').textContent = name;
    $('seed-shown').textContent = String(seed);
    mark();
    $('seed').value = String(seed);
    $('seed').removeAttribute('aria-invalid');
    const download = $('download');
    if (url) URL.revokeObjectURL(url);
    url = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    download.href = url;
    download.download = `backstory-${seed}.txt`;
    $('copied').textContent = '';
    // Said once, short: the story itself is there to be read.
    $('shown-status').textContent = quiet ? '' : `${name}, seed ${seed}.`;
    document.title = `${name}: backstory`;
    if (!performance.getEntriesByName('first-story').length) performance.mark('first-story');
    return name;
  }

  // The heading, in view and focused: after a search the story is far from
  // the find field, on a phone out of sight.
  function focus() {
    const heading = $('name');
    heading.focus({ preventScroll: true });
    heading.scrollIntoView({ block: 'start' });
  }

  return {
    show, focus, mark,
    seed: () => seed,
    text: () => text,
    // Counts the characters shown, so that a search knows whether another came.
    shown: () => shown,
  };
}
