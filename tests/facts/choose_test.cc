#include "facts/choose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "facts/card.h"
#include "facts/rows.h"
#include "tell/run.h"
#include "tell/tell.h"

namespace backstory {
namespace {

TEST(Choice, ReadsAConditionOfEveryKind) {
  struct Case {
    const char* text;
    Fact fact;
    Compare compare;
    std::string_view word;
    int64_t number;
  };
  const Case cases[] = {
      {"race=dwarf", Fact::kRace, Compare::kEqual, "dwarf", 0},
      {"RACE = Dark Elf", Fact::kRace, Compare::kEqual, "dark elf", 0},
      {"world!=of peace and quiet", Fact::kWorld, Compare::kNotEqual, "of peace and quiet", 0},
      {"mother.trade=housewife", Fact::kMotherTrade, Compare::kEqual, "housewife", 0},
      {"age>=100", Fact::kAge, Compare::kGreaterOrEqual, "", 100},
      {"gold<500", Fact::kGold, Compare::kLess, "", 500},
      {"sons>+2", Fact::kSons, Compare::kGreater, "", 2},
      {"heightInches<=60", Fact::kHeightInches, Compare::kLessOrEqual, "", 60},
      {"sisters!=0", Fact::kSisters, Compare::kNotEqual, "", 0},
      {"married", Fact::kMarried, Compare::kEqual, "", 1},
      {"married=no", Fact::kMarried, Compare::kEqual, "", 0},
      {"name=Sedepenule Mitekosahosa", Fact::kName, Compare::kEqual, "Sedepenule Mitekosahosa", 0},
  };
  for (const Case& c : cases) {
    Choice choice;
    std::string error;
    ASSERT_TRUE(choice.Add(c.text, error)) << c.text << ": " << error;
    const Condition& got = choice.conditions().front();
    EXPECT_EQ(got.fact, c.fact) << c.text;
    EXPECT_EQ(got.compare, c.compare) << c.text;
    EXPECT_EQ(got.word, c.word) << c.text;
    if (c.word.empty()) {
      EXPECT_EQ(got.number, c.number) << c.text;
    }
  }
}

TEST(Choice, RefusesWhatCannotBeAConditionWithOneLineThatNamesIt) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"race=dwarff", "no race 'dwarff'; did you mean 'dwarf'?"},
      {"rase=dwarf", "no fact 'rase'; did you mean 'race'?"},
      {"colour=red", "no fact 'colour'"},
      // Far from every name, but held by a few: those are said; by many, none.
      {"father=peasant", "no fact 'father'; did you mean 'father.name', 'father.standing' or 'father.trade'?"},
      {"standing=humble", "no fact 'standing'; did you mean 'father.standing' or 'mother.standing'?"},
      {"trade=smith", "no trade 'smith'; did you mean 'weaponsmith' or 'blacksmith'?"},
      {"race=hob", "no race 'hob'; did you mean 'hobbit' or 'hobgoblin'?"},
      {"race=lin", "no race 'lin' (--list race shows them)"},
      {"father.trade=x", "no father.trade 'x' (--list father.trade shows them)"},
      {"=dwarf", "a condition starts with a fact's name"},
      {"race<dwarf", "race is words: only = and != compare it, not <"},
      {"married>no", "married is yes/no: only = and != compare it, not >"},
      {"age>old", "age is a number: 'old' is not one"},
      {"age>+-5", "age is a number: '+-5' is not one"},
      {"age=>10", "age is a number: '>10' is not one; did you mean age>=10?"},
      {"gold =< -5", "gold is a number: '< -5' is not one; did you mean gold<=-5?"},
      {"age=", "age= needs a value after the ="},
      {"age", "age needs a value"},
      {"married=maybe", "married is yes or no: 'maybe' is neither"},
      {"race!dwarf", "'!' stands only in '!='"},
      {"mother.trade=nobleman", "no mother.trade 'nobleman'"},
  };
  // The longest taken, and one byte more.
  const std::string longest = "name=" + std::string(kConditionMost - 5, 'a');
  std::string refused;
  EXPECT_TRUE(Choice().Add(longest, refused)) << refused;
  EXPECT_FALSE(Choice().Add(longest + "a", refused));
  EXPECT_TRUE(refused.starts_with("a condition is 1000 bytes at the most, not 1001: 'name=aaa")) << refused;
  // An operator the other way round is suggested only before a number.
  EXPECT_FALSE(Choice().Add("age=>old", refused));
  EXPECT_EQ(refused, "age is a number: '>old' is not one");
  for (const Case& c : cases) {
    Choice choice;
    std::string error;
    EXPECT_FALSE(choice.Add(c.text, error)) << c.text;
    EXPECT_TRUE(error.starts_with(c.says)) << c.text << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(Choice, KnowsWhatNoCharacterCanBe) {
  struct Case {
    std::vector<const char*> conditions;
    bool canBeMet;
  };
  const Case cases[] = {
      {{"race=dwarf", "sex=female", "age>=100"}, true},
      {{"race=dwarf", "race=elf"}, false},
      {{"race=dwarf", "race!=DWARF"}, false},
      {{"race!=dwarf", "race!=elf"}, true},
      {{"sex!=male", "sex!=female"}, false},
      {{"weapon!=swords"}, true},
      {{"gold>33900"}, false},
      {{"gold>=33900"}, true},
      {{"gold<25"}, false},
      {{"gold<26"}, true},
      {{"gold>33899"}, true},
      // At the ends of 64 bits, where one past would overflow.
      {{"gold>9223372036854775807"}, false},
      {{"gold<-9223372036854775808"}, false},
      {{"age>9223372036854775806"}, false},
      {{"heightInches>553"}, false},
      {{"heightInches<3"}, false},
      {{"age>5", "age<6"}, false},
      {{"age>=5", "age<=5", "age!=5"}, false},
      {{"age>=5", "age<=6", "age!=5"}, true},
      {{"married", "married=no"}, false},
      {{"age<0"}, false},
      // The record holds counts and ages in 16 bits.
      {{"brothers>32766"}, true},
      {{"brothers>32767"}, false},
      {{"age>=40000"}, false},
      // Ties between facts: children only in a marriage, a species only
      // for a furry or a hybrid, no weapon for a dragon.
      {{"married=no", "sons>0"}, false},
      {{"married=no", "daughters>=1"}, false},
      {{"married=no", "sons=0", "daughters<=0"}, true},
      {{"married", "sons>0"}, true},
      {{"married!=yes", "daughters!=0"}, false},
      {{"race=elf", "species=fox"}, false},
      {{"race=furry", "species=fox"}, true},
      {{"race=hybrid", "species=fox"}, true},
      {{"race!=furry", "race!=hybrid", "species=fox"}, false},
      {{"race!=furry", "species=fox"}, true},
      {{"race=elf", "species!=fox"}, true},
      {{"age>+5"}, true},
      {{"race=dragon", "weapon=swords"}, false},
      {{"race=dragon", "weapon!=swords"}, true},
      {{"race=hybrid", "weapon=swords"}, true},
      {{"race!=elf", "weapon=swords"}, true},
      // Ties the tables make: a housewife's standing, the trades of each
      // sex, the gold of each wealth, the age a race starts at.
      {{"mother.trade=housewife", "mother.standing!=loving"}, false},
      {{"mother.trade=housewife", "mother.standing=loving"}, true},
      {{"mother.trade!=housewife", "mother.standing=loving"}, false},
      {{"sex=male", "trade=nun"}, false},
      {{"sex=male", "trade=witch"}, false},
      {{"sex=male", "trade=prostitute"}, false},
      {{"sex=female", "trade=priest"}, false},
      {{"sex=female", "trade=warlock"}, false},
      {{"sex=female", "trade=nun"}, true},
      {{"sex!=female", "trade=priest"}, true},
      {{"wealth=dead broke", "gold>25"}, false},
      {{"wealth=dead broke", "gold=25"}, true},
      {{"wealth=filthy rich", "gold<33800"}, false},
      {{"wealth=filthy rich", "gold>=33800"}, true},
      {{"race=demon", "age<1200"}, false},
      {{"race=demon", "age>=1200"}, true},
      {{"race=demon", "age=1200"}, true},
      {{"race=human", "age=18"}, true},
      {{"race=human", "age=17"}, false},
      {{"race=hybrid", "age=3"}, true},
      {{"race=faerie", "heightInches>10"}, false},
      // A gold that no wealth gives.
      {{"gold=30"}, false},
      {{"gold=51"}, true},
      {{"name=Sedepenule Mitekosahosa"}, true},
      {{"father.name=Bob Smith"}, false},
      {{"mother.name!=Bob Smith"}, true},
  };
  for (const Case& c : cases) {
    Choice choice;
    std::string error;
    for (const char* text : c.conditions) ASSERT_TRUE(choice.Add(text, error)) << text << ": " << error;
    std::string why;
    EXPECT_EQ(choice.CanBeMet(why), c.canBeMet) << c.conditions.front() << "...: " << why;
    if (!c.canBeMet) {
      EXPECT_TRUE(why.starts_with("no character can be ")) << why;
    }
  }
}

// A name no character can have is echoed as typed input always is: its
// control bytes written out, and cut short.
TEST(Choice, ANameNoCharacterCanHaveIsEchoedSafely) {
  struct Case {
    std::string condition;
    std::string starts;
  };
  const Case cases[] = {
      {"name=\x1b[31mred", "no character can be name=\\x1b[31mred: "},
      {"name=" + std::string(200, 'b'), "no character can be name=" + std::string(60, 'b') + "...: "},
  };
  for (const Case& c : cases) {
    Choice choice;
    std::string error, why;
    ASSERT_TRUE(choice.Add(c.condition, error)) << error;
    EXPECT_FALSE(choice.CanBeMet(why));
    EXPECT_TRUE(why.starts_with(c.starts)) << why;
  }
}

// A tie no character can meet is said with the conditions it names and
// why, whether they name both of its facts or one.
TEST(Choice, SaysWhichTieNoCharacterCanMeet) {
  struct Case {
    std::vector<const char*> conditions;
    const char* why;
  };
  const Case cases[] = {
      {{"sex=male", "trade=nun"},
       "no character can be sex=male and trade=nun: some trades are a man's and some a woman's"},
      {{"gold=30"}, "no character can be gold=30: the gold of each wealth is a range of its own"},
      {{"race=elf", "species=fox"},
       "no character can be race=elf and species=fox: only a furry, or a hybrid, has a species"},
      {{"race=furry", "species!=fox", "species!=cat"}, nullptr},
  };
  for (const Case& c : cases) {
    Choice choice;
    std::string error, why;
    for (const char* text : c.conditions) {
      ASSERT_TRUE(choice.Add(text, error)) << text << ": " << error;
    }
    EXPECT_EQ(choice.CanBeMet(why), c.why == nullptr) << why;
    if (c.why != nullptr) {
      EXPECT_EQ(why, c.why);
    }
  }
}

// A story that does not tell a fact meets every condition that it is not
// some value: leaving out every value leaves those stories.
TEST(Choice, LeavingOutEveryValueLeavesTheStoriesThatDoNotTellIt) {
  for (const auto& [fact, canBeMet, also] : {std::tuple{Fact::kSpecies, true, ""},
                                             {Fact::kWeapon, true, ""},
                                             {Fact::kRace, false, ""},
                                             {Fact::kSpecies, false, "race=furry"},
                                             {Fact::kSpecies, true, "race=hybrid"},
                                             {Fact::kWeapon, true, "race=dragon"}}) {
    Choice choice;
    std::string error;
    if (*also != '\0') {
      ASSERT_TRUE(choice.Add(also, error)) << error;
    }
    for (const std::string& value : ListValues(fact)) {
      ASSERT_TRUE(choice.Add(std::string(RowOf(fact).key) + "!=" + value, error)) << error;
    }
    std::string why;
    EXPECT_EQ(choice.CanBeMet(why), canBeMet) << RowOf(fact).key << ": " << why;
  }
}

TEST(Facts, AWordsFactListsItsValuesAndNoOtherFactDoes) {
  for (const FactRow& row : Facts()) {
    EXPECT_EQ(row.kind == FactKind::kWords, row.values != nullptr) << row.key;
    // And a number is bounded, by the tables or the record.
    EXPECT_EQ(row.kind == FactKind::kNumber, row.bounds != nullptr) << row.key;
  }
}

// A fact the page offers is offered as its kind allows: a list of words, a
// range of a number, yes or no.
TEST(Facts, AChoiceFitsTheKindOfItsFact) {
  for (const FactRow& row : Facts()) {
    switch (row.choice) {
      case FactChoice::kNone: break;
      case FactChoice::kList: EXPECT_EQ(row.kind, FactKind::kWords) << row.key; break;
      case FactChoice::kRange: EXPECT_EQ(row.kind, FactKind::kNumber) << row.key; break;
      case FactChoice::kYesNo: EXPECT_EQ(row.kind, FactKind::kYesNo) << row.key; break;
    }
  }
}

// A fact with a label has a line of its own on the card, under that label,
// whenever the story tells it, and the line shows its value.
TEST(Facts, TheCardShowsALabelledFactUnderItsLabel) {
  const auto t = std::make_unique<Teller>();
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    const StoryView told = TellSeed(*t, seed);
    const std::vector<CardLine> card = Card(told);
    for (const FactRow& row : Facts()) {
      if (row.label.empty()) continue;
      const auto lines =
          std::count_if(card.begin(), card.end(), [&](const CardLine& l) { return l.label == row.label; });
      EXPECT_EQ(lines, told.notes.Has(row.fact) ? 1 : 0) << row.key << " " << seed;
      const auto line = std::find_if(card.begin(), card.end(), [&](const CardLine& l) { return l.label == row.label; });
      if (line == card.end()) continue;
      const std::string_view words = InStory(told, row.fact);
      EXPECT_NE(line->text.find(words.empty() ? FactText(told, row.fact) : std::string(words)), std::string::npos)
          << row.key << " " << seed << ": " << line->text;
    }
  }
}

