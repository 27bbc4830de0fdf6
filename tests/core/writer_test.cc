#include "core/writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/scripted_draws.h"

namespace backstory {
namespace {

TEST(Writer, IntegersHaveNoPaddingAndASignOnlyWhenNegative) {
  struct Case { int32_t n; const char* text; };
  for (const Case c : {Case{0, "0"}, {-5, "-5"}, {7, "7"}, {33900, "33900"},
                       {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}}) {
    EXPECT_EQ(Capture([&] { WriteInt(c.n); }), c.text);
  }
}

TEST(Writer, RealsAreFixedPointPaddedToTheWidthButNeverCut) {
  EXPECT_EQ(Capture([] { WriteReal(3.26, 2, 2); }), "3.26");
  EXPECT_EQ(Capture([] { WriteReal(3.26, 6, 2); }), "  3.26");
  EXPECT_EQ(Capture([] { WriteReal(-1.5, 0, 1); }), "-1.5");
  EXPECT_EQ(Capture([] { WriteReal(2.0, 0, 0); }), "2");
}

TEST(Writer, LinesEndWithCarriageReturnAndLineFeed) {
  EXPECT_EQ(Capture([] {
              WritePhrase("one");
              EndLine();
              WriteChar('.');
              EndLine();
            }),
            "one\r\n.\r\n");
}

TEST(Writer, AJoinKeepsTheFirst255Characters) {
  Phrase phrase;
  phrase.Append(std::string(250, 'a'));
  phrase.Append("bcdefghijk");
  EXPECT_EQ(phrase.view(), std::string(250, 'a') + "bcdef");
  phrase.Append('z');
  EXPECT_EQ(phrase.view().size(), 255u);
}

// Text longer than the writer's buffer is handed over in pieces, in order.
TEST(Writer, LongOutputKeepsEveryCharacterInOrder) {
  std::string expected;
  const std::string text = Capture([&] {
    for (int i = 0; i < 20000; ++i) {
      const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(300, 'x') : "");
      WritePhrase(piece);
      WriteChar(',');
      expected += piece + ",";
    }
  });
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace backstory
