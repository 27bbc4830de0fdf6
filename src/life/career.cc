// The choice of a trade, and how each period of work went.
#include <algorithm>
#include <string_view>
#include <vector>

#include "core/table.h"
#include "core/teller.h"
#include "life/life.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// How the family took the decision: before + family word + after.
struct OpeningRow {
  int upTo;
  Words before;
  bool namesFamily;
  bool possessive;  // "parents'" when both are present, else "fathers" etc.
  Words after;
  double standingFactor;
};

constexpr auto kOpenings = MakeTable<OpeningRow, 8>({
    {0, "Despite your "_w, true, false, " protesting"_w, 0.95},
    {1, "To your "_w, true, true, " delight"_w, 1.0},
    {2, "You always knew your future"_w, false, false, ""_w, 1.0},
    {3, "After many days of thought"_w, false, false, ""_w, 1.0},
    {6, "Knowing your "_w, true, false, " would support your choice"_w, 1.0},
    {7, "Knowing your "_w, true, false, " wouldn't support you, you ran away from home"_w, 0.9},
});

struct TradeRow {
  int upTo;
  Words male;
  Words female;
  double standingFactor = 1.0;
  bool vow = false;  // a vow ends all hope of marriage: standing 0.0
  int evil = 0;      // added to evilTendency every time
  double looksFactor = 1.0;
  bool slayer = false;  // " ", a race named as a word, "-slayer"
};

// Random(70 + sex): the last row exists for women only.
constexpr auto kTrades = MakeTable<TradeRow, 72>({
    {3, " farmer"_w, " farmer"_w},
    {5, " bard"_w, " bard"_w},
    {6, " thief"_w, " thief"_w},
    {8, " soldier"_w, " soldier"_w},
    {9, " wizard"_w, " wizard"_w, 0.5},
    {10, "n assassin"_w, "n assassin"_w},
    {11, " knight"_w, " knight"_w},
    {13, " hunter"_w, " hunter"_w},
    {15, " ranger"_w, " ranger"_w},
    {17, " weaponsmith"_w, " weaponsmith"_w},
    {20, "n archer"_w, "n archer"_w},
    {22, " healer"_w, " healer"_w},
    {23, " monk"_w, " monk"_w, 1.0, true},
    {25, " priest"_w, " nun"_w, 1.0, true},
    {27, " rogue"_w, " rogue"_w},
    {28, " thug"_w, " thug"_w},
    {29, "n adventurer"_w, "n adventurer"_w},
    {30, " barbarian"_w, " barbarian"_w},
    {31, "n explorer"_w, "n explorer"_w},
    {34, " merchant"_w, " merchant"_w},
    {37, " pirate"_w, " pirate"_w},
    {38, " necromancer"_w, " necromancer"_w, 0.75, false, 1},
    {40, " guard"_w, " guard"_w},
    {41, "n artist"_w, "n artist"_w},
    {43, " mercenary"_w, " mercenary"_w},
    {45, " captain"_w, " captain"_w},
    {48, " sailor"_w, " sailor"_w},
    {50, " fisherman"_w, " fisherman"_w},
    {52, " bartender"_w, " bartender"_w, 1.2},
    {54, " cook"_w, " cook"_w},
    {55, " writer"_w, " writer"_w},
    {58, " carpenter"_w, " carpenter"_w},
    {60, " bodyguard"_w, " bodyguard"_w},
    {62, " warlock"_w, " witch"_w, 0.8},
    {65, " blacksmith"_w, " blacksmith"_w},
    {68, " warrior"_w, " warrior"_w},
    {69, " berserker"_w, " berserker"_w},
    {70, ""_w, ""_w, 1.0, false, 0, 1.0, true},
    {71, " prostitute"_w, " prostitute"_w, 0.6, false, 0, 1.25},
});

// How long a period of work was: Random(age div divisor) + least.
struct AmountRow {
  int upTo;
  Words phrase;
  int divisor;
  int least;
};

// clang-format off
constexpr auto kAmounts = MakeTable<AmountRow, 11>({
    {1, "a few"_w, 6, 2}, {6, "several"_w, 5, 3}, {9, "many"_w, 4, 4}, {10, "a lot of"_w, 3, 5},
});
// clang-format on

struct UnitRow {
  int upTo;
  Words phrase;
  int perYear;
};

constexpr auto kUnits =
    MakeTable<UnitRow, 11>({{1, "day"_w, 365}, {5, "week"_w, 52}, {8, "month"_w, 12}, {10, "year"_w, 1}});

struct OutcomeRow {
  int upTo;
  Words phrase;
  bool anotherTrade;
  double standingFactor;
};

constexpr auto kOutcomes = MakeTable<OutcomeRow, 16>({
    {2, "found out this wasn't the job for you. Instead, "_w, true, 1.0},
    {5, "started having minor regrets about your choice."_w, false, 1.0},
    {11, "managed to make a decent living."_w, false, 1.0},
    {14, "became known and renowned."_w, false, 1.1},
    // "troughout": the story's own spelling, kept.
    {15, "became famous troughout the land."_w, false, 1.2},
});

// The width of the trade's draw for a sex: the last row is a woman's only.
constexpr int TradeDrawWidth(int sex) { return kTrades.width - 2 + sex; }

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

std::vector<std::string_view> TradeWordsOf(int sex) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < kTrades.rows.size() && kTrades.FirstOf(i) < TradeDrawWidth(sex); ++i) {
    const TradeRow& row = kTrades.rows[i];
    const std::string_view w = row.slayer ? "slayer" : BareWords(sex == 1 ? row.male : row.female);
    if (std::find(words.begin(), words.end(), w) == words.end()) words.push_back(w);
  }
  return words;
}

void PickProfession(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("you decided to become a");
  const TradeRow& trade = PickRow(kTrades, t.Random(TradeDrawWidth(c.sex)));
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
    int16_t span = static_cast<int16_t>(t.Random(c.age / amount.divisor) + amount.least);
    t.WriteChar(' ');
    const UnitRow& unit = Draw(t, kUnits);
    t.WritePhrase(unit.phrase);
    span = static_cast<int16_t>(span / unit.perYear);
    c.careerYears = static_cast<int16_t>(c.careerYears + span);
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
