/*
 * Runs the lab, cuts its output into stories and has the story reader turn each into a told
 * character, then compares exported JSON and cards with such characters. The path starts at
 * ReadRun, which splits the output at the banner and pairs the stories with seeds by position.
 * Both comparisons return lines of text and fail nothing themselves, so the caller decides what to
 * report. The JSON comparison also looks for keys the text gives no reason for. The vocabulary is
 * shared by all readings and fetched once.
 */
#include "readback/readback.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/processes.h"

namespace backstory {
namespace {

// Marks where each story starts in the lab's output, so it must match what the lab prints to the
// byte, line end included.
constexpr std::string_view kBanner = "A background generator for RPG characters.\r\n";
// 2^32 does not fit in 32 bits, so sums with it are done in 64.
constexpr uint64_t kSeeds = uint64_t{1} << 32;

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

std::string Shown(const Json& j) {
  switch (j.kind) {
    case Json::Kind::kNull: return "null";
    case Json::Kind::kBool: return j.boolean ? "true" : "false";
    // Cuts off a fraction, so 3.5 is shown as 3. This affects the message only, as the comparison
    // uses the number itself.
    case Json::Kind::kNumber: return std::to_string(static_cast<int64_t>(j.number));
    case Json::Kind::kString: return Quoted(j.text);
    default: return "(an array or object)";
  }
}

// Each check notes its key in `keys_`, and NoOthers then reports the object's keys that were never
// noted. NoOthers must therefore come after all other checks of the same object. Disagreements go
// to the caller's vector, which has to outlive the checker.
class Checker {
 public:
  explicit Checker(std::vector<std::string>& out) : out_(out) {}

  void Text(const Json& object, const std::string& key, const std::string& wanted, const std::string& where = "") {
    // Noted before the lookup, so a wrong value is reported once and not again as a key the text
    // does not tell. `where` keeps a parent's "father.name" apart from the character's own "name".
    keys_.push_back(where + key);
    const Json* got = object.Find(key);
    if (got == nullptr || !got->Is(Json::Kind::kString) || got->text != wanted) {
      out_.push_back(where + key + " is " + (got ? Shown(*got) : "missing") + ", the text says " + Quoted(wanted));
    }
  }
  void Number(const Json& object, const std::string& key, int64_t wanted) {
    keys_.push_back(key);
    const Json* got = object.Find(key);
    if (got == nullptr || !got->Is(Json::Kind::kNumber) || got->number != static_cast<double>(wanted)) {
      out_.push_back(key + " is " + (got ? Shown(*got) : "missing") + ", the text says " + std::to_string(wanted));
    }
  }
  // A count, and where the story calls it innumerable, the key that says so.
  void Count(const Json& object, const std::string& key, const ToldCount& wanted) {
    // For an exact count the "InStory" key is not noted, so NoOthers reports it if the object has
    // it all the same.
    if (!wanted.innumerable) return Number(object, key, wanted.number);
    keys_.push_back(key);
    const Json* got = object.Find(key);
    // The text gives only a lower bound here, so a greater number agrees. The exact number cannot
    // be checked against the story.
    if (got == nullptr || !got->Is(Json::Kind::kNumber) || got->number < static_cast<double>(wanted.number)) {
      out_.push_back(key + " is " + (got ? Shown(*got) : "missing") + ", the text says innumerable (at least " +
                     std::to_string(wanted.number) + ")");
    }
    Text(object, key + "InStory", "innumerable");
  }
  void Bool(const Json& object, const std::string& key, bool wanted) {
    keys_.push_back(key);
    const Json* got = object.Find(key);
    if (got == nullptr || !got->Is(Json::Kind::kBool) || got->boolean != wanted) {
      out_.push_back(key + " is " + (got ? Shown(*got) : "missing") + ", the text says " + (wanted ? "true" : "false"));
    }
  }
  // The story's words, given where they say more than the value.
  void Words(const Json& object, const std::string& key, const std::string& value, const std::string& words,
             const std::string& where = "") {
    // When the words equal the value the key is not noted, so an export that gives it needlessly
    // is reported by NoOthers.
    if (words != value) Text(object, key, words, where);
  }
  void Parent(const Json& character, const std::string& key, const ToldParent& p) {
    keys_.push_back(key);
    const Json* parent = character.Find(key);
    if (parent == nullptr || !parent->Is(Json::Kind::kObject)) {
      out_.push_back(key + " is not an object");
      return;
    }
    const std::string where = key + ".";
    Text(*parent, "name", p.name, where);
    Text(*parent, "standing", p.standing, where);
    Text(*parent, "trade", p.trade, where);
    Words(*parent, "tradeInStory", p.trade, p.words, where);
    // Covers the parent's own keys, under its prefix. The call for the whole character sees the
    // parent as the single key noted above.
    NoOthers(*parent, where);
  }
  // Every key of the object was looked for.
  void NoOthers(const Json& object, const std::string& where = "") {
    for (const auto& [key, value] : object.fields) {
      if (std::find(keys_.begin(), keys_.end(), where + key) == keys_.end()) {
        out_.push_back(where + key + " is " + Shown(value) + ", which the text does not tell");
      }
    }
  }

