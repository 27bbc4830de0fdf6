/*
 * Turns the text of a story back into the facts it tells, and stops at the first words that do not
 * fit. ParagraphsOfText drops the banner and joins the lines of each paragraph into one string;
 * ReadCharacter then gives the four paragraphs to ReadLife, ReadTraits, ReadHousehold and
 * ReadWealth in turn. These walk their text with a Cursor that writes to the caller's error
 * string, and all but the household also look words up in a Vocabulary, which VocabularyOfLab
 * fills by running the lab program. ReadCharacter empties the result first, so after a failure it
 * holds only what was read up to there.
 */
#include "support/story_reader.h"

#include <array>
#include <sstream>
#include <utility>

#include "support/processes.h"

namespace backstory {
namespace {

// Reads a sentence from the left: each step takes the text it expects, or
// the words up to a mark, and the first step that fails says what it missed.
class Cursor {
 public:
  Cursor(std::string_view text, std::string& error) : text_(text), error_(error) {}

  // Compares before cutting, so a failed step leaves the text where it was and the message quotes
  // the words that did not fit.
  bool Expect(std::string_view words) {
    if (!text_.starts_with(words)) return Fail("'" + std::string(words) + "'");
    text_.remove_prefix(words.size());
    return true;
  }
  // Like Expect, but for optional words: a miss is an answer, not an error, and leaves the message
  // alone.
  bool Take(std::string_view words) {
    if (!text_.starts_with(words)) return false;
    text_.remove_prefix(words.size());
    return true;
  }
  // The words up to the first `mark`, which is taken too.
  bool Until(std::string_view mark, std::string_view& words) {
    const std::size_t at = text_.find(mark);
    // A mark at the very start would leave an empty slot, so it fails just as a missing mark does.
    if (at == std::string_view::npos || at == 0) return Fail("words before '" + std::string(mark) + "'");
    words = text_.substr(0, at);
    text_.remove_prefix(at + mark.size());
    return true;
  }
  // A whole number as the writer writes it: digits, no leading zero.
  bool Number(int64_t& n) {
    // Eighteen digits fit in an int64_t whatever they are, so the sum below cannot overflow. Of a
    // longer number the further digits stay in the text, where the next step meets them.
    std::size_t digits = 0;
    while (digits < text_.size() && digits < 18 && text_[digits] >= '0' && text_[digits] <= '9') ++digits;
    // "0" is a number, "07" is not.
    if (digits == 0 || (digits > 1 && text_[0] == '0')) return Fail("a number");
    n = 0;
    for (std::size_t i = 0; i < digits; ++i) n = n * 10 + (text_[i] - '0');
    text_.remove_prefix(digits);
    return true;
  }
  bool End() { return text_.empty() || Fail("the end of the paragraph"); }
  std::string_view rest() const { return text_; }
  // The result is false in every case, so a step can fail with a single return. At most 60
  // characters of the remaining text are quoted.
  bool Fail(const std::string& wanted) {
    error_ = "expected " + wanted + " at '" + std::string(text_.substr(0, 60)) + "'";
    return false;
  }

