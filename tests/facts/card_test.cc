// The card, read against the story it is the card of.
#include "facts/card.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tell/tell.h"

namespace backstory {
namespace {

// What the story's text says of the lines of the card it can be read for:
// each line's label, and the text the card must show.
std::map<std::string, std::string> ReadFromTheStory(const std::string& story) {
  std::map<std::string, std::string> said;
  std::smatch m;
  const auto find = [&](const char* pattern) { return std::regex_search(story, m, std::regex(pattern)); };
  if (find("You were born to be ([A-Za-z]+ [A-Za-z]+), a (male|female) (.+?), in a world (.+?)\\.\\r\\n")) {
    said["Name"] = m[1];
    said["Sex"] = m[2];
    said["Race"] = m[3];
    said["World"] = m[4];
  }
  if (find("\\r\\nYour father was (.+?), and your mother was (.+?)\\.\\r\\n")) {
    said["Father"] = m[1];
    said["Mother"] = m[2];
  }
  // The trade the last "decided to become" names.
  const std::regex trade("decided to become an? (.+?)\\.\\r\\n");
  for (auto at = std::sregex_iterator(story.begin(), story.end(), trade); at != std::sregex_iterator(); ++at) {
    said["Trade"] = (*at)[1];
  }
  if (find("You were (their|her) only child\\.")) said["Brothers and sisters"] = "0 brothers, 0 sisters born";
  if (find("You were (their|her) only son beside one daughter\\.")) {
    said["Brothers and sisters"] = "0 brothers, 1 sister born";
  }
  if (find("You were (their|her) only daughter beside one brother\\.")) {
    said["Brothers and sisters"] = "1 brother, 0 sisters born";
  }
  if (find("You are now ([0-9]+) years old")) said["Age"] = std::string(m[1]) + " years";
  if (find("You are of (.+?) alignment\\.")) said["Alignment"] = m[1];
  if (find("You are ([0-9']+'') (high|long), and weigh ([0-9]+) lbs\\.")) {
    said["Height and weight"] = std::string(m[1]) + ", " + std::string(m[3]) + " lbs";
  }
  if (find("You are not married\\.")) said["Marriage and children"] = "not married";
  if (find("You are married, but do not have any children yet")) {
    said["Marriage and children"] = "married, 0 sons, 0 daughters";
  }
  if (find("You are considered (.+?) and own ([0-9]+) gold (piece|pieces)\\.")) {
    said["Wealth"] = std::string(m[1]) + ", " + std::string(m[2]) + " gold " + std::string(m[3]);
  }
  return said;
}

TEST(Card, EveryLineShowsWhatTheStorySays) {
  const auto t = std::make_unique<Teller>();
  for (uint32_t seed = 0; seed < 5000; ++seed) {
    const StoryView told = TellSeed(*t, seed);
    const std::string story(told.AfterBanner());
    std::map<std::string, std::string> shown;
    for (const CardLine& line : Card(told)) {
      EXPECT_TRUE(shown.emplace(line.label, line.text).second) << "two lines " << line.label << ", seed " << seed;
    }
    for (const auto& [label, text] : ReadFromTheStory(story)) {
      EXPECT_EQ(shown[label], text) << label << ", seed " << seed << "\n" << story;
    }
    // The weapon's line is there when the story says which it prefers.
    EXPECT_EQ(shown.contains("Weapon"), story.find("you found out you preferred") != std::string::npos) << seed;
    if (testing::Test::HasFailure()) return;
  }
}

// The card of the README's story, line by line in the card's order: the
// counts the story words as innumerable are the record's.
TEST(Card, TheLinesOfAWholeStoryInTheirOrder) {
  const auto t = std::make_unique<Teller>();
  std::vector<std::pair<std::string, std::string>> lines;
  for (const CardLine& line : Card(TellSeed(*t, 132))) lines.emplace_back(line.label, line.text);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Name", "Sedepenule Mitekosahosa"},
      {"Sex", "female"},
      {"Race", "dark elf/furry raccoon hybrid"},
      {"Age", "160 years"},
      {"Alignment", "neutral evil"},
      {"Height and weight", "5'6'', 125 lbs"},
      {"Trade", "guard"},
      {"Weapon", "swords"},
      {"World", "torn by a great war"},
      {"Father", "Ryruhaxo Enetekulex, a renowned warlock"},
      {"Mother", "Bahef Jiqepyma, a humble thief"},
      {"Brothers and sisters", "2 brothers, 5 sisters born"},
      {"Marriage and children", "married, 46 sons (innumerable), 49 daughters (innumerable)"},
      {"Wealth", "of average wealth, 344 gold pieces"},
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace backstory
