// One thing about the childhood: a plain sentence, a loss, an injury or a fear.
#include <string_view>

#include "core/table.h"
#include "core/teller.h"
#include "life/life.h"

namespace backstory {
namespace {

enum class Event { kParentLoss, kSiblingLoss, kPlain, kInjury, kFear };

struct EventRow {
  int upTo;
  Event event;
  std::string_view phrase;  // the plain sentences
};

constexpr auto kEvents = MakeTable<EventRow, 21>({
    {1, Event::kParentLoss, ""},
    {4, Event::kSiblingLoss, ""},
    {7, Event::kPlain, "Your early life was unremarkable."},
    {8, Event::kPlain, "Your early life was a happy one."},
    {10, Event::kPlain, "In your early life, you enjoyed spending time with your friends."},
    {11, Event::kPlain,
     // "preffered", "dissappeared", "interresting": the story's own spellings, kept.
     "In your early life, you preffered to study and read books, instead of playing outside "
     "with your friends."},
    {14, Event::kPlain,
     "In your early life, you enjoyed travelling around, and often dissappeared for days."},
    {16, Event::kPlain,
     "In your early life, you were forced to work hard, and hardly had any time to play."},
    {17, Event::kPlain,
     "In your early life, you ventured from town to town, meeting all kinds of interresting "
     "people."},
    {19, Event::kInjury, ""},
    {20, Event::kFear, ""},
});

constexpr auto kFearStrengths = MakeTable<WordRow, 15>({
    {5, ""}, {8, "quite "}, {11, "very "}, {13, "highly "}, {14, "deadly "},
});

struct FearRow {
  int upTo;
  std::string_view object;
  double standingFactor = 1.0;
  bool ofWeapons = false;  // takes away the use of weapons for good
};

constexpr auto kFears = MakeTable<FearRow, 51>({
    {0, "crowds"},          {1, "darkness"},       {3, "Death"},        {5, "dirt"},
    {6, "enclosed spaces"}, {8, "heights"},        {10, "insects"},     {12, "loud noises"},
    {14, "machines"},       {16, "magic"},         {17, "monsters"},    {20, "the number 13"},
    {22, "oceans"},         {24, "open spaces"},   {26, "reptiles"},    {27, "sharp objects"},
    {29, "icky things"},    {30, "strange things"}, {31, "weapons", 1.0, true},
    {32, "being alone"},    {33, "sex", 0.5},      {36, "blood"},       {39, "cats"},
    {42, "dogs"},           {45, "fire"},          {47, "mystic powers"}, {50, "spiders"},
});

enum class Cause { kPlain, kFall, kBeaten, kAttacked };

struct CauseRow {
  int upTo;
  std::string_view phrase;
  Cause cause;
};

constexpr auto kCauses = MakeTable<CauseRow, 20>({
    {3, "had an accident", Cause::kPlain},
    {6, "fell from a ", Cause::kFall},
    {9, "got wounded in a fight", Cause::kPlain},
    {11, "got wounded in a war", Cause::kPlain},
    {13, "were burnt in a fire", Cause::kPlain},
    {15, "were beaten by your ", Cause::kBeaten},
    {17, "were attacked by a", Cause::kAttacked},
    {19, "got very ill", Cause::kPlain},
});

constexpr auto kFallPlaces = MakeTable<WordRow, 15>({{5, "tree"}, {8, "roof"}, {11, "cliff"}, {13, "wagon"}, {14, "horse"}});

enum class Mark { kBroken, kScar, kConfidence, kCrippled, kMissing };

struct MarkRow {
  int upTo;
  Mark mark;
  std::string_view phrase;
  double standingFactor;
  double looksFactor;
};

constexpr auto kMarks = MakeTable<MarkRow, 15>({
    {4, Mark::kBroken, "a broken ", 1.0, 1.0},
    {8, Mark::kScar, "a ", 1.0, 1.0},
    {11, Mark::kConfidence, "a shattered confidence.", 0.95, 1.0},
    {13, Mark::kCrippled, "a crippled ", 0.91, 1.0},
    {14, Mark::kMissing, "a missing ", 0.8, 0.85},
});

constexpr auto kBrokenLimbs = MakeTable<WordRow, 10>({{5, "leg."}, {9, "arm."}});
constexpr auto kLimbs = MakeTable<WordRow, 12>({{5, "leg"}, {9, "arm"}, {10, "hand"}, {11, "foot"}});

struct ScarRow {
  int upTo;
  std::string_view phrase;
  double looksFactor;
};

// A scar always lowers looks, even when no degree word is written.
constexpr auto kScarDegrees = MakeTable<ScarRow, 15>({
    {5, "", 0.975}, {9, "badly ", 0.95}, {12, "horribly ", 0.9},
    {13, "hideously ", 0.85}, {14, "monstrously ", 0.75},
});
constexpr auto kScarPlaces = MakeTable<ScarRow, 15>({
    {4, "face", 0.95}, {8, "chest", 1.0}, {11, "arm", 1.0},
    {12, "hand", 0.98}, {13, "leg", 1.0}, {14, "foot", 1.0},
});

void TellFear(Teller& t) {
  Character& c = t.record;
  c.standing = c.standing * 0.975;
  t.WritePhrase("When you were ");
  WriteEventAge(t);
  t.WritePhrase(". you found out you were ");
  t.WritePhrase(Draw(t, kFearStrengths).phrase);
  t.WritePhrase("afraid of ");
  const FearRow& fear = Draw(t, kFears);
  t.WritePhrase(fear.object);
  if (fear.ofWeapons) c.canWield = 0;
  c.standing = c.standing * fear.standingFactor;
  t.WriteChar('.');
  t.EndLine();
}

void TellMark(Teller& t) {
  Character& c = t.record;
  const MarkRow& mark = Draw(t, kMarks);
  t.WritePhrase(mark.phrase);
  switch (mark.mark) {
    case Mark::kBroken:
      t.WritePhrase(Draw(t, kBrokenLimbs).phrase);
      break;
    case Mark::kScar: {
      const ScarRow& degree = Draw(t, kScarDegrees);
      t.WritePhrase(degree.phrase);
      t.WritePhrase("scarred ");
      const ScarRow& place = Draw(t, kScarPlaces);
      t.WritePhrase(place.phrase);
      t.WriteChar('.');
      c.looks = c.looks * degree.looksFactor;
      c.looks = c.looks * place.looksFactor;
      break;
    }
    case Mark::kConfidence:
      break;
    case Mark::kCrippled:
    case Mark::kMissing:
      t.WritePhrase(Draw(t, kLimbs).phrase);
      t.WriteChar('.');
      break;
  }
  c.standing = c.standing * mark.standingFactor;
  c.looks = c.looks * mark.looksFactor;
  t.EndLine();
}

// The injury line alone starts with a lower-case "when".
void TellInjury(Teller& t) {
  Character& c = t.record;
  t.WritePhrase("when you were ");
  WriteEventAge(t);
  t.WritePhrase(", you ");
  const CauseRow& cause = Draw(t, kCauses);
  t.WritePhrase(cause.phrase);
  switch (cause.cause) {
    case Cause::kPlain:
      break;
    case Cause::kFall:
      t.WritePhrase(Draw(t, kFallPlaces).phrase);
      break;
    case Cause::kBeaten:
      t.WritePhrase(c.fatherPresent == 1 ? "father" : c.motherPresent == 1 ? "mother" : "uncle");
      c.standing = c.standing * 0.9;
      c.looks = c.looks * 0.9;
      break;
    case Cause::kAttacked:
      PickMonster(t);
      break;
  }
  t.WritePhrase(". The experience left you with ");
  TellMark(t);
}

}  // namespace

void WriteEventAge(Teller& t) { t.WriteInt(t.Random(t.record.age)); }

void TellChildhood(Teller& t) {
  const EventRow& row = Draw(t, kEvents);
  switch (row.event) {
    case Event::kParentLoss:
      TellParentLoss(t);
      break;
    case Event::kSiblingLoss:
      TellSiblingLoss(t);
      break;
    case Event::kPlain:
      t.WritePhrase(row.phrase);
      t.EndLine();
      break;
    case Event::kInjury:
      TellInjury(t);
      break;
    case Event::kFear:
      TellFear(t);
      break;
  }
}

}  // namespace backstory
