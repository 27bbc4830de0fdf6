// What the sections of one story share: the fields that one section writes
// and others read. What a section alone needs is its own locals.
#pragma once

#include <cstdint>

namespace backstory {

// Fields in the order the record declares them, each with who writes it
// and who reads it. Those that the reset does not touch start at 0 and are
// set by their section before anything reads them.
struct Character {
  // 0..75; 35 a prostitute, 59..75 a housewife. The parents' sentence
  // draws it; the place among the siblings reads who raised the child.
  int16_t motherJob;
  // The siblings draw them, and the childhood's deaths read and lower them.
  int16_t brotherCount;
  int16_t sisterCount;
  // 1 male, 2 female. The birth draws it; the body, the parents, the
  // siblings, the career, the recent event, the palettes and the marriage
  // read it, as does every word chosen by sex.
  int16_t sex;
  // Whether each parent is there: 1 from the reset, only ever going to 0
  // (a child raised by its mother alone, a parent's death). The childhood,
  // the deaths and the career read them to name the family.
  int16_t fatherPresent;
  int16_t motherPresent;
  // The race's starting age (the race's attributes, a hybrid's mean), then
  // the present age (the recent event adds the years of work and some).
  // The childhood, the career, the looks and the marriage read it.
  int16_t age;
  // 0..101 once the birth roll has returned (a hybrid's second half). The
  // race roll writes it; the race's attributes, the body, the deaths, the
  // recent event, the appearance and the stature read it.
  int16_t race;
  // The career adds each period of work; the present age reads them.
  int16_t careerYears;
  // Law-chaos and good-evil, negative lawful and good: the race's
  // attributes set them (a hybrid adds its halves'), the career adds to
  // evil, and the alignment reads them.
  int16_t chaosTendency;
  int16_t evilTendency;
  // The children a family expects: the race's attributes set it, the world
  // scales it, the siblings read it (1.0 for a child raised alone) and the
  // marriage sets it again and reads it.
  double fertility;
  // 1 while a birth hybrid is being told: the race roll sets it, the birth
  // reads it and clears it.
  uint8_t hybridRoll;
  // Whether the birth roll wrote "furry " already: the race roll sets and
  // reads it, the birth clears it.
  int16_t furryShown;
  // The race roll writes these of the birth's race; the appearance reads
  // them (a hybrid's colours, a furry's fur, a dragon's scales).
  int16_t isHybrid;
  int16_t species;  // furry species code
  int16_t dragonColour;
  // The race whose colours the appearance describes: the birth writes it,
  // the appearance reads it.
  int16_t appearanceRace;
  // The body draws them; the stature and the looks read them.
  int16_t heightInches;
  int16_t weightLbs;
  // The race's age of adulthood: the race's attributes write it; the looks
  // and the marriage read it.
  int16_t adultAge;
  // Never negative; decides the marriage. 100 from the reset; the birth,
  // the world, the parents, the hybrid, the youth, the childhood, the
  // career, the recent event and the looks scale it; the marriage reads it.
  double standing;
  // 1 from the reset; the race roll (a dragon) and the childhood (a fear of
  // weapons) take it away; the run reads it for the weapon's line.
  int16_t canWield;
  // Never negative. The reset's first draw; the childhood, the career, the
  // palettes and the appearance scale it; the stature reads and scales it.
  double looks;

  bool operator==(const Character&) const = default;
};

// The start values of the reset, in the order it gives them; the fields it
// does not name keep what they hold, and `looks` is the run's first draw.
constexpr void SetStartValues(Character& c) {
  c.fatherPresent = 1;
  c.motherPresent = 1;
  c.age = 18;
  c.careerYears = 0;
  c.chaosTendency = 0;
  c.evilTendency = 0;
  c.fertility = 0.0;
  c.brotherCount = 0;
  c.sisterCount = 0;
  c.hybridRoll = 0;
  c.furryShown = 0;
  c.isHybrid = 0;
  c.species = 0;
  c.dragonColour = 0;
  c.standing = 100.0;
  c.canWield = 1;
}

}  // namespace backstory