 private:
  std::string_view text_;
  std::string& error_;
};

bool Failed(std::string& error, const std::string& what) {
  error = what;
  return false;
}

// A part of a name: an upper-case letter, then lower-case ones.
bool IsNamePart(std::string_view part) {
  if (part.size() < 2 || part[0] < 'A' || part[0] > 'Z') return false;
  for (const char c : part.substr(1)) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

bool IsName(std::string_view name) {
  const std::size_t space = name.find(' ');
  // The split is at the first space, and IsNamePart refuses any other, so exactly two parts are
  // accepted.
  return space != std::string_view::npos && IsNamePart(name.substr(0, space)) && IsNamePart(name.substr(space + 1));
}

bool IsWord(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// One race of the race words, never a hybrid. `furryBefore`: an earlier part
// of the same words was a furry, which named itself "furry " then.
bool ReadRacePart(std::string_view words, const Vocabulary& v, bool furryBefore, std::string& race,
                  std::string& species) {
  // Emptied before anything else, because ReadRaceWords tells by an empty species that a part
  // named none.
  species.clear();
  if (words.starts_with("furry ")) {
    if (furryBefore || !v.Has("species", words.substr(6))) return false;
    race = "furry";
    species = words.substr(6);
    return true;
  }
  // After a furry, a bare species counts as a second furry. This has to come before the race
  // lookup, so that a word found in both lists is read as a species here.
  if (furryBefore && v.Has("species", words)) {
    race = "furry";
    species = words;
    return true;
  }
  // " dragon" is 7 characters, so "red dragon" leaves "red". The colour only has to be one
  // lower-case word; no list is asked.
  if (words.ends_with(" dragon") && IsWord(words.substr(0, words.size() - 7))) {
    race = "dragon";
    return true;
  }
  // These three names are refused alone even when the vocabulary lists them, as the words then
  // lack a species, a colour or the two parts.
  if (words == "furry" || words == "dragon" || words == "hybrid" || !v.Has("race", words)) return false;
  race = words;
  return true;
}

// The race words of a birth or of a word roll: a race, a furry and its
// species, a dragon and its colour, or two of them joined as a hybrid.
// The species is the last one the words name.
bool ReadRaceWords(std::string_view words, const Vocabulary& v, std::string& race, std::string& species) {
  if (!words.ends_with(" hybrid")) return ReadRacePart(words, v, false, race, species);
  const std::string_view parts = words.substr(0, words.size() - 7);
  const std::size_t slash = parts.find('/');
  if (slash == std::string_view::npos || parts.find('/', slash + 1) != std::string_view::npos) return false;
  std::string first, second, firstSpecies, secondSpecies;
  if (!ReadRacePart(parts.substr(0, slash), v, false, first, firstSpecies)) return false;
  // With "fox" and "wolf" as species, "furry fox/wolf hybrid" gives a furry fox, then a furry
  // wolf, because the first race is passed on here; the result is race "hybrid", species "wolf".
  if (!ReadRacePart(parts.substr(slash + 1), v, first == "furry", second, secondSpecies)) return false;
  race = "hybrid";
  // The second part's species wins; the first one's stays only when the second names none, as when
  // a furry is joined with a race that has no species.
  species = !secondSpecies.empty() ? secondSpecies : firstSpecies;
  return true;
}

// The words of the birth order, by the count they stand for.
constexpr std::array<std::string_view, 16> kOrdinals = {
    "second", "third",    "fourth",   "fifth",      "sixth",      "seventh",   "eight",     "nineth",
    "tenth",  "eleventh", "twelveth", "thirteenth", "fourteenth", "fifteenth", "sixteenth", "seventeen"};
constexpr std::array<std::string_view, 20> kCountWords = {"two",       "three",    "four",     "five",    "six",
                                                          "seven",     "eight",    "nine",     "ten",     "eleven",
                                                          "twelve",    "thirteen", "fourteen", "fifteen", "sixteen",
                                                          "seventeen", "eighteen", "nineteen", "twenthy", "twenty-one"};
// Count words of the children.
constexpr std::array<std::string_view, 12> kChildWords = {"one",   "two",   "three", "four", "five",   "six",
                                                          "seven", "eight", "nine",  "ten",  "eleven", "twelve"};

// The own sex's siblings from the ordinal: "second" is one, "innumerable"
// at least 17.
bool ReadOrdinal(std::string_view word, ToldCount& count) {
  // The comma expression fills the count and then returns true. "seventeen", the last ordinal,
  // stands for 16 siblings, so what lies beyond the list starts at 17; the flag marks the number
  // as a lower bound.
  if (word == "innumerable") return count = {17, true}, true;
  for (std::size_t i = 0; i < kOrdinals.size(); ++i) {
    // "second" is at index 0 and means one sibling of the same sex; "sixth", at index 4, means 5.
    if (kOrdinals[i] == word) return count = {static_cast<int64_t>(i) + 1, false}, true;
  }
  return false;
}

// Two or more of the other sex: "two" to "seventeen", then "innumerable";
// the long words of a daughter's brothers go on to "twenty-one".
bool ReadCountWord(std::string_view word, bool longWords, ToldCount& count) {
  const std::size_t most = longWords ? 20 : 16;  // the last word's index
  if (word == "innumerable") return count = {static_cast<int64_t>(most) + 2, true}, true;
  for (std::size_t i = 0; i <= most; ++i) {
    if (kCountWords[i] == word) return count = {static_cast<int64_t>(i) + 2, false}, true;
  }
  return false;
}

// "sixth daughter beside two brothers", "only child", ...: the siblings born.
bool ReadSiblings(std::string_view words, bool son, ToldCharacter& c, std::string& error) {
  // The ordinal counts siblings of the character's own sex and the words after "beside" count the
  // others, so these references settle once which field each one fills.
  ToldCount& own = son ? c.brothers : c.sisters;
  ToldCount& other = son ? c.sisters : c.brothers;
  // Zero first: "only child" returns at once, and a form that names just one side leaves the other
  // at zero.
  own = other = {};
  if (words == "only child") return true;
  const std::string_view noun = son ? "son" : "daughter";
  const std::string_view others = son ? "daughter" : "brother";
  const std::size_t space = words.find(' ');
  if (space == std::string_view::npos) return Failed(error, "a birth order of one word: " + std::string(words));
  const std::string_view first = words.substr(0, space);
  std::string_view rest = words.substr(space + 1);
  bool longWords = false;
  if (first == "only") {
    // The one spelling of the frame: a daughter alone among brothers is the
    // "only daugher".
    if (!son && rest.starts_with("daugher beside ") && !rest.starts_with("daugher beside one ")) {
      // Seven letters for "daugher", one fewer than noun.size(), so that the space before "beside"
      // stays for the checks below.
      rest.remove_prefix(7);
      longWords = true;
    } else if (rest.starts_with(noun) && rest.size() > noun.size()) {
      rest.remove_prefix(noun.size());
    } else {
      return Failed(error, "an only child of other words: " + std::string(words));
    }
  } else {
    if (!ReadOrdinal(first, own)) return Failed(error, "not an ordinal: '" + std::string(first) + "'");
    if (!rest.starts_with(noun)) return Failed(error, "a birth order of other words: " + std::string(words));
    rest.remove_prefix(noun.size());
    if (rest.empty()) return true;
  }
  const std::string one = " beside one " + std::string(others);
  if (rest == one) return other = {1, false}, true;
  const std::string many = " beside ";
  const std::string plural = " " + std::string(others) + "s";
  // The length test keeps the two ends from overlapping: " beside brothers" has 16 characters and
  // passes the first two tests, but 8 and 9 would be cut from it, and the subtraction below would
  // wrap around.
  if (!rest.starts_with(many) || !rest.ends_with(plural) || rest.size() <= many.size() + plural.size()) {
    return Failed(error, "a birth order of other words: " + std::string(words));
  }
  // "sixth daughter beside two brothers" arrives here as " beside two brothers", 20 characters;
  // less 8 and 9, the 3 left are "two".
  const std::string_view count = rest.substr(many.size(), rest.size() - many.size() - plural.size());
  if (!ReadCountWord(count, longWords, other)) return Failed(error, "not a count: '" + std::string(count) + "'");
  return true;
}

// "farmer", "n archer", " dwarf-slayer" after "you decided to become a", or
// a parent's trade: the trade as a condition names it.
bool ReadTrade(std::string_view words, const Vocabulary& v, std::string_view fact, std::string& trade) {
  // The race of a slayer is read only to check it; the trade becomes plain "slayer", so slayers of
  // different races are looked up alike.
  if (words.ends_with("-slayer")) {
    std::string race, species;
    if (!ReadRaceWords(words.substr(0, words.size() - 7), v, race, species)) return false;
    trade = "slayer";
  } else {
    trade = words;
  }
  // The fact picks the list: a character's own trade is looked up under "trade", a parent's under
  // "father.trade" or "mother.trade".
  return v.Has(fact, trade);
}

bool ReadParent(Cursor& in, std::string_view end, std::string_view fact, const Vocabulary& v, ToldParent& p,
                std::string& error) {
  std::string_view name, standing, words;
  // The mark stops right after the "a", so the next step can tell "an" from "a" by what follows.
  if (!in.Until(", a", name)) return false;
  if (!IsName(name)) return Failed(error, "not a name: '" + std::string(name) + "'");
  p.name = name;
  if (in.Take("n ")) {
    p.article = "an";
  } else if (in.Take(" ")) {
    p.article = "a";
  } else {
    return in.Fail("' ' or 'n ' after the article");
  }
  // The standing is a single word and the trade runs on to the end mark, which differs between the
  // parents because different words follow each.
  if (!in.Until(" ", standing) || !in.Until(end, words)) return false;
  p.standing = standing;
  p.words = words;
  const std::string prefix(fact);
  if (!v.Has(prefix + ".standing", p.standing)) return Failed(error, "no standing '" + p.standing + "'");
  if (!ReadTrade(words, v, prefix + ".trade", p.trade)) return Failed(error, "no trade '" + std::string(words) + "'");
  return true;
}

// "one son", "innumerable daughters": a count and its noun, plural past one.
bool ReadChildren(std::string_view words, std::string_view noun, ToldCount& count) {
  const std::size_t space = words.find(' ');
  if (space == std::string_view::npos) return false;
  const std::string_view number = words.substr(0, space);
  // Filled apart from count, which changes only on success; ReadHousehold relies on that when it
  // tries the same words as sons and then as daughters.
  ToldCount read;
  if (number == "innumerable") {
    read = {13, true};
  } else {
    for (std::size_t i = 0; i < kChildWords.size(); ++i) {
      if (kChildWords[i] == number) read = {static_cast<int64_t>(i) + 1, false};
    }
    if (read.number == 0) return false;
  }
  if (words.substr(space + 1) != std::string(noun) + (read.number > 1 ? "s" : "")) return false;
  count = read;
  return true;
}

// No entry is the ending of another, so the search in ReadTraits needs no order and no early stop.
constexpr std::array<std::string_view, 10> kReasons = {"as your weapon",
                                                       "as a weapon",
                                                       "as weapons",
                                                       "above any other weapon",
                                                       "above all other weapons",
                                                       "for their great strength",
                                                       "for their ease of use",
                                                       "for their swiftness",
                                                       "as the weapon of your choice",
                                                       "for their ability to do damage"};

bool ReadLife(std::string_view text, const Vocabulary& v, ToldCharacter& c, std::string& error) {
  Cursor in(text, error);
  std::string_view name, sex, race, world, order;
  if (!in.Expect("You were born to be ") || !in.Until(", a ", name) || !in.Until(" ", sex) ||
      !in.Until(", in a world ", race) || !in.Until(". Your father was ", world)) {
    return false;
  }
  if (!IsName(name)) return Failed(error, "not a name: '" + std::string(name) + "'");
  if (sex != "male" && sex != "female") return Failed(error, "no sex '" + std::string(sex) + "'");
  c.name = name;
  c.sex = sex;
  c.raceWords = race;
  if (!ReadRaceWords(race, v, c.race, c.species)) return Failed(error, "no race '" + std::string(race) + "'");
  c.world = world;
  if (!v.Has("world", c.world)) return Failed(error, "no world '" + c.world + "'");
  // The father's end mark takes the words that introduce the mother, so the cursor stands at her
  // name for the second call.
  if (!ReadParent(in, ", and your mother was ", "father", v, c.father, error) ||
      !ReadParent(in, ". You were ", "mother", v, c.mother, error)) {
    return false;
  }
  if (!in.Take("their ") && !in.Take("her ")) return in.Fail("'their ' or 'her '");
  if (!in.Until(". ", order) || !ReadSiblings(order, c.sex == "male", c, error)) return false;
  // The childhood, whatever it tells, is one or two sentences before the
  // youth; the career after it takes up the trades, the last one kept.
  std::string_view childhood, youth;
  // The mark begins with the space, so the full stop of the last childhood sentence stays in
  // childhood and can be checked.
  if (!in.Until(" In your youth, you ", childhood) || !childhood.ends_with(".")) {
    return Failed(error, "no childhood sentence before the youth");
  }
  if (!in.Until(". ", youth)) return false;
  const std::string_view life = in.rest();
  // Searched from the end, so the career is everything before the last "Recently".
  const std::size_t recently = life.rfind(" Recently, ");
  if (recently == std::string_view::npos) return Failed(error, "no recent event");
  const std::string_view career = life.substr(0, recently + 1);
  constexpr std::string_view kBecome = "you decided to become a";
  std::size_t trades = 0;
  for (std::size_t at = career.find(kBecome); at != std::string_view::npos; at = career.find(kBecome, at + 1)) {
    Cursor trade(career.substr(at + kBecome.size()), error);
    std::string_view words;
    const bool an = trade.Take("n ");
    if ((!an && !trade.Expect(" ")) || !trade.Until(".", words)) return false;
    // Overwritten on each turn, so the last trade taken up remains.
    c.tradeWords = words;
    if (!ReadTrade(words, v, "trade", c.trade)) return Failed(error, "no trade '" + std::string(words) + "'");
    ++trades;
  }
  if (trades == 0) return Failed(error, "no trade taken up");
  // Each trade has its outcome line, and every trade after the first
  // follows an outcome that gave one up.
  const auto count = [&](std::string_view words) {
    std::size_t n = 0;
    for (std::size_t at = career.find(words); at != std::string_view::npos; at = career.find(words, at + 1)) ++n;
    return n;
  };
  // The career text starts without a space, so an opening "After many days of thought" is not
  // counted as an outcome. With two trades there are two " After " and one " Instead", and 1 + 1
  // equals 2.
  if (count(" After ") != trades || count(" Instead, you decided to become a") + 1 != trades) {
    return Failed(error, "not one outcome a trade in '" + std::string(career.substr(0, 60)) + "'");
  }
  Cursor end(life.substr(recently + 1), error);
  std::string_view event;
  if (!end.Expect("Recently, ") || !end.Until(". You are now ", event) || !end.Number(c.age) ||
      !end.Expect(" years old, and ready to take on the world.") || !end.End()) {
    return false;
  }
  return true;
}

bool ReadTraits(std::string_view text, const Vocabulary& v, ToldCharacter& c, std::string& error) {
  Cursor in(text, error);
  std::string_view alignment, colours, looks;
  if (!in.Expect("You are of ") || !in.Until(" alignment. ", alignment)) return false;
  c.alignment = alignment;
  if (!v.Has("alignment", c.alignment)) return Failed(error, "no alignment '" + c.alignment + "'");
  c.weapon.clear();
  if (in.Take("Earlier in your life, you found out you preferred ")) {
    std::string_view preference;
    if (!in.Until(". ", preference)) return false;
    for (const std::string_view reason : kReasons) {
      if (preference.size() > reason.size() + 1 && preference.ends_with(reason) &&
          preference[preference.size() - reason.size() - 1] == ' ') {
        // "bows as weapons" has 15 characters; less 10 for the reason and 1 for the space, "bows"
        // is left.
        c.weapon = preference.substr(0, preference.size() - reason.size() - 1);
      }
    }
    if (!v.Has("weapon", c.weapon)) return Failed(error, "no weapon and reason in '" + std::string(preference) + "'");
  }
  if (!in.Expect("You have ") || !in.Until(". You are ", colours)) return false;
  if (colours.find(" eyes, ") == std::string_view::npos || colours.find(" hair, and ") == std::string_view::npos) {
    return Failed(error, "no eyes and hair in '" + std::string(colours) + "'");
  }
  int64_t feet = 0, inches = 0;
  // Whether this number is feet or inches shows only in the mark after it, so it is read as inches
  // and moved if a single quote follows.
  if (!in.Number(inches)) return false;
  // "5'11''" reads 5, moves it to feet and reads 11, which makes 71 inches; "9''" skips this block
  // and stays 9.
  if (in.rest().starts_with("'") && !in.rest().starts_with("''")) {
    in.Take("'");
    feet = inches;
    if (feet == 0 || !in.Number(inches)) return Failed(error, "no inches after the feet");
  }
  if (inches > 11 && feet > 0) return Failed(error, "more than 11 inches after the feet");
  if (!in.Expect("'' ")) return false;
  c.heightInches = feet * 12 + inches;
  if (in.Take("high")) {
    c.stature = "high";
  } else if (in.Take("long")) {
    c.stature = "long";
  } else {
    return in.Fail("'high' or 'long'");
  }
  if (!in.Expect(", and weigh ") || !in.Number(c.weightLbs) || !in.Expect(" lbs. You are considered ") ||
      !in.Until(" by others of your race.", looks) || !in.End()) {
    return false;
  }
  return true;
}

bool ReadHousehold(std::string_view text, ToldCharacter& c, std::string& error) {
  c.married = false;
  c.sons = c.daughters = {};
  c.expecting = false;
  if (text == "You are not married.") return true;
  Cursor in(text, error);
  if (!in.Expect("You are married, ")) return false;
  c.married = true;
  if (in.Take("but do not have any children yet")) {
    // The optional tail begins with its own full stop, so one more is due at the end with it or
    // without it.
    c.expecting = in.Take(". However, you are expecting a child soon");
    return in.Expect(".") && in.End();
  }
  std::string_view children = in.rest();
  if (!in.Expect("and are blessed with ")) return false;
  children = in.rest();
  if (!children.ends_with(".")) return in.Fail("'.'");
  children.remove_suffix(1);
  constexpr std::string_view kExpecting = ". You are expecting another child soon";
  // The tail is cut off before the split, because ReadChildren compares everything after the count
  // with the noun and would refuse words behind it.
  if (children.ends_with(kExpecting)) {
    c.expecting = true;
    children.remove_suffix(kExpecting.size());
  }
  std::string_view sons = children, daughters;
  // Sons come first when both are told. Without " and ", the single group may be either.
  if (const std::size_t at = children.find(" and "); at != std::string_view::npos) {
    sons = children.substr(0, at);
    daughters = children.substr(at + 5);
    if (!ReadChildren(sons, "son", c.sons) || !ReadChildren(daughters, "daughter", c.daughters)) {
      return Failed(error, "no children in '" + std::string(children) + "'");
    }
  } else if (!ReadChildren(children, "son", c.sons) && !ReadChildren(children, "daughter", c.daughters)) {
    return Failed(error, "no children in '" + std::string(children) + "'");
  }
  return true;
}

bool ReadWealth(std::string_view text, const Vocabulary& v, ToldCharacter& c, std::string& error) {
  Cursor in(text, error);
  std::string_view wealth;
  // The steps run left to right, so c.gold is already set when the noun is chosen; 1 takes "gold
  // piece", 0 and 2 take "gold pieces".
  if (!in.Expect("You are considered ") || !in.Until(" and own ", wealth) || !in.Number(c.gold) ||
      !in.Expect(c.gold == 1 ? " gold piece." : " gold pieces.") || !in.End()) {
    return false;
  }
  c.wealth = wealth;
  if (!v.Has("wealth", c.wealth)) return Failed(error, "no wealth '" + c.wealth + "'");
  return true;
}

}  // namespace

bool Vocabulary::Has(std::string_view fact, std::string_view word) const {
  const auto it = words.find(fact);
  // A fact without a list has no words, so an empty Vocabulary makes every lookup fail.
  return it != words.end() && it->second.contains(std::string(word));
}

Vocabulary VocabularyOfLab(const std::string& lab) {
  Vocabulary v;
  const ProcessResult facts = RunProgram(lab, {"--list"});
  // A failed run or a line without a space gives back an empty vocabulary, not a partial one.
  if (facts.status != 0) return {};
  std::istringstream lines(facts.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) return {};
    const std::string key = line.substr(0, space);
    // Takes up after the run of spaces, so padded columns are read too.
    const std::string kind = line.substr(line.find_first_not_of(' ', space));
    if (kind != "words") continue;  // names are made up; numbers and yes/no have no words
    const ProcessResult values = RunProgram(lab, {"--list", key});
    if (values.status != 0 || values.out.empty()) return {};
    std::istringstream in(values.out);
    for (std::string value; std::getline(in, value);) v.words[key].insert(value);
  }
  return v;
}

bool ParagraphsOfText(std::string_view text, std::string_view lineEnd, Paragraphs& paragraphs, std::string& error) {
  paragraphs.clear();
  const std::string gap = std::string(lineEnd) + std::string(lineEnd);
  if (text.starts_with("A background generator for RPG characters.")) {
    const std::size_t banner = text.find(gap);
    if (banner == std::string_view::npos) return Failed(error, "a banner without an empty line after it");
    text.remove_prefix(banner + gap.size());
  }
  if (!text.ends_with(gap)) return Failed(error, "a story that does not end with an empty line");
  // One line end is taken off so that the last paragraph still has its own. With "\n" as the line
  // end, "A\nB\n\nC\n\n" becomes "A\nB\n\nC\n" and gives "A B" and "C".
  text.remove_suffix(lineEnd.size());
  while (!text.empty()) {
    const std::size_t end = text.find(gap);
    const std::string_view paragraph =
        text.substr(0, end == std::string_view::npos ? text.size() - lineEnd.size() : end);
    std::string joined;
    std::size_t from = 0;
    for (std::size_t at; (at = paragraph.find(lineEnd, from)) != std::string_view::npos; from = at + lineEnd.size()) {
      joined.append(paragraph.substr(from, at - from)).push_back(' ');
    }
    joined.append(paragraph.substr(from));
    // No CR or LF may be left over; one remains where the text breaks a line with something other
    // than lineEnd.
    if (joined.empty() || joined.find_first_of("\r\n") != std::string::npos) {
      return Failed(error, "a paragraph of other lines: '" + joined.substr(0, 60) + "'");
    }
    paragraphs.push_back(std::move(joined));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + gap.size());
  }
  return true;
}

bool ReadCharacter(const Paragraphs& paragraphs, const Vocabulary& vocabulary, ToldCharacter& told,
                   std::string& error) {
  told = {};
  if (paragraphs.size() != 4) {
    return Failed(error, std::to_string(paragraphs.size()) + " paragraphs where a story has 4");
  }
  const char* what = "the life";
  bool read = ReadLife(paragraphs[0], vocabulary, told, error);
  if (read) {
    what = "the traits";
    read = ReadTraits(paragraphs[1], vocabulary, told, error);
  }
  if (read) {
    what = "the household";
    read = ReadHousehold(paragraphs[2], told, error);
  }
  if (read) {
    what = "the wealth";
    read = ReadWealth(paragraphs[3], vocabulary, told, error);
  }
  if (!read) error = std::string(what) + ": " + error;
  return read;
}

}  // namespace backstory
