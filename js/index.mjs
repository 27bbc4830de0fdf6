// backstory: the background stories of fantasy role-playing-game
// characters, told by the program's own core compiled to WebAssembly. Every
// story is the one that `backstory` prints when its tick count is the seed,
// byte for byte.
//
// The core is instantiated once, when this module is first imported, so
// every call below is synchronous.
import createCore from './core.mjs';
import { bind, SEEDS } from './backstory.mjs';

const core = bind(await createCore());

export const {
  // tell(seed): the story, exactly the program's bytes (CR LF line ends).
  tell,
  // character(seed): the character's facts, as backstory-lab --format jsonl.
  character,
  // card(seed): the character at a glance, [label, text] pairs.
  card,
  // facts(): the facts a condition can name, with their values.
  facts,
  // markdown(seed): as backstory-lab --format markdown.
  markdown,
  // find({ where, words, from, within }): the first seed found, or null.
  find,
  // new Search({ where, words }): one search, run over many ranges.
  Search,
} = core;

// The core's version, as backstory-lab --version gives it ("3.26").
export const version = core.version();

export { SEEDS };
