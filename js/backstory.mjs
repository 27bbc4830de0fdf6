// The calls of backstory's core, over its WebAssembly: the same for the npm
// package (index.mjs), the page and its search workers. `bind` takes the
// instantiated core (its exports and its memory) and gives the calls; with
// { library: true } (the npm package) a refusal is said as the libraries
// say theirs: one clause, pointing to facts() where the lab's points to
// --list. The page says the find field's refusals as sentences.
//
// Every story is plain ASCII, so a byte of the core's memory is a character
// here; what a person types is handed over as UTF-8.

const OK = 0;
const BUFFER_TOO_SMALL = 1;
const NOT_FOUND = 3;
const STOPPED = 4;
// The core's runs take at most this many seeds at a time: a 64-bit count
// does not cross into JavaScript as one number.
const RUN_MOST = 0x80000000;
export const SEEDS = 4294967296;

// A refusal of the core as the libraries say it (backstory_facts() in C,
// facts() here): no capital to start it, no full stop to end it.
export function said(message) {
  let text = message.replace(/ \(--list names them\)$/, ' (facts() names them)')
    .replace(/ \(--list [A-Za-z.]+ shows (them|its values)\)$/, ' (facts() gives its values)');
  if (/^[A-Z][a-z]/.test(text)) text = text[0].toLowerCase() + text.slice(1);
  if (text.endsWith('.') && !text.endsWith('..')) text = text.slice(0, -1);
  return text;
}

// A value as a refusal shows it: a string in quotes, so that '5' is not
// taken for the number 5, a bigint with its n, an object as its JSON.
export function shown(value) {
  if (typeof value === 'string') return `'${value}'`;
  if (typeof value === 'bigint') return `${value}n`;
  if (typeof value === 'object' && value !== null) {
    try {
      const json = JSON.stringify(value);
      if (json !== undefined) return json;
    } catch {
      // A cycle, say: said as JavaScript says it.
    }
  }
  return String(value);
}