 private:
  std::vector<std::string>& out_;
  std::vector<std::string> keys_;
};

// Gives plain text for an exact count: 1 is "1 brother", 0 is "0 brothers". An innumerable count
// gives a pattern, "([0-9]+) brothers \(innumerable\)", whose group catches the number for
// CardDisagreements to check.
std::string Counted(const ToldCount& c, std::string_view one, std::string_view many) {
  return (c.innumerable ? "([0-9]+) " : std::to_string(c.number) + " ") +
         std::string(c.number == 1 && !c.innumerable ? one : many) + (c.innumerable ? " \\(innumerable\\)" : "");
}

}  // namespace

const Vocabulary& LabVocabulary() {
  // Built on the first call and kept until the process ends, so the lab is not asked again for
  // every story.
  static const Vocabulary vocabulary = VocabularyOfLab(BACKSTORY_LAB_BIN);
  return vocabulary;
}

std::string Lab(const std::vector<std::string>& args) {
  const ProcessResult run = RunProgram(BACKSTORY_LAB_BIN, args);
  std::string shown;
  for (const std::string& a : args) shown += " " + a;
  // A failing run fails the test, but its output is still returned and the caller goes on with it.
  EXPECT_EQ(run.status, 0) << "backstory-lab" << shown << ": " << run.err;
  return run.out;
}

std::vector<ReadStory> ReadRun(SeedRun run) {
  std::vector<ReadStory> stories;
  EXPECT_FALSE(LabVocabulary().words.empty()) << "the lab's --list gave no words";
  // The lab tells at most up to the last seed; the rest from 0.
  const uint64_t before = std::min<uint64_t>(run.count, kSeeds - run.first);
  std::string out = Lab({"--seed", std::to_string(run.first), "--count", std::to_string(before)});
  // Needed only when the run passes the last seed. From 4294947296 with 40000 stories, `before` is
  // 20000 and the other 20000 start at 0. A run that ends exactly on the last seed has `before`
  // equal to the count and needs no second call.
  if (before < run.count) out += Lab({"--seed", "0", "--count", std::to_string(run.count - before)});
  std::size_t at = 0;
  for (uint32_t i = 0; i < run.count; ++i) {
    // Searches from `at` + 1 so as not to find the banner of the story it stands on.
    const std::size_t next = out.find(kBanner, at + 1);
    const std::string_view whole =
        std::string_view(out).substr(at, next == std::string::npos ? std::string::npos : next - at);
    ReadStory story;
    // Wraps in 32 bits, so the seed after 4294967295 is 0, in step with the second output joined
    // on above.
    story.seed = static_cast<uint32_t>(run.first + i);
    story.text = whole.substr(std::min(whole.find("\r\n\r\n") + 4, whole.size()));
    Paragraphs paragraphs;
    std::string error;
    if (!ParagraphsOfText(whole, "\r\n", paragraphs, error) ||
        !ReadCharacter(paragraphs, LabVocabulary(), story.told, error)) {
      ADD_FAILURE() << "seed " << story.seed << ": the reader cannot read the story: " << error << "\n" << whole;
      // One unreadable story gives up the whole run. The failure is already noted, and the caller
      // gets no stories.
      return {};
    }
    stories.push_back(std::move(story));
    // The output has ended. If that is too early, the count below reports it.
    if (next == std::string::npos) break;
    at = next;
  }
  EXPECT_EQ(stories.size(), run.count) << "stories told from seed " << run.first;
  return stories;
}

std::vector<std::string> CharacterDisagreements(const Json& character, const ToldCharacter& t) {
  std::vector<std::string> out;
  if (!character.Is(Json::Kind::kObject)) return {"the character is not an object"};
  Checker c(out);
  c.Text(character, "name", t.name);
  c.Text(character, "sex", t.sex);
  c.Text(character, "race", t.race);
  c.Words(character, "raceInStory", t.race, t.raceWords);
  // Species and weapon are looked for only when the text tells them. Otherwise NoOthers reports
  // the key if it is there.
  if (!t.species.empty()) c.Text(character, "species", t.species);
  c.Text(character, "world", t.world);
  c.Parent(character, "father", t.father);
  c.Parent(character, "mother", t.mother);
  c.Count(character, "brothers", t.brothers);
  c.Count(character, "sisters", t.sisters);
  c.Text(character, "trade", t.trade);
  c.Words(character, "tradeInStory", t.trade, t.tradeWords);
  c.Number(character, "age", t.age);
  c.Text(character, "alignment", t.alignment);
  if (!t.weapon.empty()) c.Text(character, "weapon", t.weapon);
  c.Number(character, "heightInches", t.heightInches);
  c.Number(character, "weightLbs", t.weightLbs);
  c.Bool(character, "married", t.married);
  c.Count(character, "sons", t.sons);
  c.Count(character, "daughters", t.daughters);
  c.Number(character, "gold", t.gold);
  c.Text(character, "wealth", t.wealth);
  c.NoOthers(character);
  return out;
}

std::vector<std::string> CardDisagreements(const std::vector<std::pair<std::string, std::string>>& card,
                                           const ToldCharacter& t) {
  const auto parent = [](const ToldParent& p) { return p.name + ", " + p.article + " " + p.standing + " " + p.words; };
  const int64_t h = t.heightInches;
  // Each line as a pattern where a count is innumerable, else as it must read.
  struct Line {
    std::string label, text;
    // True where `text` is a regular expression and not the literal line.
    bool pattern = false;
  };
  // The order matters, since the card is compared line by line by position. A height of 70 inches
  // reads 5'10'', 72 reads 6'0'', and under a foot the feet are left out, so 11 reads 11''.
  std::vector<Line> wanted = {
      {"Name", t.name},
      {"Sex", t.sex},
      {"Race", t.raceWords},
      {"Age", std::to_string(t.age) + (t.age == 1 ? " year" : " years")},
      {"Alignment", t.alignment},
      {"Height and weight", (h >= 12 ? std::to_string(h / 12) + "'" : "") + std::to_string(h % 12) + "'', " +
                                std::to_string(t.weightLbs) + " lbs"},
      {"Trade", t.tradeWords},
  };
  // Stands between the trade and the world, or is left out when the text tells no weapon, which
  // makes the card one line shorter.
  if (!t.weapon.empty()) wanted.push_back({"Weapon", t.weapon});
  wanted.push_back({"World", t.world});
  wanted.push_back({"Father", parent(t.father)});
  wanted.push_back({"Mother", parent(t.mother)});
  wanted.push_back(
      {"Brothers and sisters",
       Counted(t.brothers, "brother", "brothers") + ", " + Counted(t.sisters, "sister", "sisters") + " born",
       t.brothers.innumerable || t.sisters.innumerable});
  wanted.push_back(
      {"Marriage and children",
       t.married ? "married, " + Counted(t.sons, "son", "sons") + ", " + Counted(t.daughters, "daughter", "daughters")
                 : "not married",
       t.married && (t.sons.innumerable || t.daughters.innumerable)});
  wanted.push_back(
      {"Wealth", t.wealth + ", " + std::to_string(t.gold) + (t.gold == 1 ? " gold piece" : " gold pieces")});
  std::vector<std::string> out;
  // A differing count does not stop the comparison. The lines both have are still compared, so one
  // line missing in the middle makes those after it disagree too.
  if (card.size() != wanted.size()) {
    out.push_back("the card has " + std::to_string(card.size()) + " lines, the text tells " +
                  std::to_string(wanted.size()));
  }
  for (std::size_t i = 0; i < std::min(card.size(), wanted.size()); ++i) {
    const auto& [label, text] = card[i];
    const Line& w = wanted[i];
    bool same = label == w.label;
    if (same && !w.pattern) same = text == w.text;
    if (same && w.pattern) {
      // Each innumerable count is at least what the story's word says.
      std::smatch m;
      same = std::regex_match(text, m, std::regex(w.text));
      // Only the lines on siblings and on children can be patterns, so a line that is not the
      // first of these is the second.
      const ToldCount* counts[2] = {w.label == "Brothers and sisters" ? &t.brothers : &t.sons,
                                    w.label == "Brothers and sisters" ? &t.sisters : &t.daughters};
      std::size_t group = 1;
      for (const ToldCount* c : counts) {
        // Only an innumerable count has a group in the pattern, so `group` moves on for those
        // alone. With 3 brothers and innumerable sisters, the sisters' number is m[1].
        if (same && c->innumerable) same = std::stoll(m[group++]) >= c->number;
      }
    }
    if (!same)
      out.push_back("the card's line " + Quoted(label + ": " + text) + ", the text tells " +
                    Quoted(w.label + ": " + w.text));
  }
  return out;
}

}  // namespace backstory
