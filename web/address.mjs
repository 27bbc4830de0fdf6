// The address: #seed=N, the choices (&race=dwarf&age=100-) and &q=... for
// the search, read however a person or a chat wrote it and written as the
// page writes it. Pure: what the core takes is asked of `judge`:
//   judge.takes(conditions)  null, or why no character meets them
//   judge.refuses(q)         null, or why the core cannot look for q
import { SEEDS } from '../js/backstory.mjs';
import { wordsOf } from './facts.mjs';
import { asciiDigits, sentence, shorten, typed } from './say.mjs';

const QUOTED = 40;  // characters of a bad part quoted back

// A seed as the field or the address gives it: decimal digits (of any
// script a keyboard types), 0 to 2^32-1, leading zeros or not; else null.
export function parseSeed(text) {
  const digits = asciiDigits(typed(text).trim());
  if (!/^[0-9]+$/.test(digits)) return null;
  const seed = Number(digits);
  return seed < SEEDS ? seed : null;
}

// A query as the field or the address gives it: typed text, without the
// spaces around it that the core would trim.
export const queryOf = (text) => typed(text).replace(/^[ \t\n\r\v\f]+|[ \t\n\r\v\f]+$/g, '');

// null for a broken %-escape rather than the URIError it throws. A + is a
// space, as in a form's address (the page writes a + as %2B).
function decoded(text) {
  try {
    return decodeURIComponent(text.replace(/\+/g, ' '));
  } catch {
    return null;
  }
}

// A range as the form reads its two fields: spaces anywhere, digits of any
// script; [from, to] with '' for an open end, or null.
function rangeOf(text) {
  const clean = asciiDigits(typed(text)).replace(/ /g, '');
  const range = /^([0-9]{0,10})-([0-9]{0,10})$/.exec(clean) || /^(([0-9]{1,10}))$/.exec(clean);
  if (!range || range[1] + range[2] === '') return null;
  return [range[1], range[2]].map((n) => (n === '' ? '' : String(Number(n))));
}

// The choice of `key` given as `raw` (still %-encoded): [value] or [null,
// what is wrong].
function chosen({ key, choice }, raw, judge) {
  const text = decoded(raw);
  const shown = `“${shorten(text === null ? raw : text, QUOTED)}”`;
  if (choice === 'range') {
    const range = text === null ? null : rangeOf(text);
    if (range === null) return [null, `${shown} is no range of ${wordsOf(key).noun} (from-to, as 100-200 or 100-)`];
    const where = [...(range[0] === '' ? [] : [`${key}>=${range[0]}`]), ...(range[1] === '' ? [] : [`${key}<=${range[1]}`])];
    const reason = judge.takes(where);
    return reason === null ? [range] : [null, `${shown} is no range of ${wordsOf(key).noun} a character can have`];
  }
  const value = text === null ? null : typed(text).trim();
  if (choice === 'yes/no') {
    // Alone it is yes, as for the core; true and false are yes and no.
    const answer = { '': 'yes', yes: 'yes', true: 'yes', no: 'no', false: 'no' }[value === null ? 'x' : value.toLowerCase()];
    return answer ? [answer] : [null, `${shown} is no answer to ${key} (yes or no)`];
  }
  if (value === '') return [null, `${key} is given no value`];
  if (value !== null && judge.takes([`${key}=${value}`]) === null) return [value];
  return [null, `${shown} is no ${key} a character can have`];
}

// What `hash` holds: null when it names none of the page's keys (another
// anchor); else { seed, q, choice, problems }, where seed is a number, null
// (unreadable) or undefined (none given: a new character), `seedText` the
// seed as given, and each problem a part said and left out: a bad choice,
// a part the page does not read, a search that cannot be read or that the
// core refuses.
// With `choices` null (not yet read from the core), only the seed and the
// search are read.
export function readAddress(hash, choices, judge) {
  const byKey = new Map((choices || []).map((c) => [c.key, c]));
  const fields = new Map();
  const unread = [];
  for (const part of hash.replace(/^#/, '').split('&')) {
    if (part === '') continue;
    const equals = part.indexOf('=');
    const key = (equals < 0 ? part : part.slice(0, equals)).toLowerCase();
    if (key === 'seed' || key === 'q' || byKey.has(key)) fields.set(key, equals < 0 ? '' : part.slice(equals + 1));
    else if (choices) unread.push(part);
  }
  if (fields.size === 0) return null;
  const problems = [];
  const choice = {};
  for (const made of choices || []) {
    if (!fields.has(made.key)) continue;
    const [value, wrong] = chosen(made, fields.get(made.key), judge);
    if (wrong) problems.push(wrong);
    else choice[made.key] = value;
  }
  for (const part of unread) problems.push(`“${shorten(decoded(part) ?? part, QUOTED)}” is nothing the page reads`);
  let q = '';
  let search = null;
  if (fields.has('q')) {
    const text = decoded(fields.get('q'));
    const asked = text === null ? '' : queryOf(text);
    const refused = asked === '' ? null : judge.refuses(asked);
    if (text === null) search = 'The search in that address is not readable, so it is left out.';
    else if (refused !== null) search = `The search in that address is left out. ${refused}`;
    else q = asked;
  }
  const raw = fields.get('seed');
  const seedText = raw === undefined ? '' : decoded(raw) ?? raw;
  const seed = raw === undefined || (decoded(raw) !== null && typed(seedText).trim() === '') ? undefined
    : decoded(raw) === null ? null : parseSeed(seedText);
  return { seed, seedText, q, search, choice, problems };
}

// The address of `seed` with the choice and the search, as the page writes
// it. One that ends in punctuation (a height, 5'6''; a full stop) would
// lose it to a chat's linking: that last character is written %-escaped.
export function writeAddress(seed, q, choice, choices) {
  let address = `#seed=${seed}`;
  for (const { key, choice: kind } of choices) {
    const value = choice[key];
    if (value === undefined) continue;
    address += kind === 'range' ? `&${key}=${value[0]}-${value[1]}` : `&${key}=${encodeURIComponent(value)}`;
  }
  address += q ? `&q=${encodeURIComponent(q)}` : '';
  return address.replace(/[.!'()*]$/, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
}

// What was said of an address, as one notice: the seed first, then the
// search, then the choices left out.
export function noticeOf({ seed, seedText, search, problems }) {
  const said = [];
  if (seed === null) {
    said.push(`"${shorten(seedText, QUOTED)}" is not a seed (a whole number from 0 to 4294967295), so here is a new character instead.`);
  }
  if (search) said.push(search);
  if (problems.length > 0) {
    said.push(sentence(`${problems.join('; ')}: ${problems.length === 1 ? 'that choice is' : 'those choices are'} left out`));
  }
  return said.join(' ');
}
