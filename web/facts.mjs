// The choices a player picks a character by, from the core's facts() alone:
// which facts, their labels, their values and ranges; and a choice made as
// the conditions of backstory-lab --where, each with what it asks in a
// person's words. Pure: the facts come in as the core gives them.

const capital = (text) => `${text[0].toUpperCase()}${text.slice(1)}`;

// A long list is read A to Z, which is no order the tables draw in; a short
// one keeps the core's order, which ranks it (dead broke up to filthy rich,
// the alignments good to evil).
const SORTED_FROM = 12;

// The choices: { key, label, choice ('list', 'yes/no' or 'range'), values
// (a list's, as shown), least, most (a range's) }, in the core's order.
export function choicesOf(facts) {
  return facts.filter((fact) => fact.choice !== undefined).map((fact) => {
    const made = { key: fact.key, label: fact.label ?? capital(fact.key), choice: fact.choice };
    if (fact.choice === 'list') {
      made.values = fact.values.length >= SORTED_FROM ? [...fact.values].sort((a, b) => a.localeCompare(b, 'en')) : fact.values;
    }
    if (fact.choice === 'range') Object.assign(made, { least: fact.least, most: fact.most });
    return made;
  });
}

// What a range or a yes/no asks, in words; a fact the page has no words
// for is said by its key.
const years = (n) => `${n} ${n === '1' ? 'year' : 'years'} old`;
const pieces = (n) => `${n} gold ${n === '1' ? 'piece' : 'pieces'}`;
const WORDS = {
  age: { noun: 'ages', more: (n) => `${years(n)} or older`, less: (n) => `${years(n)} or younger` },
  gold: { noun: 'gold', more: (n) => `worth ${pieces(n)} or more`, less: (n) => `worth ${pieces(n)} or less` },
  married: { yes: 'married', no: 'unmarried' },
};
export function wordsOf(key) {
  return {
    noun: key, yes: key, no: `not ${key}`, more: (n) => `${key} ${n} or more`, less: (n) => `${key} ${n} or less`,
    ...WORDS[key],
  };
}

// The conditions of `choice` ({ race: 'dwarf', married: 'no', age: ['100',
// ''] }) as backstory-lab --where reads them, each beside its words.
export function conditionsOf(choice, choices) {
  const where = [];
  for (const { key, choice: kind } of choices) {
    const value = choice[key];
    if (value === undefined) continue;
    const words = wordsOf(key);
    if (kind === 'yes/no') where.push(value === 'yes' ? [key, words.yes] : [`${key}=no`, words.no]);
    else if (kind === 'list') where.push([`${key}=${value}`, `${key} ${value}`]);
    else {
      const [least, most] = value;
      if (least !== '') where.push([`${key}>=${least}`, words.more(least)]);
      if (most !== '') where.push([`${key}<=${most}`, words.less(most)]);
    }
  }
  return where;
}

// The core's reason that no character can be chosen, with the conditions
// said as the person chose them; one sentence.
export function inPersonsWords(reason, where) {
  let said = reason;
  for (const [condition, words] of where) said = said.split(condition).join(words);
  return `${capital(said)}${/[.!?]$/.test(said) ? '' : '.'}`;
}
