// What a TypeScript program sees of the package: the declarations in
// index.d.ts, checked with --strict against uses that must compile and uses
// that must not. Compiled, never run, by tests/web/npm.test.mjs.
import { FIND_SYNC_MOST, Search, SEEDS, card, character, facts, find, findSync, markdown, ready, tell, version }
  from 'backstory';
import type { Character, Fact } from 'backstory';

const story: string = tell(132);
const hero: Character = character(132);
const age: number = hero.age;
const weapon: string | undefined = hero.weapon;
const father: string = hero.father.trade;
const married: boolean = hero.married;
const waited: Promise<void> = ready();
const found: number | null = findSync({ where: ['race=dwarf', 'age>=100'], words: 'married', from: 0, within: 1000 });
const alone: Promise<number | null> = find({ where: 'married=no' });
const controller = new AbortController();
const later: Promise<number | null> = find({
  words: 'elf', threads: 4, signal: controller.signal, onProgress: ({ looked, within }) => looked / within,
});
const most: number = FIND_SYNC_MOST;
const glance: [string, string][] = card(132);
const listed: Fact[] = facts();
for (const fact of listed) if (fact.kind === 'words') fact.values.map((value: string) => value.length);
const labels: (string | undefined)[] = listed.map((fact) => fact.label);
const choices: ('list' | 'range' | 'yes/no' | undefined)[] = listed.map((fact) => fact.choice);
const notes: string = markdown(132);
const search = new Search({ words: '/dwarf/' });
const why: string | null = search.whyNone();
const { found: next, looked }: { found: number | null; looked: number } = search.run(0, 100);
search.free();
const named: string = version;
const all: number = SEEDS;

// @ts-expect-error a seed is a number
tell('132');
// @ts-expect-error find takes options, not the words alone
find('dwarf');
// @ts-expect-error a page offers a fact as a list, a range or yes/no
const offered: Fact['choice'] = 'menu';
// @ts-expect-error a sex is male or female
const other: Character['sex'] = 'other';
// @ts-expect-error no such option
find({ seed: 5 });
// @ts-expect-error findSync needs within
findSync({ words: 'elf' });
// @ts-expect-error find answers later
const now: number | null = find({ words: 'elf' });

export { story, age, weapon, father, married, found, alone, glance, notes, why, next, looked, named, all, other, waited,
  later, most, now, labels, choices, offered };
