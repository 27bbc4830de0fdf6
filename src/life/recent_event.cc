// What happened recently, the reason to set out, and the present age.
#include <string_view>

#include "core/name.h"
#include "core/table.h"
#include "core/teller.h"
#include "origins/origins.h"
#include "life/life.h"

namespace backstory {
namespace {

enum class Event { kPlain, kBored, kNeed, kFriend, kLove, kMurder, kBite, kCurse };

struct EventRow {
  int upTo;
  Event event;
  std::string_view phrase;
};

constexpr auto kEvents = MakeTable<EventRow, 28>({
    {10, Event::kBored, "you became bored with your life, and wanted to have an adventure"},
    {14, Event::kNeed, "you found out you need "},
    {16, Event::kPlain, "you lost your job, and are now seeking a new profession"},
    {19, Event::kFriend, "a close "},
    {21, Event::kLove, "you fell hopelessly in love with a"},
    {23, Event::kMurder, "a close friend of yours was murdered, and you seek "},
    {25, Event::kPlain,
     // "you family": the story's own words, kept.
     "a rich member of you family died, and you can inherit a fortune if you complete a certain "
     "quest"},
    {26, Event::kBite, "you were bitten by a "},
    {27, Event::kCurse, "you were cursed"},
});

struct NeedRow {
  int upTo;
  std::string_view phrase;
  bool namedPerson;  // a race, " named " and a name follow
};

constexpr auto kNeeds = MakeTable<NeedRow, 9>({
    {1, "a certain object", false},
    {3, "a certain ingredient", false},
    {5, "a certain ", true},
    {8, "a particular piece of information", false},
});

constexpr auto kVengeance = MakeTable<WordRow, 4>({{0, "justice"}, {2, "revenge"}, {3, "retribution"}});

struct LoveRow {
  int upTo;
  std::string_view male;    // what a man falls in love with
  std::string_view female;  // what a woman falls in love with
  bool sameSex;
  bool namesRace;
};

constexpr auto kLoves = MakeTable<LoveRow, 12>({
    {0, "nother man", "nother woman", true, false},
    {10, " woman", " man", false, false},
    {11, " female ", " male ", false, true},
});

constexpr auto kCreatures = MakeTable<WordRow, 37>({
    {8, "werewolf"},     {12, "wereboar"},  {16, "werebear"},   {20, "vampire"},
    {23, "werejackal"},  {25, "wererat"},   {26, "werecat"},    {27, "werefox"},
    {28, "wereskunk"},   {29, "wereraccoon"}, {30, "weremouse"}, {31, "werehuman"},
    {32, "werehorse"},   {33, "weresnake"}, {34, "were-eagle"}, {35, "weredog"},
    {36, "weredragon"},
});

constexpr auto kCurseCauses = MakeTable<WordRow, 21>({
    // "tresspassing": the story's own spelling, kept.
    {5, " by a wizard"},         {8, " by tresspassing on sacred ground"},
    {11, " by angering the gods"}, {13, " by some natural cause"},
    {15, " by an unknown cause"}, {17, " by an undead spirit"},
    {20, ""},
});

struct CurseRow {
  int upTo;
  std::string_view phrase;
  double standingFactor = 1.0;
  bool hug = false;  // "female " or "male ", a race without hybrids, " you meet"
};

constexpr auto kCurseEffects = MakeTable<CurseRow, 31>({
    {4, "you can no longer tell a lie"},
    {7, "you have lost all emotions", 0.6},
    {10, "bad luck haunts you wherever you go"},
    // "cant": the story's own spelling, kept.
    {12, "you just cant seem to keep hold of your gold"},
    {13, "you seem to no longer be able to hold your temper"},
    {15, "you are forced to hug every ", 1.0, true},
    {17, "you don't seem to be able to kill anymore"},
    {20, "you are permanently surrounded by flies"},
    {23, "bad weather seems to follow you around"},
    {25, "you have forgotten everything that happened before"},
    {27, "you are unable to speak to the other sex", 0.5},
    {30, "you no longer care about others"},
});

void TellNeed(Teller& t) {
  const NeedRow& need = Draw(t, kNeeds);
  t.WritePhrase(need.phrase);
  if (need.namedPerson) {
    ChooseRace(t, RaceRoll::kWord);
    t.WritePhrase(" named ");
    GenerateName(t);
  }
  t.WritePhrase(" to aid in your business");
}

void TellFriend(Teller& t) {
  if (t.Random(5) == 0) {
    ChooseRace(t, RaceRoll::kWord);
    t.WritePhrase(" friend asked you to do something for ");
  } else {
    t.WritePhrase("friend asked you to do something for ");
  }
  t.WritePhrase(t.Random(2) == 0 ? "him" : "her");
  t.WritePhrase(", and you felt inclined to do so");
}

void TellLove(Teller& t) {
  Character& c = t.record;
  const LoveRow& love = Draw(t, kLoves);
  t.WritePhrase(BySex(t, love.male, love.female));
  c.loveSex = static_cast<int16_t>(love.sameSex ? c.sex : 3 - c.sex);
  if (love.namesRace) ChooseRace(t, RaceRoll::kWord);
  t.WritePhrase(", and said you would do anything to get ");
  t.WritePhrase(c.loveSex == 1 ? "his" : "her");
  t.WritePhrase(" love");
}

void TellCurse(Teller& t) {
  t.WritePhrase(Draw(t, kCurseCauses).phrase);
  t.WritePhrase(", and ");
  const CurseRow& curse = Draw(t, kCurseEffects);
  t.WritePhrase(curse.phrase);
  if (curse.hug) {
    // The sex of those hugged does not depend on the character's.
    t.WritePhrase(t.Random(1001) <= 511 ? "female " : "male ");
    ChooseRace(t, RaceRoll::kWordNoHybrid);
    t.WritePhrase(" you meet");
  }
  t.record.standing = t.record.standing * curse.standingFactor;
}

}  // namespace

void TellRecentEvent(Teller& t) {
  Character& c = t.record;
  const EventRow* row = &Draw(t, kEvents);
  // A hobbit is never bored with life: it draws again, as often as needed.
  while (row->event == Event::kBored && c.race >= kHobbitFirst && c.race <= kHobbitLast) {
    row = &Draw(t, kEvents);
  }
  // A hopeless love ends all hope of marriage before a word of it is told.
  if (row->event == Event::kLove) c.standing = 0.0;
  t.WritePhrase(row->phrase);
  switch (row->event) {
    case Event::kPlain:
    case Event::kBored:
      break;
    case Event::kNeed:
      TellNeed(t);
      break;
    case Event::kFriend:
      TellFriend(t);
      break;
    case Event::kLove:
      TellLove(t);
      break;
    case Event::kMurder:
      t.WritePhrase(Draw(t, kVengeance).phrase);
      break;
    case Event::kBite:
      t.WritePhrase(Draw(t, kCreatures).phrase);
      t.WritePhrase(", and must find a cure before you become one yourself");
      break;
    case Event::kCurse:
      TellCurse(t);
      break;
  }
}

void TellPresentAge(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("Recently, ");
  TellRecentEvent(t);
  t.WriteChar('.');
  t.EndLine();
  c.age = static_cast<int16_t>(c.age + c.careerYears + t.Random(c.age / 6));
  t.WritePhrase("You are now ");
  t.WriteInt(c.age);
  t.Note(Fact::kAge, c.age);
  t.WritePhrase(" years old, and ready to take on the world.");
  t.EndLine();
}

}  // namespace backstory
