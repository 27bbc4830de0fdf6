/*
 * Matches the lines of a run, one by one, against a regular expression for each kind of sentence
 * and collects what does not fit. StoryProblems gives the raw output to CheckFrame first and goes
 * on only if that has no complaint; then StoryLines drops the banner and cuts the text at CR LF,
 * and a Reader walks the lines in the order a story tells them. Most slots accept the form of the
 * words, not particular words, so a new word in a table needs no change here unless its characters
 * fall outside its slot.
 */
#include "support/story_checker.h"

#include <regex>

#include "lab/check.h"

namespace backstory {
namespace {

// Slots of the frames.
const std::string kName = "[A-Z][a-z]+ [A-Z][a-z]+";
const std::string kRaceOne = "[a-z]+(?: [a-z]+)*";
// A hybrid names two races around a slash, so both "elf" and "red dragon/elf hybrid" fit.
const std::string kRace = kRaceOne + "(?:/" + kRaceOne + " hybrid)?";
const std::string kWords = "[a-z]+(?: [a-z]+)*";
// The slot begins at the article. "an archer" and "a farmer" take a single word, while a slayer is
// matched after "a" alone, whatever letter its race begins with.
const std::string kTrade = "a(?:n [a-z]+| [a-z]+| " + kRace + "-slayer)";
const std::string kFamily = "(?:parents|father|mother|family)";

struct Frame {
  const char* what;
  std::regex pattern;
};

std::regex Make(const std::string& pattern) { return std::regex(pattern, std::regex::optimize); }

const std::regex& Birth() {
  // Compiled on the first call and then kept, since building a regex costs far more than a match;
  // the other frames do the same.
  static const std::regex r =
      Make("You were born to be " + kName + ", a (?:male|female) " + kRace + ", in a world [a-z][a-z ,]*[a-z]\\.");
  return r;
}

const std::regex& Parents() {
  const std::string job = "(?:[a-z]+(?: [a-z]+)?|" + kRace + "-slayer)";
  // The article's ending belongs to this slot: after the "a" of the frame, "n old" makes "an old"
  // and " well-known" makes "a well-known".
  const std::string adjective = "(?:n [a-z]+| [a-z-]+)";
  static const std::regex r =
      Make("Your father was " + kName + ", a" + adjective + " " + job + ", and your mother was " + kName +
           ", a(?:" + adjective + " " + job + "| loving housewife)\\.");
  return r;
}

// "daugher" is matched as the story spells it; with the usual spelling, the line of an only
// daughter beside several brothers would not fit.
const std::regex& BirthOrder() {
  static const std::regex r = Make(
      "You were (?:their|her) (?:only child|only son beside one daughter|only son beside [a-z-]+ "
      "daughters|only daughter beside one brother|only daugher beside [a-z-]+ brothers|[a-z]+ "
      "son(?: beside one daughter| beside [a-z-]+ daughters)?|[a-z]+ daughter(?: beside one "
      "brother| beside [a-z-]+ brothers)?)\\.");
  return r;
}

// The forms differ in small marks that must stay: a fear has a full stop after the age, and the
// form with an after-effect starts with a lower-case "when" and spans two sentences on one line.
const std::regex& Childhood() {
  const std::string some =
      "(?:your only (?:brother|sister)|all of your (?:brothers|sisters)|"
      "innumerable|[a-z]+ of your (?:brothers|sisters))";
  static const std::regex r = Make(
      "(?:Your early life was [a-z ]+\\."
      "|In your early life, you [a-z ,]+\\."
      "|When you were [0-9]+, your family was in grief, as your (?:father|mother|parents) " +
      kWords +
      "\\."
      "|When you were [0-9]+, (?:you " +
      kWords + "|" + some + "(?: and " + some + ")? " + kWords +
      ")\\."
      "|When you were [0-9]+\\. you found out you were (?:(?:quite|very|highly|deadly) )?afraid "
      "of [A-Za-z0-9 ]+\\."
      "|when you were [0-9]+, you " +
      kWords + "\\. The experience left you with a " + kWords + "\\.)");
  return r;
}

const std::regex& Youth() {
  static const std::regex r = Make("In your youth, you [a-z ,]+\\.");
  return r;
}

const std::regex& CareerChoice() {
  // The possessive is one character, so "parents' delight" and "fathers delight" fit and "father's
  // delight" does not.
  static const std::regex r = Make("(?:Despite your " + kFamily + " protesting|To your " + kFamily +
                                   "(?:'|s) delight|You always knew your future|After many days of "
                                   "thought|Knowing your " +
                                   kFamily + " would support your choice|Knowing your " + kFamily +
                                   " wouldn't support you, you ran away from home), you decided to "
                                   "become " +
                                   kTrade + "\\.");
  return r;
}

const std::string kOutcomeStart = "After [a-z ]+ (?:day|week|month|year)s of hard work, you ";

const std::regex& OutcomeAgain() {
  static const std::regex r = Make(kOutcomeStart +
                                   "found out this wasn't the job for you\\. Instead, you decided "
                                   "to become " +
                                   kTrade + "\\.");
  return r;
}

const std::regex& OutcomeLast() {
  // The verb after "you" separates this frame from OutcomeAgain, which needs "found out" there, so
  // a line fits at most one of them.
  static const std::regex r = Make(kOutcomeStart + "(?:started|managed|became) [a-z ]+\\.");
  return r;
}

const std::regex& Recent() {
  static const std::regex r = Make("Recently, (?:you|a) [A-Za-z ,'/-]+\\.");
  return r;
}

const std::regex& PresentAge() {
  static const std::regex r = Make("You are now [0-9]+ years old, and ready to take on the world\\.");
  return r;
}

const std::regex& Alignment() {
  static const std::regex r = Make("You are of [a-z]+ [a-z]+ alignment\\.");
  return r;
}

const std::regex& Weapons() {
  static const std::regex r = Make("Earlier in your life, you found out you preferred [a-z]+(?: [a-z]+)? [a-z ]+\\.");
  return r;
}

const std::regex& Coloration() {
  static const std::regex r = Make(
      "You have [a-z-]+(?: [a-z]+)?(?:/[a-z-]+(?: [a-z]+)?)? eyes, [a-z/ -]+ hair, and "
      "[a-z/ -]+ (?:skin|fur|scales|feathers|flames)\\.");
  return r;
}

const std::regex& Stature() {
  // Feet are left out or start with 1 to 9, and inches stop at 11: "5'11''" fits, "5'12''" does
  // not.
  static const std::regex r = Make("You are (?:[1-9][0-9]*')?(?:[0-9]|1[01])'' (?:high|long), and weigh [0-9]+ lbs\\.");
  return r;
}

const std::regex& Looks() {
  static const std::regex r = Make("You are considered [a-z ]+ by others of your race\\.");
  return r;
}

const std::regex& Marriage() {
  static const std::regex r = Make(
      "You are (?:not married|married, (?:and are blessed with [a-z-]+ sons?(?: and [a-z-]+ "
      "daughters?)?|and are blessed with [a-z-]+ daughters?|but do not have any children yet)"
      "(?:\\. (?:However, you|You) are expecting a(?:nother)? child soon)?)\\.");
  return r;
}

const std::regex& Wealth() {
  static const std::regex r = Make("You are considered [a-z ]+ and own [1-9][0-9]* gold pieces\\.");
  return r;
}

// Keeps a reference to the lines, so the vector must outlive it.
class Reader {
 public:
  explicit Reader(const std::vector<std::string>& lines) : lines_(lines) {}

