// The calls of the backstory package, ES modules only. Every seed is a
// whole number from 0 to 4294967295; anything else throws a RangeError.
// Options of another shape than declared (a string for the options, a
// number for the words) throw a TypeError, and a NUL in a condition or the
// words an Error; find rejects with the same errors. The core is compiled
// on first use (a few milliseconds), or by `await ready()`.

/** A parent of the character. */
export interface Parent {
  name: string;
  /** How the world sees them: "renowned", "humble", "loving" for a housewife, ... */
  standing: string;
  trade: string;
  /** The story's words for the trade, where they say more ("dwarf-slayer"). */
  tradeInStory?: string;
}

/** The facts of a character, as backstory-lab --format jsonl gives them. */
export interface Character {
  name: string;
  sex: 'male' | 'female';
  /** The catalogue's name, or "furry", "dragon" or "hybrid". */
  race: string;
  /** The story's words for the race, where they say more. */
  raceInStory?: string;
  /** The animal of a furry. */
  species?: string;
  world: string;
  father: Parent;
  mother: Parent;
  /** Brothers and sisters born, before any childhood loss. */
  brothers: number;
  brothersInStory?: string;
  sisters: number;
  sistersInStory?: string;
  /** The last trade the character took up. */
  trade: string;
  tradeInStory?: string;
  age: number;
  alignment: string;
  /** Missing where the story has no weapon line. */
  weapon?: string;
  heightInches: number;
  weightLbs: number;
  married: boolean;
  sons: number;
  /** How the story words the count, as "innumerable". */
  sonsInStory?: string;
  daughters: number;
  daughtersInStory?: string;
  gold: number;
  wealth: string;
}

/**
 * A fact that a condition can name: `label` is its label on the character card, where it has a line
 * of its own ("Race"); `choice` how a page offers it, where it does (one of its values, a range of
 * numbers, yes or no).
 */
export type Fact = { key: string; label?: string; choice?: 'list' | 'range' | 'yes/no' } & (
  | { kind: 'words'; values: string[] }
  | { kind: 'text' }
  | { kind: 'number'; least: number; most: number }
  | { kind: 'yes/no' }
);

export interface SearchOptions {
  /** Conditions as backstory-lab --where reads them: "race=dwarf", "age>=100", "married", "married=no". */
  where?: string[] | string;
  /** What the story must say: words and "quoted phrases", or a /regular expression/. */
  words?: string;
}

export interface FindOptions extends SearchOptions {
  /** The first seed looked at (default 0); the search goes on from 0 after 4294967295. */
  from?: number;
  /** How many seeds to look at, at the most (default: all 4294967296). */
  within?: number;
}

/** How far a find has got. */
export interface FindProgress {
  /** Seeds looked at so far. */
  looked: number;
  /** Seeds the find looks at, at the most. */
  within: number;
}

export interface AsyncFindOptions extends FindOptions {
  /** How many workers look at once (1 to 256, default 1); the answer is the same for any number. */
  threads?: number;
  /** Aborting it stops the workers at once, and find rejects with its reason. */
  signal?: AbortSignal;
  /** Called after each range of seeds a worker has looked at (some 65536). */
  onProgress?: (progress: FindProgress) => void;
}

export interface SyncFindOptions extends FindOptions {
  /** Required, and at most FIND_SYNC_MOST: findSync holds the caller's thread while it looks. */
  within: number;
}

/** The story of `seed`: the banner and four paragraphs, CR LF line ends, exactly the program's bytes. */
export function tell(seed: number): string;
/** The facts of the character of `seed`. */
export function character(seed: number): Character;
/** The character of `seed` at a glance: [label, text] pairs, from "Name" to "Wealth". */
export function card(seed: number): [string, string][];
/** The facts a condition can name, in the order of the character's keys. */
export function facts(): Fact[];
/** The story of `seed` as backstory-lab --format markdown writes it. */
export function markdown(seed: number): string;
/** Resolves once the core is compiled; every other call compiles it on first use otherwise. */
export function ready(): Promise<void>;
/**
 * The first seed from `from` upward whose character meets every condition and whose story says the
 * words, or null, looked for in workers (Node's worker_threads, a browser's module Workers): the
 * caller's thread is never held, however long it looks (all 4294967296 seeds take over an hour on one
 * core). A condition or words that do not hold reject with an Error with the core's message.
 */
export function find(options: AsyncFindOptions): Promise<number | null>;
/**
 * find on the caller's thread, for at most FIND_SYNC_MOST seeds (`within` is required): it holds the
 * thread for up to a second or so.
 */
export function findSync(options: SyncFindOptions): number | null;
/** The most seeds findSync looks at: 1048576. */
export const FIND_SYNC_MOST: number;

/**
 * A search made once and run over as many ranges of seeds as wanted; free() it when done. It has
 * [Symbol.dispose] too, so `using` frees it at the end of its block; one never freed is freed when
 * it is collected.
 */
export class Search {
  /** Throws an Error with the core's message for a condition or words that do not hold. */
  constructor(options?: SearchOptions);
  /** null when some character may be found; otherwise why none can be. */
  whyNone(): string | null;
  /**
   * Looks at `count` seeds (a whole number from 0 to 2^31, else a RangeError) from `first` upward: the first found, or
   * null, and how many were looked at. After free() it throws, as whyNone() does. It holds the caller's thread while it
   * looks: use it in a worker, or with small counts.
   */
  run(first: number, count: number): { found: number | null; looked: number };
  free(): void;
}

/** The core's version, as backstory-lab --version gives it ("3.26"). */
export const version: string;
/** The number of seeds, 2^32. */
export const SEEDS: number;
