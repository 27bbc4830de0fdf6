// What a person types in the find field, and the test it makes of a story.
// Shared by the page, which reads the field, and the workers, which test.
'use strict';

// Words and "quoted phrases", all of which must appear (case ignored), or a
// /regular expression/ with its flags. Returns { words } or { source, flags }
// or { error }.
function parseQuery(text) {
  const trimmed = text.trim();
  if (trimmed.length > 1000) return { error: 'That is too long to look for: a thousand characters at the most.' };
  const regex = /^\/(.+)\/([a-z]*)$/s.exec(trimmed);
  if (regex) {
    const flags = Array.from(new Set((regex[2] + 'i').replace(/[gy]/g, ''))).join('');
    try {
      new RegExp(regex[1], flags);
    } catch (error) {
      return { error: `That regular expression does not work: ${error.message}` };
    }
    return { source: regex[1], flags };
  }
  const words = [];
  for (const part of trimmed.matchAll(/"([^"]*)"|(\S+)/g)) {
    const word = (part[1] !== undefined ? part[1] : part[2]).toLowerCase();
    if (word.length > 0) words.push(word);
  }
  if (words.length === 0) return { error: 'Type what the story must say: words, "a phrase" or /a regular expression/.' };
  return { words };
}

function makeMatcher(query) {
  if (query.source !== undefined) {
    const pattern = new RegExp(query.source, query.flags);
    return (story) => pattern.test(story);
  }
  const words = query.words;
  return (story) => {
    const text = story.toLowerCase();
    return words.every((word) => text.includes(word));
  };
}
