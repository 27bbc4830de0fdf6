// One thing about the childhood: a plain sentence, a loss, an injury or a fear.
#include <string_view>

#include "core/table.h"
#include "core/teller.h"
#include "life/life.h"

namespace backstory {
namespace {

enum class Event { kParentLoss, kSiblingLoss, kPlain, kInjury, kFear };

struct EventRow {
  // The last roll that picks this row, itself included: after a row ending at 1, a row ending at 4
  // answers to rolls 2, 3 and 4. The last row must end one below the table's width.
  int upTo;
  Event event;
  Words phrase;  // the plain sentences
};

// Of the 21 rolls, 2 lose a parent, 3 go to the siblings, 13 write a plain sentence, 2 bring an
// injury and 1 a fear. The rows with an empty phrase have their text written by the function for
// their event.
constexpr auto kEvents = MakeTable<EventRow, 21>({
    {1, Event::kParentLoss, ""_w},
    {4, Event::kSiblingLoss, ""_w},
    {7, Event::kPlain, "Your early life was unremarkable."_w},
    {8, Event::kPlain, "Your early life was a happy one."_w},
    {10, Event::kPlain, "In your early life, you enjoyed spending time with your friends."_w},
    {11, Event::kPlain,
     // "preffered", "dissappeared", "interresting": the story's own spellings, kept.
     "In your early life, you preffered to study and read books, instead of playing outside "_w
     "with your friends."_w},
    {14, Event::kPlain, "In your early life, you enjoyed travelling around, and often dissappeared for days."_w},
    {16, Event::kPlain, "In your early life, you were forced to work hard, and hardly had any time to play."_w},
    {17, Event::kPlain,
     "In your early life, you ventured from town to town, meeting all kinds of interresting "_w
     "people."_w},
    {19, Event::kInjury, ""_w},
    {20, Event::kFear, ""_w},
});

// clang-format off
constexpr auto kFearStrengths = MakeTable<WordRow, 15>({
    {5, ""_w}, {8, "quite "_w}, {11, "very "_w}, {13, "highly "_w}, {14, "deadly "_w},
});
// clang-format on

struct FearRow {
  int upTo;
  Words object;
  // Multiplies the standing on top of the 0.975 that TellFear takes for any fear; rows that leave
  // it out change nothing more.
  double standingFactor = 1.0;
  bool ofWeapons = false;  // takes away the use of weapons for good
};

// clang-format off
constexpr auto kFears = MakeTable<FearRow, 51>({
    {0, "crowds"_w},          {1, "darkness"_w},       {3, "Death"_w},        {5, "dirt"_w},
    {6, "enclosed spaces"_w}, {8, "heights"_w},        {10, "insects"_w},     {12, "loud noises"_w},
    {14, "machines"_w},       {16, "magic"_w},         {17, "monsters"_w},    {20, "the number 13"_w},
    {22, "oceans"_w},         {24, "open spaces"_w},   {26, "reptiles"_w},    {27, "sharp objects"_w},
    {29, "icky things"_w},    {30, "strange things"_w}, {31, "weapons"_w, 1.0, true},
    {32, "being alone"_w},    {33, "sex"_w, 0.5},      {36, "blood"_w},       {39, "cats"_w},
    {42, "dogs"_w},           {45, "fire"_w},          {47, "mystic powers"_w}, {50, "spiders"_w},
});
// clang-format on

enum class Cause { kPlain, kFall, kBeaten, kAttacked };

struct CauseRow {
  int upTo;
  Words phrase;
  Cause cause;
};

// The phrases stop where their follow-up begins: "from a " and "by your " end in a space, while
// "attacked by a" does not, because the monster's phrase brings its own space or the "n" of "an".
// The full stop comes later, from TellInjury.
constexpr auto kCauses = MakeTable<CauseRow, 20>({
    {3, "had an accident"_w, Cause::kPlain},
    {6, "fell from a "_w, Cause::kFall},
    {9, "got wounded in a fight"_w, Cause::kPlain},
    {11, "got wounded in a war"_w, Cause::kPlain},
    {13, "were burnt in a fire"_w, Cause::kPlain},
    {15, "were beaten by your "_w, Cause::kBeaten},
    {17, "were attacked by a"_w, Cause::kAttacked},
    {19, "got very ill"_w, Cause::kPlain},
});

// The article "a " is already written by the cause, so a place added here must begin with a
// consonant sound.
constexpr auto kFallPlaces =
    MakeTable<WordRow, 15>({{5, "tree"_w}, {8, "roof"_w}, {11, "cliff"_w}, {13, "wagon"_w}, {14, "horse"_w}});

enum class Mark { kBroken, kScar, kConfidence, kCrippled, kMissing };

struct MarkRow {
  int upTo;
  Mark mark;
  Words phrase;
  double standingFactor;
  double looksFactor;
};

// A scar has neutral factors here because its loss of looks comes from the degree and the place.
// Only the shattered confidence is a finished sentence; the other phrases wait for a body part.
constexpr auto kMarks = MakeTable<MarkRow, 15>({
    {4, Mark::kBroken, "a broken "_w, 1.0, 1.0},
    {8, Mark::kScar, "a "_w, 1.0, 1.0},
    {11, Mark::kConfidence, "a shattered confidence."_w, 0.95, 1.0},
    {13, Mark::kCrippled, "a crippled "_w, 0.91, 1.0},
    {14, Mark::kMissing, "a missing "_w, 0.8, 0.85},
});

// These words carry their own full stop, unlike kLimbs, whose users write it after the word.
constexpr auto kBrokenLimbs = MakeTable<WordRow, 10>({{5, "leg."_w}, {9, "arm."_w}});
constexpr auto kLimbs = MakeTable<WordRow, 12>({{5, "leg"_w}, {9, "arm"_w}, {10, "hand"_w}, {11, "foot"_w}});

// Serves both the degree and the place of a scar; the two factors are multiplied together.
struct ScarRow {
  int upTo;
  Words phrase;
  double looksFactor;
};

// A scar always lowers looks, even when no degree word is written.
// clang-format off
constexpr auto kScarDegrees = MakeTable<ScarRow, 15>({
    {5, ""_w, 0.975}, {9, "badly "_w, 0.95}, {12, "horribly "_w, 0.9},
    {13, "hideously "_w, 0.85}, {14, "monstrously "_w, 0.75},
});
// Only the face and the hand cost looks beyond what the degree has taken.
constexpr auto kScarPlaces = MakeTable<ScarRow, 15>({
    {4, "face"_w, 0.95}, {8, "chest"_w, 1.0}, {11, "arm"_w, 1.0},
    {12, "hand"_w, 0.98}, {13, "leg"_w, 1.0}, {14, "foot"_w, 1.0},
});
// clang-format on

void TellFear(Teller& t) {
  Character& c = t.record;
  // Being afraid of anything costs a little standing, before the fear is even drawn. With the one
  // fear that halves it, the standing ends at 0.975 * 0.5 = 0.4875 of what it was.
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

// Finishes the sentence that TellInjury began and ends its line. The draws follow the order of the
// text, mark first and then its details; swapping them would hand the rolls to other tables and
// change the story of a seed.
void TellMark(Teller& t) {
  Character& c = t.record;
  const MarkRow& mark = Draw(t, kMarks);
  t.WritePhrase(mark.phrase);
  switch (mark.mark) {
    case Mark::kBroken: t.WritePhrase(Draw(t, kBrokenLimbs).phrase); break;
    case Mark::kScar: {
      const ScarRow& degree = Draw(t, kScarDegrees);
      t.WritePhrase(degree.phrase);
      t.WritePhrase("scarred ");
      const ScarRow& place = Draw(t, kScarPlaces);
      t.WritePhrase(place.phrase);
      t.WriteChar('.');
      // A monstrous scar on the face leaves 0.75 * 0.95 = 0.7125 of the looks; one without a
      // degree word on the chest still takes them to 0.975.
      c.looks = c.looks * degree.looksFactor;
      c.looks = c.looks * place.looksFactor;
      break;
    }
    case Mark::kConfidence: break;
    case Mark::kCrippled:
    case Mark::kMissing:
      t.WritePhrase(Draw(t, kLimbs).phrase);
      t.WriteChar('.');
      break;
  }
  // Applied for every kind of mark, on top of what the cause of the injury has already taken.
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
    case Cause::kPlain: break;
    case Cause::kFall: t.WritePhrase(Draw(t, kFallPlaces).phrase); break;
    case Cause::kBeaten:
      // The father is blamed if present, else the mother, and an uncle when neither is there.
      t.WritePhrase(c.fatherPresent == 1 ? "father" : c.motherPresent == 1 ? "mother" : "uncle");
      // These losses add to those of the mark that follows: beaten and left with a missing limb, a
      // character keeps 0.9 * 0.8 = 0.72 of the standing and 0.9 * 0.85 = 0.765 of the looks.
      c.standing = c.standing * 0.9;
      c.looks = c.looks * 0.9;
      break;
    case Cause::kAttacked: PickMonster(t); break;
  }
  t.WritePhrase(". The experience left you with ");
  TellMark(t);
}

}  // namespace

// Draws an age from 0 to one below the character's own, so at 16 it writes 0 to 15. The number is
// only written, not kept: a later event draws afresh and the character's age stays as it was.
void WriteEventAge(Teller& t) { t.WriteInt(t.Random(t.record.age)); }

// One draw picks the event. A plain sentence is written and its line ended here; the other events
// write their whole text and end their own line, so nothing may be added after the switch without
// starting a new line.
void TellChildhood(Teller& t) {
  const EventRow& row = Draw(t, kEvents);
  switch (row.event) {
    case Event::kParentLoss: TellParentLoss(t); break;
    case Event::kSiblingLoss: TellSiblingLoss(t); break;
    case Event::kPlain:
      t.WritePhrase(row.phrase);
      t.EndLine();
      break;
    case Event::kInjury: TellInjury(t); break;
    case Event::kFear: TellFear(t); break;
  }
}

}  // namespace backstory