// What --list gives is what the stories say: every value listed occurs
// over a range of seeds, and none occurs that is not listed; and the ties
// between facts that the check knows hold in every story.
TEST(Choice, TheListedValuesAreTheValuesOfTheStories) {
  std::map<Fact, std::set<std::string>> seen;
  std::map<Fact, std::pair<int64_t, int64_t>> numbers;
  const auto t = std::make_unique<Teller>();
  for (uint32_t seed = 0; seed < 300000; ++seed) {
    const StoryView told = TellSeed(*t, seed);
    const std::string race(told.Word(Fact::kRace));
    if (told.notes[Fact::kMarried].number == 0) {
      EXPECT_EQ(told.notes[Fact::kSons].number + told.notes[Fact::kDaughters].number, 0) << seed;
    }
    EXPECT_TRUE(!told.notes.Has(Fact::kSpecies) || race == "furry" || race == "hybrid") << seed;
    EXPECT_TRUE(race != "furry" || told.notes.Has(Fact::kSpecies)) << seed;
    EXPECT_TRUE(race != "dragon" || !told.notes.Has(Fact::kWeapon)) << seed;
    for (const FactRow& row : Facts()) {
      if (!told.notes.Has(row.fact)) continue;
      if (row.kind == FactKind::kWords) seen[row.fact].insert(std::string(told.Word(row.fact)));
      if (row.kind == FactKind::kNumber) {
        const int64_t n = told.notes[row.fact].number;
        auto [it, fresh] = numbers.try_emplace(row.fact, n, n);
        it->second = {std::min(it->second.first, n), std::max(it->second.second, n)};
      }
    }
  }
  for (const FactRow& row : Facts()) {
    if (row.kind == FactKind::kWords) {
      const std::vector<std::string> listed = ListValues(row.fact);
      EXPECT_EQ(seen[row.fact], std::set<std::string>(listed.begin(), listed.end())) << row.key;
      EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()).size(), listed.size()) << row.key << " twice";
    }
    if (row.kind == FactKind::kNumber) {
      const NumberRange range = RangeOf(row.fact);
      EXPECT_LE(range.least, numbers[row.fact].first) << row.key;
      EXPECT_GE(range.most, numbers[row.fact].second) << row.key;
    }
  }
  // The ranges the tables give are the ranges the stories reach.
  EXPECT_EQ(numbers[Fact::kGold], std::make_pair(RangeOf(Fact::kGold).least, RangeOf(Fact::kGold).most));
  EXPECT_EQ(numbers[Fact::kAge].first, RangeOf(Fact::kAge).least);
}

