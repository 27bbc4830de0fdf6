#include "core/name.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(GenerateName, ShortestNamesHaveFourAndSixLetters) {
  ScriptedTeller t;
  // First name: no opening consonant, 2 pairs, no closing vowel; family name
  // likewise with 3 pairs. Vowel pool "aaaeeeiioouy", consonants from "bbcc...".
  // clang-format off
  t.Script({{2, 1}, {3, 0},  {12, 0}, {36, 0},  {12, 11}, {36, 35}, {2, 1},
                      {2, 1}, {3, 0},  {12, 3}, {36, 2},  {12, 6},  {36, 4},  {12, 8},
                      {36, 6}, {2, 1}});
  // clang-format on
  EXPECT_EQ(Capture(t, GenerateName), "Abyz Ecidof");
}

TEST(GenerateName, LongestNamesHaveTenAndTwelveLetters) {
  ScriptedTeller t;
  t.Script({{2, 0}, {36, 0}, {3, 2}});
  for (int i = 0; i < 4; ++i) t.Add({{12, 9}, {36, 20}});
  t.Add({{2, 0}, {12, 10}});
  t.Add({{2, 0}, {36, 21}, {3, 2}});
  for (int i = 0; i < 5; ++i) t.Add({{12, 0}, {36, 35}});
  t.Add({{2, 0}, {12, 1}});
  EXPECT_EQ(Capture(t, GenerateName), "Bononononu Pazazazazaza");
}

// Y is a vowel: it can open a name part only where a vowel may stand.
TEST(GenerateName, YOpensANameAsAVowelAndIsCapitalised) {
  ScriptedTeller t;
  // clang-format off
  t.Script({{2, 1}, {3, 0}, {12, 11}, {36, 12}, {12, 11}, {36, 12}, {2, 0}, {12, 11},
                      {2, 1}, {3, 0}, {12, 4},  {36, 30}, {12, 4},  {36, 30}, {12, 4}, {36, 30},
                      {2, 1}});
  // clang-format on
  EXPECT_EQ(Capture(t, GenerateName), "Ykyky Etetet");
}

TEST(GenerateName, RealDrawsAlternateVowelsAndConsonants) {
  Teller t;
  t.Seed(5);
  for (int run = 0; run < 2000; ++run) {
    const std::string name = Capture(t, GenerateName);
    ASSERT_TRUE(CouldBeName(name)) << name;
    const std::size_t space = name.find(' ');
    ASSERT_NE(space, std::string::npos);
    const std::string parts[2] = {name.substr(0, space), name.substr(space + 1)};
    for (int p = 0; p < 2; ++p) {
      const std::string& part = parts[p];
      ASSERT_GE(part.size(), p == 0 ? 4u : 6u) << name;
      ASSERT_LE(part.size(), p == 0 ? 10u : 12u) << name;
      ASSERT_TRUE(std::isupper(static_cast<unsigned char>(part[0]))) << name;
      for (std::size_t i = 1; i < part.size(); ++i) {
        const auto isVowel = [](char c) {
          return std::string_view("aeiouy").find(static_cast<char>(std::tolower(c))) != std::string_view::npos;
        };
        ASSERT_NE(isVowel(part[i]), isVowel(part[i - 1])) << name;
        ASSERT_TRUE(std::islower(static_cast<unsigned char>(part[i]))) << name;
      }
    }
  }
}

// What the generator cannot write is known without a draw: the shortest
// and longest parts, where a vowel and a consonant may stand, one space.
TEST(CouldBeName, TellsWhatTheGeneratorCanWrite) {
  const struct {
    std::string_view name;
    bool could;
    // clang-format off
  } cases[] = {
      {"Abab Ababab", true},         {"ABAB ababab", true},           {"Ab Ababab", false},
      {"Abab Abab", false},          {"Babababab Ababab", true},      {"Bababababa Ababab", true},
      {"Ababababab Ababab", false},  {"Abab Bababababab", true},      {"Abab Babababababab", false},
      {"Ybyb Ybybyb", true},         {"Ayay Ayayay", false},          {"Aabab Ababab", false},
      {"Ababb Ababab", false},       {"Abab  Ababab", false},         {"Abab Ababab ", false},
      {"Ababababab", false},         {"", false},                     {"Sedepenule Mitekosahosa", true},
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(CouldBeName(c.name), c.could) << "'" << c.name << "'";
}

// Passes every draw on to an engine of its own: a script in form, the
// engine's draws in fact.
class EngineDraws final : public DrawScript {
 public:
  int Next(int n) override { return engine.Random(n); }
  Teller engine;
};

// Names read from the reals ahead are the names drawn one draw at a time,
// and take exactly as many draws, wherever in the reals the name begins.
TEST(GenerateName, ReadAheadAndDrawnOneByOneAgree) {
  const auto ahead = std::make_unique<Teller>();
  const auto drawn = std::make_unique<EngineDraws>();
  const auto byScript = std::make_unique<Teller>(*drawn);
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    ahead->Seed(seed);
    drawn->engine.Seed(seed);
    // A few draws first, so that names start at every place of a fill.
    for (uint32_t i = 0; i < seed % 40; ++i) ASSERT_EQ(ahead->Random(7), byScript->Random(7));
    for (int name = 0; name < 3; ++name) {
      ASSERT_EQ(Capture(*ahead, GenerateName), Capture(*byScript, GenerateName)) << "seed " << seed;
    }
    ASSERT_EQ(ahead->Random(1 << 30), byScript->Random(1 << 30)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace backstory
