#include "core/name.h"

#include <string_view>

#include "core/random.h"
#include "core/writer.h"

namespace backstory {
namespace {

// A letter's weight in its pool is how often it stands there; y counts as a
// vowel and never appears among the consonants.
constexpr std::string_view kNameLetters = "aaaeeeiioouybbccddffghhjkkllmmnnnppqrrrsssttvwxz";
constexpr std::string_view kVowels = kNameLetters.substr(0, 12);
constexpr std::string_view kConsonants = kNameLetters.substr(12);

char Vowel() { return kVowels[static_cast<std::size_t>(Random(12))]; }
char Consonant() { return kConsonants[static_cast<std::size_t>(Random(36))]; }

// Optional opening consonant, `fewestPairs` to `fewestPairs` + 2 vowel-consonant
// pairs, optional closing vowel, first letter capitalised. At most 12 letters,
// far below a phrase's limit: they are written in place, a letter at a time.
void WriteNamePart(int fewestPairs) {
  constexpr std::size_t kLongest = 1 + 2 * 5 + 1;
  char* const letters = ReserveOutput(kLongest);
  std::size_t length = 0;
  if (Random(2) == 0) letters[length++] = Consonant();
  const int pairs = Random(3) + fewestPairs;
  for (int i = 0; i < pairs; ++i) {
    letters[length++] = Vowel();
    letters[length++] = Consonant();
  }
  if (Random(2) == 0) letters[length++] = Vowel();
  letters[0] = static_cast<char>(letters[0] - 'a' + 'A');
  CommitOutput(length);
}

}  // namespace

void GenerateName() {
  WriteNamePart(2);
  WriteChar(' ');
  WriteNamePart(3);
}

}  // namespace backstory
