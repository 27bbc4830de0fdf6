// The journal entry of backstory-lab --format journal, as the community's
// types of Foundry Virtual Tabletop (fvtt-types, pinned in package-lock.json)
// declare what Foundry keeps of one: tests/node/foundry.test.mjs writes the
// lab's lines into entries.ts as `Json<JournalEntry.Source>` and compiles
// them with this file.
import type { Brand } from 'fvtt-types/utils';

declare global {
  // What the entries keep under flags.backstory, as a module declares it.
  interface FlagConfig {
    JournalEntry: { backstory: { seed: number; version: string; character: Record<string, unknown> } };
  }
}

// What Foundry keeps, as JSON holds it (as its own export writes it): a key
// whose value may be undefined is left out, and its constants' brands are
// the compiler's tags, which a number or a string in a file does not carry.
export type Json<T> = T extends number
  ? T extends Brand<number, string>
    ? number
    : T
  : T extends string
    ? T extends Brand<string, string>
      ? string
      : T
    : T extends readonly (infer E)[]
      ? Json<E>[]
      : T extends object
        ? JsonObject<T>
        : T;
type JsonObject<T> = { [K in keyof T as undefined extends T[K] ? never : K]: Json<T[K]> } & {
  [K in keyof T as undefined extends T[K] ? K : never]?: Json<Exclude<T[K], undefined>>;
};

export type Entry = Json<JournalEntry.Source>;
