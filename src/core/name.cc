#include "core/name.h"

#include <string_view>


namespace backstory {
namespace {

// A letter's weight in its pool is how often it stands there; y counts as a
// vowel and never appears among the consonants.
constexpr std::string_view kNameLetters = "aaaeeeiioouybbccddffghhjkkllmmnnnppqrrrsssttvwxz";
constexpr std::string_view kVowels = kNameLetters.substr(0, 12);
constexpr std::string_view kConsonants = kNameLetters.substr(12);

char Vowel(Teller& t) { return kVowels[static_cast<std::size_t>(t.Random(12))]; }
char Consonant(Teller& t) { return kConsonants[static_cast<std::size_t>(t.Random(36))]; }

// Optional opening consonant, `fewestPairs` to `fewestPairs` + 2 vowel-consonant
// pairs, optional closing vowel, first letter capitalised. At most 12 letters,
// far below a phrase's limit: they are written in place, a letter at a time.
void WriteNamePart(Teller& t, int fewestPairs) {
  constexpr std::size_t kLongest = 1 + 2 * 5 + 1;
  char* const letters = t.Reserve(kLongest);
  std::size_t length = 0;
  if (t.Random(2) == 0) letters[length++] = Consonant(t);
  const int pairs = t.Random(3) + fewestPairs;
  for (int i = 0; i < pairs; ++i) {
    letters[length++] = Vowel(t);
    letters[length++] = Consonant(t);
  }
  if (t.Random(2) == 0) letters[length++] = Vowel(t);
  letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
  t.Commit(length);
}

}  // namespace

void GenerateName(Teller& t) {
  WriteNamePart(t, 2);
  t.WriteChar(' ');
  WriteNamePart(t, 3);
}

}  // namespace backstory
