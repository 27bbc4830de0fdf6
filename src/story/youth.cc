// How many friends the character had in youth.
#include "core/character.h"
#include "core/random.h"
#include "core/table.h"
#include "core/writer.h"
#include "story/story.h"

namespace backstory {
namespace {

constexpr auto kFriends = MakeTable<WordRow, 16>({
    {0, "had no friends, and were very lonely"},
    {1, "had one friend, with whom you shared everything"},
    {3, "had several friends, and generally had a good time"},
    {6, "had no problems making friends"},
    {10, "had many friends"},
    {15, "were very popular"},
});

}  // namespace

void TellYouth() {
  Character& c = character;
  const int level = Random(kFriends.width + 5) - 5;
  c.friendsLevel = static_cast<int16_t>(level < 0 ? 0 : level);
  WritePhrase("In your youth, you ");
  WritePhrase(PickRow(kFriends, c.friendsLevel).phrase);
  WriteChar('.');
  EndLine();
  // From 0.90 for a lonely youth to 1.05 for a popular one.
  c.standing = c.standing * (0.9 + c.friendsLevel / 100.0);
}

}  // namespace backstory
