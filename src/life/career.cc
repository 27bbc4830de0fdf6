// The choice of a trade, and how each period of work went.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"
#include "life/life.h"

namespace backstory {
namespace {

// How the family took the decision: before + family word + after.
struct OpeningRow {
  int upTo;
  std::string_view before;
  bool namesFamily;
  bool possessive;  // "parents'" when both are present, else "fathers" etc.
  std::string_view after;
  double standingFactor;
};

constexpr auto kOpenings = MakeTable<OpeningRow, 8>({
    {0, "Despite your ", true, false, " protesting", 0.95},
    {1, "To your ", true, true, " delight", 1.0},
    {2, "You always knew your future", false, false, "", 1.0},
    {3, "After many days of thought", false, false, "", 1.0},
    {6, "Knowing your ", true, false, " would support your choice", 1.0},
    {7, "Knowing your ", true, false, " wouldn't support you, you ran away from home", 0.9},
});

struct TradeRow {
  int upTo;
  std::string_view male;
  std::string_view female;
  double standingFactor = 1.0;
  bool vow = false;      // a vow ends all hope of marriage: standing 0.0
  int evil = 0;          // added to evilTendency every time
  double looksFactor = 1.0;
  bool slayer = false;   // " ", a race named as a word, "-slayer"
};

// Random(70 + sex): the last row exists for women only.
constexpr auto kTrades = MakeTable<TradeRow, 72>({
    {3, " farmer", " farmer"},
    {5, " bard", " bard"},
    {6, " thief", " thief"},
    {8, " soldier", " soldier"},
    {9, " wizard", " wizard", 0.5},
    {10, "n assassin", "n assassin"},
    {11, " knight", " knight"},
    {13, " hunter", " hunter"},
    {15, " ranger", " ranger"},
    {17, " weaponsmith", " weaponsmith"},
    {20, "n archer", "n archer"},
    {22, " healer", " healer"},
    {23, " monk", " monk", 1.0, true},
    {25, " priest", " nun", 1.0, true},
    {27, " rogue", " rogue"},
    {28, " thug", " thug"},
    {29, "n adventurer", "n adventurer"},
    {30, " barbarian", " barbarian"},
    {31, "n explorer", "n explorer"},
    {34, " merchant", " merchant"},
    {37, " pirate", " pirate"},
    {38, " necromancer", " necromancer", 0.75, false, 1},
    {40, " guard", " guard"},
    {41, "n artist", "n artist"},
    {43, " mercenary", " mercenary"},
    {45, " captain", " captain"},
    {48, " sailor", " sailor"},
    {50, " fisherman", " fisherman"},
    {52, " bartender", " bartender", 1.2},
    {54, " cook", " cook"},
    {55, " writer", " writer"},
    {58, " carpenter", " carpenter"},
    {60, " bodyguard", " bodyguard"},
    {62, " warlock", " witch", 0.8},
    {65, " blacksmith", " blacksmith"},
    {68, " warrior", " warrior"},
    {69, " berserker", " berserker"},
    {70, "", "", 1.0, false, 0, 1.0, true},
    {71, " prostitute", " prostitute", 0.6, false, 0, 1.25},
});

// How long a period of work was: Random(age div divisor) + least.
struct AmountRow {
  int upTo;
  std::string_view phrase;
  int divisor;
  int least;
};

constexpr auto kAmounts = MakeTable<AmountRow, 11>({
    {1, "a few", 6, 2}, {6, "several", 5, 3}, {9, "many", 4, 4}, {10, "a lot of", 3, 5},
});

struct UnitRow {
  int upTo;
  std::string_view phrase;
  int perYear;
};

constexpr auto kUnits = MakeTable<UnitRow, 11>({{1, "day", 365}, {5, "week", 52}, {8, "month", 12}, {10, "year", 1}});

struct OutcomeRow {
  int upTo;
  std::string_view phrase;
  bool anotherTrade;
  double standingFactor;
};

constexpr auto kOutcomes = MakeTable<OutcomeRow, 16>({
    {2, "found out this wasn't the job for you. Instead, ", true, 1.0},
    {5, "started having minor regrets about your choice.", false, 1.0},
    {11, "managed to make a decent living.", false, 1.0},
    {14, "became known and renowned.", false, 1.1},
    // "troughout": the story's own spelling, kept.
    {15, "became famous troughout the land.", false, 1.2},
});

// The trade as a person chooses by: its word for the character's sex, or
// "slayer" whatever the race.
std::string_view TradeWord(const Teller& t, const TradeRow& trade) {
  return trade.slayer ? "slayer" : BareWords(BySex(t, trade.male, trade.female));
}

}  // namespace

std::vector<std::string_view> TradeWords() {
  std::vector<std::string_view> words;
  for (const TradeRow& row : kTrades.rows) {
    for (const std::string_view word : {row.male, row.female}) {
      const std::string_view w = row.slayer ? "slayer" : BareWords(word);
      if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
    }
  }
  return words;
}

void PickProfession(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("you decided to become a");
  const TradeRow& trade = PickRow(kTrades, t.Random(kTrades.width - 2 + c.sex));
  {
    const NotedWords words(t, Fact::kTrade);
    t.WritePhrase(BySex(t, trade.male, trade.female));
    if (trade.slayer) WriteSlayer(t);
  }
  // The last trade taken up is the character's: settled by the outcome.
  t.Draft(Fact::kTrade, TradeWord(t, trade));
  c.standing = trade.vow ? 0.0 : c.standing * trade.standingFactor;
  c.evilTendency = static_cast<int16_t>(c.evilTendency + trade.evil);
  c.looks = c.looks * trade.looksFactor;
  t.WriteChar('.');
  t.EndLine();
}

void TellCareerChoice(Teller& t) {
  Character& c = t.record;
  const OpeningRow& opening = Draw(t, kOpenings);
  t.WritePhrase(opening.before);
  if (opening.namesFamily) ParentsWord(t);
  if (opening.possessive) {
    // "parents'" with both parents, else "fathers", "mothers", "familys"
    // without an apostrophe: the story's own words, kept.
    t.WriteChar(c.fatherPresent + c.motherPresent == 2 ? '\'' : 's');
  }
  t.WritePhrase(opening.after);
  c.standing = c.standing * opening.standingFactor;
  t.WritePhrase(", ");
  PickProfession(t);
}

void TellCareerOutcome(Teller& t) {
  Character& c = t.record;
  // A trade that did not suit leads to another, and to another outcome line.
  for (;;) {
    t.WritePhrase("After ");
    const AmountRow& amount = Draw(t, kAmounts);
    t.WritePhrase(amount.phrase);
    c.careerSpan = static_cast<int16_t>(t.Random(c.age / amount.divisor) + amount.least);
    t.WriteChar(' ');
    const UnitRow& unit = Draw(t, kUnits);
    t.WritePhrase(unit.phrase);
    c.careerSpan = static_cast<int16_t>(c.careerSpan / unit.perYear);
    c.careerYears = static_cast<int16_t>(c.careerYears + c.careerSpan);
    t.WritePhrase("s of hard work, you ");
    const OutcomeRow& outcome = Draw(t, kOutcomes);
    t.WritePhrase(outcome.phrase);
    if (outcome.anotherTrade) {
      PickProfession(t);
      continue;
    }
    t.EndLine();
    c.standing = c.standing * outcome.standingFactor;
    t.Settle(Fact::kTrade);
    return;
  }
}

}  // namespace backstory