  // Takes the next line if it matches; otherwise notes the problem.
  bool Expect(const std::regex& frame, const char* what) {
    if (next_ >= lines_.size()) {
      problems.push_back(std::string("story ends where ") + what + " should be");
      return false;
    }
    if (!std::regex_match(lines_[next_], frame)) {
      problems.push_back("line " + std::to_string(next_ + 1) + ": not " + what + ": " + lines_[next_]);
      // A line that does not fit is still used up, so one wrong sentence gives one problem and the
      // next check starts on the line after it.
      ++next_;
      return false;
    }
    ++next_;
    return true;
  }

  bool Next(const std::regex& frame) const { return next_ < lines_.size() && std::regex_match(lines_[next_], frame); }

  // Unlike Expect, leaves a line with text in place, so the sentence due after the gap is still
  // checked against it.
  void Empty() {
    if (next_ < lines_.size() && lines_[next_].empty()) {
      ++next_;
    } else {
      problems.push_back("line " + std::to_string(next_ + 1) + ": an empty line is missing");
    }
  }

  void End() {
    if (next_ != lines_.size()) problems.push_back("lines after the final empty line");
  }

  std::vector<std::string> problems;

 private:
  const std::vector<std::string>& lines_;
  std::size_t next_ = 0;
};

}  // namespace

std::vector<std::string> StoryLines(std::string_view output) {
  std::vector<std::string> lines;
  constexpr std::size_t kBannerLines = 4;
  std::size_t start = 0;
  for (std::size_t count = 0; start < output.size(); ++count) {
    const std::size_t end = output.find("\r\n", start);
    // Text after the last CR LF is no complete line and is dropped.
    if (end == std::string_view::npos) break;
    if (count >= kBannerLines) lines.emplace_back(output.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

std::vector<std::string> StoryProblems(std::string_view output) {
  if (std::string frame = CheckFrame(output); !frame.empty()) return {frame};
  const std::vector<std::string> lines = StoryLines(output);
  Reader read(lines);
  read.Expect(Birth(), "the birth sentence");
  read.Expect(Parents(), "the parents' sentence");
  read.Expect(BirthOrder(), "the birth-order line");
  read.Expect(Childhood(), "a childhood line");
  read.Expect(Youth(), "the youth line");
  read.Expect(CareerChoice(), "the career choice");
  // Every trade that did not suit leads to one more outcome line.
  while (read.Next(OutcomeAgain())) read.Expect(OutcomeAgain(), "a career outcome");
  read.Expect(OutcomeLast(), "the last career outcome");
  read.Expect(Recent(), "the recent event");
  read.Expect(PresentAge(), "the present age");
  read.Empty();
  read.Expect(Alignment(), "the alignment");
  // Optional line: looking first keeps Expect from noting a problem and using up the coloration
  // sentence.
  if (read.Next(Weapons())) read.Expect(Weapons(), "the weapon preference");
  read.Expect(Coloration(), "the coloration sentence");
  read.Expect(Stature(), "the stature");
  read.Expect(Looks(), "the looks");
  read.Empty();
  read.Expect(Marriage(), "the marriage line");
  read.Empty();
  read.Expect(Wealth(), "the wealth line");
  read.Empty();
  read.End();
  return read.problems;
}

}  // namespace backstory
