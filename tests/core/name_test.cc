#include "core/name.h"

#include <gtest/gtest.h>

#include <cctype>

#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(GenerateName, ShortestNamesHaveFourAndSixLetters) {
  ScriptedTeller t;
  // First name: no opening consonant, 2 pairs, no closing vowel; family name
  // likewise with 3 pairs. Vowel pool "aaaeeeiioouy", consonants from "bbcc...".
  t.Script({{2, 1}, {3, 0},  {12, 0}, {36, 0},  {12, 11}, {36, 35}, {2, 1},
                      {2, 1}, {3, 0},  {12, 3}, {36, 2},  {12, 6},  {36, 4},  {12, 8},
                      {36, 6}, {2, 1}});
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
  t.Script({{2, 1}, {3, 0}, {12, 11}, {36, 12}, {12, 11}, {36, 12}, {2, 0}, {12, 11},
                      {2, 1}, {3, 0}, {12, 4},  {36, 30}, {12, 4},  {36, 30}, {12, 4}, {36, 30},
                      {2, 1}});
  EXPECT_EQ(Capture(t, GenerateName), "Ykyky Etetet");
}

TEST(GenerateName, RealDrawsAlternateVowelsAndConsonants) {
  Teller t;
  t.Seed(5);
  for (int run = 0; run < 2000; ++run) {
    const std::string name = Capture(t, GenerateName);
    const std::size_t space = name.find(' ');
    ASSERT_NE(space, std::string::npos);
    const std::string parts[2] = {name.substr(0, space), name.substr(space + 1)};
    for (int p = 0; p < 2; ++p) {
      const std::string& part = parts[p];
      ASSERT_GE(part.size(), p == 0 ? 4u : 6u) << name;
      ASSERT_LE(part.size(), p == 0 ? 10u : 12u) << name;
      ASSERT_TRUE(std::isupper(static_cast<unsigned char>(part[0]))) << name;
      for (std::size_t i = 1; i < part.size(); ++i) {
        const auto isVowel = [](char c) { return std::string_view("aeiouy").find(static_cast<char>(std::tolower(c))) != std::string_view::npos; };
        ASSERT_NE(isVowel(part[i]), isVowel(part[i - 1])) << name;
        ASSERT_TRUE(std::islower(static_cast<unsigned char>(part[i]))) << name;
      }
    }
  }
}

}  // namespace
}  // namespace backstory
