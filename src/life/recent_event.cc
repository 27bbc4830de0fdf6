// What happened recently, the reason to set out, and the present age.
#include <string_view>

#include "core/name.h"
#include "core/table.h"
#include "core/teller.h"
#include "life/life.h"
#include "origins/origins.h"

namespace backstory {
namespace {

// The kind chooses which words follow the row's phrase. Boredom needs no more words than kPlain
// does, but has its own value so that TellRecentEvent can recognise it and draw again.
enum class Event { kPlain, kBored, kNeed, kFriend, kLove, kMurder, kBite, kCurse };

// A row answers for the keys above the previous row's upTo, up to and including its own: key 12
// lies past 10 and within 14, so it is the need.
struct EventRow {
  int upTo;
  Event event;
  Words phrase;
};

// The width is the last upTo plus one, and the gaps between the bounds are the odds: boredom holds
// keys 0 to 10, 11 of 28, and the curse holds key 27 alone. A phrase that ends in a space expects
// a word directly after it.
constexpr auto kEvents = MakeTable<EventRow, 28>({
    {10, Event::kBored, "you became bored with your life, and wanted to have an adventure"_w},
    {14, Event::kNeed, "you found out you need "_w},
    {16, Event::kPlain, "you lost your job, and are now seeking a new profession"_w},
    {19, Event::kFriend, "a close "_w},
    {21, Event::kLove, "you fell hopelessly in love with a"_w},
    {23, Event::kMurder, "a close friend of yours was murdered, and you seek "_w},
    {25, Event::kPlain,
     // "you family": the story's own words, kept.
     "a rich member of you family died, and you can inherit a fortune if you complete a certain "_w
     "quest"_w},
    {26, Event::kBite, "you were bitten by a "_w},
    {27, Event::kCurse, "you were cursed"_w},
});

struct NeedRow {
  int upTo;
  Words phrase;
  bool namedPerson;  // a race, " named " and a name follow
};

// Keys 4 and 5, two of nine, lead to a named person; that phrase ends in a space because the race
// is written straight after it.
constexpr auto kNeeds = MakeTable<NeedRow, 9>({
    {1, "a certain object"_w, false},
    {3, "a certain ingredient"_w, false},
    {5, "a certain "_w, true},
    {8, "a particular piece of information"_w, false},
});

constexpr auto kVengeance = MakeTable<WordRow, 4>({{0, "justice"_w}, {2, "revenge"_w}, {3, "retribution"_w}});

struct LoveRow {
  int upTo;
  Words male;    // what a man falls in love with
  Words female;  // what a woman falls in love with
  bool sameSex;
  bool namesRace;
};

// These words complete "in love with a", so each brings its own space or, as "nother man", makes
// it "another man". Only key 0 of the 12 is a love for the character's own sex.
constexpr auto kLoves = MakeTable<LoveRow, 12>({
    {0, "nother man"_w, "nother woman"_w, true, false},
    {10, " woman"_w, " man"_w, false, false},
    {11, " female "_w, " male "_w, false, true},
});

// clang-format off
constexpr auto kCreatures = MakeTable<WordRow, 37>({
    {8, "werewolf"_w},     {12, "wereboar"_w},  {16, "werebear"_w},   {20, "vampire"_w},
    {23, "werejackal"_w},  {25, "wererat"_w},   {26, "werecat"_w},    {27, "werefox"_w},
    {28, "wereskunk"_w},   {29, "wereraccoon"_w}, {30, "weremouse"_w}, {31, "werehuman"_w},
    {32, "werehorse"_w},   {33, "weresnake"_w}, {34, "were-eagle"_w}, {35, "weredog"_w},
    {36, "weredragon"_w},
});
// clang-format on

// clang-format off
constexpr auto kCurseCauses = MakeTable<WordRow, 21>({
    // "tresspassing": the story's own spelling, kept.
    {5, " by a wizard"_w},         {8, " by tresspassing on sacred ground"_w},
    {11, " by angering the gods"_w}, {13, " by some natural cause"_w},
    {15, " by an unknown cause"_w}, {17, " by an undead spirit"_w},
    {20, ""_w},
});
// clang-format on

struct CurseRow {
  int upTo;
  Words phrase;
  // The default leaves standing unchanged, so only rows with a social cost need to give a factor.
  double standingFactor = 1.0;
  bool hug = false;  // "female " or "male ", a race without hybrids, " you meet"
};

constexpr auto kCurseEffects = MakeTable<CurseRow, 31>({
    {4, "you can no longer tell a lie"_w},
    {7, "you have lost all emotions"_w, 0.6},
    {10, "bad luck haunts you wherever you go"_w},
    // "cant": the story's own spelling, kept.
    {12, "you just cant seem to keep hold of your gold"_w},
    {13, "you seem to no longer be able to hold your temper"_w},
    {15, "you are forced to hug every "_w, 1.0, true},
    {17, "you don't seem to be able to kill anymore"_w},
    {20, "you are permanently surrounded by flies"_w},
    {23, "bad weather seems to follow you around"_w},
    {25, "you have forgotten everything that happened before"_w},
    {27, "you are unable to speak to the other sex"_w, 0.5},
    {30, "you no longer care about others"_w},
});

// For key 4 the sentence runs "you need a certain", a race, "named", a name, "to aid in your
// business".
void TellNeed(Teller& t) {
  const NeedRow& need = Draw(t, kNeeds);
  t.WritePhrase(need.phrase);
  if (need.namedPerson) {
    // A word roll writes a race without touching the record, so the character's own race survives;
    // kBirth here would overwrite it.
    ChooseRace(t, RaceRoll::kWord);
    t.WritePhrase(" named ");
    GenerateName(t);
  }
  t.WritePhrase(" to aid in your business");
}

// The event's phrase has already written "a close " with its space. A race word carries no space
// after it, hence " friend" in one branch and "friend" in the other.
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
  // Subtracting from 3 swaps 1 and 2: a woman (2) gives 3 - 2 = 1, a man, so the pronoun "his"
  // agrees with the " man" taken from the female column.
  const int loved = love.sameSex ? c.sex : 3 - c.sex;  // 1 a man, 2 a woman
  if (love.namesRace) ChooseRace(t, RaceRoll::kWord);
  t.WritePhrase(", and said you would do anything to get ");
  t.WritePhrase(loved == 1 ? "his" : "her");
  t.WritePhrase(" love");
}

void TellCurse(Teller& t) {
  // Keys 18 to 20 of the causes have an empty phrase, and the sentence then reads "you were
  // cursed, and" followed by the effect.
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
  // Applied for every effect: losing all emotions turns a standing of 1.0 into 0.6, while a row
  // without a factor multiplies by 1.0.
  t.record.standing = t.record.standing * curse.standingFactor;
}

}  // namespace

