// How many friends the character had in youth.
#include "core/table.h"
#include "core/teller.h"
#include "life/life.h"

namespace backstory {
namespace {

constexpr auto kFriends = MakeTable<WordRow, 16>({
    {0, "had no friends, and were very lonely"_w},
    {1, "had one friend, with whom you shared everything"_w},
    {3, "had several friends, and generally had a good time"_w},
    {6, "had no problems making friends"_w},
    {10, "had many friends"_w},
    {15, "were very popular"_w},
});

}  // namespace

void TellYouth(Teller& t) {
  Character& c = t.record;
  const int level = t.Random(kFriends.width + 5) - 5;
  const int16_t friends = static_cast<int16_t>(level < 0 ? 0 : level);
  t.WritePhrase("In your youth, you ");
  t.WritePhrase(PickRow(kFriends, friends).phrase);
  t.WriteChar('.');
  t.EndLine();
  // From 0.90 for a lonely youth to 1.05 for a popular one.
  c.standing = c.standing * (0.9 + friends / 100.0);
}

}  // namespace backstory
