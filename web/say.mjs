// How the page says things: numbers, counts, times, shares, how rare a
// find is, a person's input quoted back, and typed text made one thing
// however it was typed or pasted. Pure: no page, no core.

// 4,294,967,296. Not toLocaleString: its first call sets up the locale's
// number formats, 40 ms in which a search's first answers wait.
export const number = (n) => String(n).replace(/\B(?=(\d{3})+(?!\d))/g, ',');

// "1 seed", "2,345 seeds".
export const count = (n, one, many = `${one}s`) => `${number(n)} ${n === 1 ? one : many}`;

// Long input quoted back whole would push the page wider than any screen.
// Counted in characters, so that none is cut in two.
export function shorten(text, most = 60) {
  const characters = Array.from(text);
  return characters.length <= most ? text : `${characters.slice(0, most - 1).join('')}…`;
}

// A character quoted in a message: as it is where it can be seen, by its
// code point where it cannot (a control, a space of another kind).
export function named(character) {
  const code = character.codePointAt(0);
  const hex = `U+${code.toString(16).toUpperCase().padStart(4, '0')}`;
  return /[\p{L}\p{N}\p{P}\p{S}]/u.test(character) ? `“${character}”` : `the character ${hex}`;
}

// One sentence: a capital first and a full stop last.
export function sentence(text) {
  const said = text.trim();
  if (said === '') return said;
  return `${said[0].toUpperCase()}${said.slice(1)}${/[.!?]$/.test(said) ? '' : '.'}`;
}

// Only spaces, as the core counts them.
export const blank = (text) => /^[ \t\n\r\v\f]*$/.test(text);

// Spaces of other kinds (a no-break space copied from a page, an ideograph
// space) are spaces; marks that show nothing (a byte-order mark, a zero
// width space or joiner) are nothing. The same for the field and the link,
// so that a search reads the same before and after the address keeps it.
export const typed = (text) => text.replace(/[\u00a0\u1680\u2000-\u200a\u202f\u205f\u3000]/g, ' ')
  .replace(/[\ufeff\u200b-\u200d\u2060\u00ad]/g, '');

// Digits as a keyboard may type them (full width, Arabic-Indic, Eastern
// Arabic-Indic), as 0 to 9; no other character.
export const asciiDigits = (text) =>
  text.replace(/[\uff10-\uff19\u0660-\u0669\u06f0-\u06f9]/g, (d) => String((d.charCodeAt(0) & 0xf) % 10));

export function duration(seconds) {
  if (seconds < 1) return 'less than a second';
  const s = Math.round(seconds);
  if (s < 60) return `${s} s`;
  if (s < 3600) return `${Math.floor(s / 60)} min ${s % 60} s`;
  return `${Math.floor(s / 3600)} h ${Math.floor((s % 3600) / 60)} min`;
}

export function percent(done, total) {
  const p = (100 * done) / total;
  return `${p < 10 ? p.toFixed(2) : p.toFixed(1)}%`;
}

// 2,300 for 2,345.6: a rate read off a sample says no more.
export function roughly(n) {
  if (n < 100) return String(Math.round(n));
  const step = 10 ** (Math.floor(Math.log10(n)) - 1);
  return number(Math.round(n / step) * step);
}

// How rare a find is, from `matches` among `looked` characters.
export function rarityText(matches, looked) {
  if (matches === 1) {
    return `Only this one in the ${number(looked)} characters looked at: about 1 in ${roughly(looked)}, an estimate from a single match.`;
  }
  if (matches >= 0.95 * looked) {
    return `Nearly every character is like this: ${number(matches)} of the ${number(looked)} looked at.`;
  }
  if (matches * 1.5 > looked) return `Most characters are like this: ${number(matches)} of the ${number(looked)} looked at.`;
  return `About 1 in ${roughly(looked / matches)} characters is like this: ${number(matches)} of the ${number(looked)} looked at.`;
}

// "after looking at 1 seed (2.3 s)"; an instant find says no time.
export function lookedAt(looked, ms) {
  const seconds = ms / 1000;
  return `after looking at ${count(looked, 'seed')}${seconds >= 0.05 ? ` (${seconds.toFixed(1)} s)` : ''}`;
}