// Writes a clause without its full stop, which TellPresentAge adds. The row is held by pointer
// because a hobbit's redraw must point it at another row; 17 of the 28 keys are not boredom, so
// the redrawing comes to an end.
void TellRecentEvent(Teller& t) {
  Character& c = t.record;
  const EventRow* row = &Draw(t, kEvents);
  // A hobbit is never bored with life: it draws again, as often as needed.
  while (c.race >= kHobbitFirst && c.race <= kHobbitLast && row->event == Event::kBored) {
    row = &Draw(t, kEvents);
  }
  // A hopeless love ends all hope of marriage before a word of it is told.
  if (row->event == Event::kLove) c.standing = 0.0;
  // Must come before the switch, since each helper below only continues this phrase.
  t.WritePhrase(row->phrase);
  switch (row->event) {
    case Event::kPlain:
    case Event::kBored: break;
    case Event::kNeed: TellNeed(t); break;
    case Event::kFriend: TellFriend(t); break;
    case Event::kLove: TellLove(t); break;
    case Event::kMurder: t.WritePhrase(Draw(t, kVengeance).phrase); break;
    case Event::kBite:
      t.WritePhrase(Draw(t, kCreatures).phrase);
      t.WritePhrase(", and must find a cure before you become one yourself");
      break;
    case Event::kCurse: TellCurse(t); break;
  }
}

void TellPresentAge(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("Recently, ");
  TellRecentEvent(t);
  t.WriteChar('.');
  t.EndLine();
  // The right side still reads the old age, and the division drops the remainder: age 20 with 7
  // career years gives 20 / 6 = 3, a draw of 0 to 2, and a present age of 27 to 29. The career
  // years are not cleared, so a second call would add them again.
  c.age = static_cast<int16_t>(c.age + c.careerYears + t.Random(c.age / 6));
  t.WritePhrase("You are now ");
  t.WriteInt(c.age);
  // Noted after the update, so the fact matches the number just written and not the age before the
  // career.
  t.Note(Fact::kAge, c.age);
  t.WritePhrase(" years old, and ready to take on the world.");
  t.EndLine();
}

}  // namespace backstory