// A condition is decided on the fact's final value, the one the JSON Lines
// give: the species of a hybrid of two furries is the second's (seed 25380
// is a furry eagle/mink hybrid).
TEST(Choice, AConditionIsDecidedOnTheFinalValue) {
  for (uint32_t seed = 25000; seed < 26000; ++seed) {
    const Story plain = TellCopy(seed);
    for (const Fact fact : {Fact::kSpecies, Fact::kRace, Fact::kTrade}) {
      if (!plain.notes.Has(fact)) continue;
      const std::string value(plain.notes[fact].word);
      for (const auto& [op, chosen] : {std::pair{"=", true}, {"!=", false}}) {
        Choice choice;
        std::string error;
        ASSERT_TRUE(choice.Add(std::string(RowOf(fact).key) + op + value, error)) << error;
        EXPECT_EQ(TellCopy(seed, &choice).chosen, chosen) << seed << " " << RowOf(fact).key << op << value;
      }
    }
  }
}

// A story that fails a condition stops at the end of the section that
// decides it, with nothing written after; one that meets all is told whole.
TEST(Choice, AStoryStopsWhereAConditionIsDecided) {
  const Story whole = TellCopy(132);  // a woman, a dark elf/furry raccoon hybrid, a guard
  struct Case {
    const char* condition;
    bool chosen;
    const char* endsWith;  // the last words told, after the banner
  };
  const Case cases[] = {
      // The sex is the birth's first draw: nothing of the story is told.
      {"sex=male", false, ""},
      {"race=elf", false, "You were born to be Sedepenule Mitekosahosa, a female dark elf/furry raccoon hybrid"},
      {"world!=torn by a great war", false, "in a world torn by a great war.\r\n"},
      {"mother.trade=housewife", false, "You were their sixth daughter beside two brothers.\r\n"},
      {"trade=thief", false, "you started having minor regrets about your choice.\r\n"},
      {"age<100", false, "You are now 160 years old, and ready to take on the world.\r\n"},
      {"married=no", false, "innumerable daughters.\r\n"},
      {"gold<300", false, "You are considered of average wealth and own 344 gold pieces.\r\n\r\n"},
      {"race=hybrid", true, nullptr},
  };
  for (const Case& c : cases) {
    Choice choice;
    std::string error;
    ASSERT_TRUE(choice.Add(c.condition, error)) << error;
    const Story story = TellCopy(132, &choice);
    EXPECT_EQ(story.chosen, c.chosen) << c.condition;
    if (c.chosen) {
      EXPECT_EQ(story.text, whole.text);
    } else {
      if (*c.endsWith == '\0') {
        EXPECT_EQ(story.text, BannerText()) << c.condition;
      } else {
        EXPECT_TRUE(story.text.ends_with(c.endsWith)) << c.condition << "\n" << story.text;
      }
      EXPECT_TRUE(whole.text.starts_with(story.text)) << c.condition;
    }
  }
  // One who cannot wield a weapon tells none: a condition on it is decided
  // where the weapon line would stand (seed 67 is a dragon).
  Choice choice;
  std::string error;
  ASSERT_TRUE(choice.Add("weapon=swords", error)) << error;
  const Story dragon = TellCopy(67, &choice);
  EXPECT_FALSE(dragon.chosen);
  EXPECT_TRUE(dragon.text.ends_with("\r\n\r\nYou are of chaotic evil alignment.\r\n")) << dragon.text;
}

}  // namespace
}  // namespace backstory
