// Reads a character's facts back from the words of its story alone: the
// sentences a person reads, never the notes the sections keep while they
// write. Every export is held to what this reader finds in the text.
//
// The reader knows the sentence frames (where a fact stands in which
// sentence); the words a fact can take come from the lab (`--list FACT`),
// so the tables are not typed in twice.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace backstory {

// The words each words fact can take, by the fact's key ("race",
// "father.trade", ...), as `backstory-lab --list FACT` gives them.
struct Vocabulary {
  std::map<std::string, std::set<std::string>, std::less<>> words;
  bool Has(std::string_view fact, std::string_view word) const;
};

// Asks `lab` for the words of every words fact; empty on a failure.
Vocabulary VocabularyOfLab(const std::string& lab);

// A count as the story tells it: a number, or "innumerable", which only
// says it is at least `number`.
struct ToldCount {
  int64_t number = 0;
  bool innumerable = false;
  bool operator==(const ToldCount&) const = default;
};

struct ToldParent {
  std::string name;
  std::string article;   // "a" or "an", as the story writes it
  std::string standing;  // "renowned", "loving" for a housewife
  std::string trade;     // "warlock", "housewife", "slayer"
  std::string words;     // the trade as the story words it: "dwarf-slayer"
  bool operator==(const ToldParent&) const = default;
};

struct ToldCharacter {
  std::string name;
  std::string sex;        // "male" or "female"
  std::string race;       // the catalogue's name, or "furry", "dragon", "hybrid"
  std::string raceWords;  // as the story words it: "dark elf/furry raccoon hybrid"
  std::string species;    // the last furry species the race words name, or ""
  std::string world;
  ToldParent father, mother;
  ToldCount brothers, sisters;  // born, as the birth order tells them
  std::string trade;            // the last trade taken up; "slayer" for any slayer
  std::string tradeWords;       // as the story words it
  int64_t age = 0;
  std::string alignment;
  std::string weapon;  // "" when the story has no weapon line
  int64_t heightInches = 0;
  int64_t weightLbs = 0;
  std::string stature;  // "high" or "long"
  bool married = false;
  ToldCount sons, daughters;
  bool expecting = false;
  int64_t gold = 0;
  std::string wealth;
  bool operator==(const ToldCharacter&) const = default;
};

// The four paragraphs of a story, each with its lines joined by one space:
// the shape every export keeps of the text.
using Paragraphs = std::vector<std::string>;

// The paragraphs of the program's text (the banner, if there, left out),
// whose lines end with `lineEnd`. Returns false, with `error`, for a text
// of another shape.
bool ParagraphsOfText(std::string_view text, std::string_view lineEnd, Paragraphs& paragraphs, std::string& error);

// Reads the facts of the paragraphs. Returns false, with `error` naming
// the sentence it could not read, for a story not of the frames.
bool ReadCharacter(const Paragraphs& paragraphs, const Vocabulary& vocabulary, ToldCharacter& told, std::string& error);

}  // namespace backstory