export function bind(core, { library = false } = {}) {
  const memory = () => core.HEAPU8;
  const encoder = new TextEncoder();
  const refusal = library ? said : (message) => message;
  // A search that is never freed gives its memory back when it is collected.
  const unfreed = typeof FinalizationRegistry === 'function'
    ? new FinalizationRegistry((handle) => core._backstory_search_free(handle))
    : null;

  // The core's memory grows to 2 GiB at the most; past that its malloc gives
  // 0, where writing would overwrite the core's own data.
  function malloc(size) {
    const at = core._malloc(size);
    if (at === 0) throw new Error(`the core's memory ran out (${size} bytes more asked)`);
    return at;
  }

  // Calls `call(buffer, capacity, lengthAt)` with a buffer kept from call to
  // call, and once more with a larger one when the text does not fit (a
  // story fits the first: the core would otherwise tell it twice); returns
  // the text.
  let kept = { at: 0, capacity: 0 };
  function text(call) {
    const lengthAt = malloc(4);
    try {
      if (kept.capacity === 0) kept = { at: malloc(8192), capacity: 8192 };
      let status = call(kept.at, kept.capacity, lengthAt);
      if (status === BUFFER_TOO_SMALL) {
        const capacity = core.HEAPU32[lengthAt >>> 2] + 1;
        core._free(kept.at);
        kept = { at: 0, capacity: 0 };
        kept = { at: malloc(capacity), capacity };
        status = call(kept.at, kept.capacity, lengthAt);
      }
      if (status !== OK) throw new Error(statusText(status));
      return ascii(kept.at, core.HEAPU32[lengthAt >>> 2]);
    } finally {
      core._free(lengthAt);
    }
  }

  // Bytes of the core's memory as a string: ASCII, so UTF-8 reads them as
  // they are, some twenty times faster than String.fromCharCode.
  const decoder = new TextDecoder();
  function ascii(at, length) {
    return decoder.decode(memory().subarray(at, at + length));
  }

  // A string for the core, which ends it at a NUL: one inside would cut
  // what was asked short without a word, so it is refused.
  function cString(value, what) {
    if (value.includes('\0')) throw new Error(`${what} holds a NUL character, which no story has`);
    const bytes = encoder.encode(value);
    const at = malloc(bytes.length + 1);
    memory().set(bytes, at);
    memory()[at + bytes.length] = 0;
    return at;
  }

  function cText(at) {
    let end = at;
    while (memory()[end] !== 0) end++;
    return ascii(at, end - at);
  }

  function statusText(status) {
    return cText(core._backstory_status_text(status));
  }

  function checkSeed(seed) {
    if (!Number.isInteger(seed) || seed < 0 || seed >= SEEDS) {
      throw new RangeError(`a seed is a whole number from 0 to 4294967295, not ${shown(seed)}`);
    }
    return seed >>> 0;
  }

  // The options of a search: an object (or nothing) of the keys `call`
  // takes, its conditions a string or an array of strings, its words a
  // string. Anything else would be read as no condition or no words, or
  // from the first seed, an answer to another question.
  function checkOptions(options, call, keys) {
    if (options === undefined) return { where: [], words: '' };
    if (options === null || typeof options !== 'object' || Array.isArray(options)) {
      throw new TypeError(`${call} takes an object such as { where: 'race=dwarf', words: 'married' }, not ${shown(options)}`);
    }
    const unknown = Object.keys(options).find((key) => !keys.includes(key));
    if (unknown !== undefined) {
      throw new TypeError(`${call} takes no option '${unknown}' (its options: ${keys.join(', ')})`);
    }
    const { where = [], words = '' } = options;
    const conditions = typeof where === 'string' ? [where] : where;
    if (!Array.isArray(conditions) || conditions.some((c) => typeof c !== 'string')) {
      throw new TypeError(`where is a condition such as 'race=dwarf', or an array of them, not ${shown(where)}`);
    }
    if (typeof words !== 'string') throw new TypeError(`words is a string such as 'married', not ${shown(words)}`);
    return { ...options, where: conditions, words };
  }

  // A search: conditions on the character's facts and words its story must
  // say, made once and run over as many ranges of seeds as wanted.
  class Search {
    constructor(options) {
      const { where, words } = checkOptions(options, 'Search', ['where', 'words']);
      const at = malloc(4);
      try {
        const status = core._backstory_search_new(at);
        if (status !== OK) throw new Error(statusText(status));
        this.handle = core.HEAPU32[at >>> 2];
      } finally {
        core._free(at);
      }
      unfreed?.register(this, this.handle, this);
      try {
        for (const condition of where) this.#call(core._backstory_search_where, condition, 'a condition');
        if (words) this.#call(core._backstory_search_words, words, 'words');
      } catch (error) {
        this.free();
        throw error;
      }
    }

    #call(fn, value, what) {
      const at = cString(value, what);
      try {
        if (fn(this.#live(), at) !== OK) throw new Error(refusal(cText(core._backstory_search_error(this.handle))));
      } finally {
        core._free(at);
      }
    }

    // The core's handle, while the search is not freed.
    #live() {
      if (!this.handle) throw new Error('this search was freed');
      return this.handle;
    }

    // null when some character may be found; else why none can be.
    whyNone() {
      return core._backstory_search_check(this.#live()) === OK
        ? null
        : refusal(cText(core._backstory_search_error(this.handle)));
    }

    // The first seed found among `count` (at most 2^31) from `first` upward,
    // going on from 0 after the last, or null; and how many were looked at.
    run(first, count) {
      if (!Number.isInteger(count) || count < 0 || count > RUN_MOST) {
        throw new RangeError(`a run looks at a whole number of seeds from 0 to 2147483648, not ${shown(count)}`);
      }
      const handle = this.#live();
      const seed = checkSeed(first);
      const out = malloc(8);
      try {
        const status = core._backstory_search_chunk(handle, seed, count, out, out + 4);
        if (status !== OK && status !== NOT_FOUND && status !== STOPPED) {
          throw new Error(refusal(cText(core._backstory_search_error(this.handle))));
        }
        const looked = core.HEAPU32[(out + 4) >>> 2];
        return { found: status === OK ? core.HEAPU32[out >>> 2] : null, looked };
      } finally {
        core._free(out);
      }
    }

    free() {
      if (this.handle) {
        unfreed?.unregister(this);
        core._backstory_search_free(this.handle);
      }
      this.handle = 0;
    }
  }
  // `using search = new Search(...)` frees it at the end of its block.
  const dispose = typeof Symbol.dispose === 'symbol' ? Symbol.dispose : Symbol.for('nodejs.dispose');
  Search.prototype[dispose] = Search.prototype.free;

  // The options of a find, checked: `more` names the keys a call takes
  // besides where, words, from and within.
  function findOptions(options, call, more = []) {
    const checked = checkOptions(options, call, ['where', 'words', 'from', 'within', ...more]);
    const { from = 0, within = SEEDS } = checked;
    if (!Number.isInteger(within) || within < 0 || within > SEEDS) {
      throw new RangeError(`within is a whole number from 0 to 4294967296, not ${shown(within)}`);
    }
    return { ...checked, from: checkSeed(from), within };
  }

  return {
    version: () => cText(core._backstory_version()),
    // The story of a seed, exactly the program's bytes: banner, four
    // paragraphs, CR LF line ends.
    tell: (seed) => text((b, c, l) => core._backstory_tell(checkSeed(seed), b, c, l)),
    // The character's facts, as backstory-lab's JSON Lines give them.
    character: (seed) => JSON.parse(text((b, c, l) => core._backstory_character(checkSeed(seed), b, c, l))),
    // The facts a condition can name, with every value a words fact can take.
    facts: () => JSON.parse(text((b, c, l) => core._backstory_facts(b, c, l))),
    // As backstory-lab --format markdown.
    markdown: (seed) => text((b, c, l) => core._backstory_markdown(checkSeed(seed), b, c, l)),
    // The character at a glance: [label, text] pairs.
    card: (seed) => JSON.parse(text((b, c, l) => core._backstory_card(checkSeed(seed), b, c, l))),
    Search,
    // How the core reads `words`: { expression, terms }, the words and
    // phrases or the one expression's source. Words it refuses throw.
    terms(words) {
      if (typeof words !== 'string') throw new TypeError(`words is a string such as 'married', not ${shown(words)}`);
      const at = cString(words, 'words');
      try {
        return JSON.parse(text((b, c, l) => core._backstory_terms(at, b, c, l)));
      } finally {
        core._free(at);
      }
    },
    findOptions,
    // The first seed from `from` upward (within `within` seeds, all of them
    // by default) whose character meets `where` and whose story says
    // `words`, or null. A condition or words that do not hold throw.
    find(options) {
      const { where, words, from, within } = findOptions(options, 'find');
      let first = from;
      const search = new Search({ where, words });
      try {
        if (search.whyNone() !== null) return null;
        for (let left = within; left > 0;) {
          const count = Math.min(left, RUN_MOST);
          const { found } = search.run(first, count);
          if (found !== null) return found;
          first = (first + count) % SEEDS;
          left -= count;
        }
        return null;
      } finally {
        search.free();
      }
    },
  };
}
