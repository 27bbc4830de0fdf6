#include "core/name.h"

#include <string>
#include <string_view>

namespace backstory {
namespace {

// A letter's weight in its pool is how often it stands there; y counts as a
// vowel and never appears among the consonants.
constexpr std::string_view kNameLetters = "aaaeeeiioouybbccddffghhjkkllmmnnnppqrrrsssttvwxz";
constexpr std::string_view kVowels = kNameLetters.substr(0, 12);
constexpr std::string_view kConsonants = kNameLetters.substr(12);

// Optional opening consonant, `fewestPairs` to `fewestPairs` + 2 vowel-
// consonant pairs, optional closing vowel, first letter capitalised: at
// most 12 letters, far below a phrase's limit, written in place.
constexpr int kFirstPairs = 2;
constexpr int kFamilyPairs = 3;
constexpr int kMorePairs = 2;  // a part's pairs: its fewest, and Random(3) more
constexpr int kMostPairs = kFamilyPairs + kMorePairs;
constexpr std::size_t kLongest = 1 + 2 * kMostPairs + 1;
// The most draws a part makes: two coins, the pairs' count, every letter.
constexpr int kMostDraws = 3 + static_cast<int>(kLongest);

// Draw by draw, as a script hands them out.
std::size_t DrawnPart(Teller& t, int fewestPairs, char* letters) {
  std::size_t length = 0;
  if (t.Random(2) == 0) letters[length++] = kConsonants[static_cast<std::size_t>(t.Random(36))];
  const int pairs = t.Random(3) + fewestPairs;
  for (int i = 0; i < pairs; ++i) {
    letters[length++] = kVowels[static_cast<std::size_t>(t.Random(12))];
    letters[length++] = kConsonants[static_cast<std::size_t>(t.Random(36))];
  }
  if (t.Random(2) == 0) letters[length++] = kVowels[static_cast<std::size_t>(t.Random(12))];
  return length;
}

// The same draws, read from the reals ahead: every letter a part may have
// is made and written, and the coins only say how far the part and its
// draws reach. A name's letters are the engine's least predictable choices;
// made this way they cost no branch that the processor could mispredict.
std::size_t ReadPart(Teller& t, int fewestPairs, char* letters) {
  const double* const u = t.Ahead(kMostDraws);
  int next = 0;
  std::size_t length = 0;
  const int opening = Teller::RandomOf(u[next++], 2) == 0;
  letters[0] = kConsonants[static_cast<std::size_t>(Teller::RandomOf(u[next], 36))];
  length += opening;
  next += opening;
  const int pairs = Teller::RandomOf(u[next++], 3) + fewestPairs;
  for (int i = 0; i < kMostPairs; ++i) {
    const std::size_t at = length + 2 * static_cast<std::size_t>(i);
    letters[at] = kVowels[static_cast<std::size_t>(Teller::RandomOf(u[next + 2 * i], 12))];
    letters[at + 1] = kConsonants[static_cast<std::size_t>(Teller::RandomOf(u[next + 2 * i + 1], 36))];
  }
  length += 2 * static_cast<std::size_t>(pairs);
  next += 2 * pairs;
  const int closing = Teller::RandomOf(u[next++], 2) == 0;
  letters[length] = kVowels[static_cast<std::size_t>(Teller::RandomOf(u[next], 12))];
  length += closing;
  next += closing;
  t.Take(next);
  return length;
}

void WriteNamePart(Teller& t, int fewestPairs) {
  char* const letters = t.Reserve(kLongest);
  const std::size_t length = t.Scripted() ? DrawnPart(t, fewestPairs, letters) : ReadPart(t, fewestPairs, letters);
  letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
  t.Commit(length);
}

// Whether `part` (lower case) is a part with `fewestPairs` to `fewestPairs`
// + kMorePairs pairs. The pools share no letter, so the letters read it one way.
bool CouldBePart(std::string_view part, int fewestPairs) {
  const auto in = [&](std::string_view pool, std::size_t i) {
    return i < part.size() && pool.find(part[i]) != std::string_view::npos;
  };
  std::size_t i = in(kConsonants, 0) ? 1 : 0;
  int pairs = 0;
  for (; in(kVowels, i) && in(kConsonants, i + 1); i += 2) ++pairs;
  if (in(kVowels, i)) ++i;
  return i == part.size() && pairs >= fewestPairs && pairs <= fewestPairs + kMorePairs;
}

}  // namespace

void GenerateName(Teller& t) {
  WriteNamePart(t, kFirstPairs);
  t.WriteChar(' ');
  WriteNamePart(t, kFamilyPairs);
}

bool CouldBeName(std::string_view name) {
  std::string lowered(name);
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  const std::size_t space = lowered.find(' ');
  if (space == std::string::npos) return false;
  const std::string_view all(lowered);
  return CouldBePart(all.substr(0, space), kFirstPairs) && CouldBePart(all.substr(space + 1), kFamilyPairs);
}

}  // namespace backstory
