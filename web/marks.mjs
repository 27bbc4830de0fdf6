// Where a story says what a query asks, to mark it in the story shown once
// the core has found that it matches. The query is the core's to read: the
// terms come from it (terms() of js/backstory.mjs). Pure.

// Whether JavaScript's engine, which backtracks, could take ages over an
// expression that the core reads in one pass: a repeat of something that
// repeats or has alternatives, as in (\w+\s?)+, or many open-ended repeats.
export function risky(source) {
  const groups = [{ varies: false }];
  let open = 0;
  for (let i = 0; i < source.length; i++) {
    const c = source[i];
    if (c === '\\') {
      i++;
    } else if (c === '[') {
      for (i++; i < source.length && source[i] !== ']'; i++) if (source[i] === '\\') i++;
    } else if (c === '(') {
      groups.push({ varies: false });
    } else if (c === ')' && groups.length > 1) {
      const group = groups.pop();
      if (/^[*+?{]/.test(source.slice(i + 1)) && group.varies) return true;
      if (group.varies) groups[groups.length - 1].varies = true;
    } else if (c === '|') {
      groups[groups.length - 1].varies = true;
    } else if ('*+?{'.includes(c)) {
      groups[groups.length - 1].varies = true;
      if (c !== '?' && !/^\{\d+\}/.test(source.slice(i))) open++;
    }
  }
  return open > 3;
}

// A word or phrase as the core reads it, case ignored: a space after a full
// stop may be the line end there, as the story is shown.
function termPattern(term) {
  const escaped = term.replace(/[\\^$.*+?()[\]{}|/]/g, '\\$&');
  return new RegExp(escaped.replace(/\\\. /g, '\\.(?: |\\r\\n)'), 'gi');
}

// The [start, end) ranges, sorted, where `story` (after its banner) says
// what { expression, terms } asks. A regular expression as JavaScript reads
// it, which is near enough to mark, and not at all where it could backtrack
// for long.
export function matchRanges({ expression, terms }, story) {
  let patterns;
  if (expression) {
    if (risky(terms[0])) return [];
    try {
      patterns = [new RegExp(terms[0], 'gim')];
    } catch {
      return [];
    }
  } else {
    patterns = terms.map(termPattern);
  }
  const ranges = [];
  for (const pattern of patterns) {
    for (let found = pattern.exec(story); found; found = pattern.exec(story)) {
      if (found[0].length === 0) pattern.lastIndex++;
      else ranges.push([found.index, found.index + found[0].length]);
    }
  }
  return ranges.sort((a, b) => a[0] - b[0]);
}
