// What a person typed, shown back on one line of a message.
#include "echo/echo.h"

#include <gtest/gtest.h>

#include <string>

namespace backstory {
namespace {

struct EchoCase {
  std::string typed;
  std::string shown;
};

TEST(Echo, KeepsTextAndCharactersAndWritesOutEveryOtherByte) {
  const EchoCase cases[] = {
      {"race=dwarf", "race=dwarf"},
      {"", ""},
      // Line ends, a terminal's escape, a tab and DEL.
      {"a\r\nb", "a\\x0d\\x0ab"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"\t\x7f", "\\x09\\x7f"},
      // UTF-8 characters of two, three and four bytes, at their bounds.
      {"\xc2\xa0 \xdf\xbf \xc3\xa9", "\xc2\xa0 \xdf\xbf \xc3\xa9"},
      // Characters that act on the text: C1 controls (the terminal's
      // escape among them), separators and the marks that reorder a line,
      // each beside its neighbours that are shown.
      {"\xc2\x80\xc2\x9b"
       "2J\xc2\x9f",
       "\\xc2\\x80\\xc2\\x9b2J\\xc2\\x9f"},
      {"\xd8\x9b\xd8\x9c", "\xd8\x9b\\xd8\\x9c"},
      {"\xe2\x80\x8d\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\x90", "\xe2\x80\x8d\\xe2\\x80\\x8e\\xe2\\x80\\x8f\xe2\x80\x90"},
      {"\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xae\xe2\x80\xaf", "\xe2\x80\xa7\\xe2\\x80\\xa8\\xe2\\x80\\xae\xe2\x80\xaf"},
      {"\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xa9\xe2\x81\xaa", "\xe2\x81\xa5\\xe2\\x81\\xa6\\xe2\\x81\\xa9\xe2\x81\xaa"},
      {"\xe0\xa0\x80 \xed\x9f\xbf \xef\xbf\xbf", "\xe0\xa0\x80 \xed\x9f\xbf \xef\xbf\xbf"},
      {"\xf0\x90\x80\x80 \xf0\x9f\x90\x89 \xf4\x8f\xbf\xbf", "\xf0\x90\x80\x80 \xf0\x9f\x90\x89 \xf4\x8f\xbf\xbf"},
      // Bytes that are no character: alone, overlong, a surrogate, past
      // U+10FFFF, a character cut short (also at the end).
      {"\xff\xfe", "\\xff\\xfe"},
      {"\x80", "\\x80"},
      {"\xc0\xaf \xc1\xbf", "\\xc0\\xaf \\xc1\\xbf"},
      {"\xe0\x9f\xbf", "\\xe0\\x9f\\xbf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf0\x8f\xbf\xbf", "\\xf0\\x8f\\xbf\\xbf"},
      {"\xf4\x90\x80\x80 \xf5\x80\x80\x80", "\\xf4\\x90\\x80\\x80 \\xf5\\x80\\x80\\x80"},
      {"\xe2\x82x", "\\xe2\\x82x"},
      {"\xf0\x9f\x90", "\\xf0\\x9f\\x90"},
  };
  for (const EchoCase& c : cases) EXPECT_EQ(Echo(c.typed), c.shown) << c.shown;
}

TEST(Echo, KeepsTheFirstSixtyCharactersAndNeverCutsOneInTwo) {
  EXPECT_EQ(Echo(std::string(60, 'a')), std::string(60, 'a'));
  EXPECT_EQ(Echo(std::string(61, 'a')), std::string(60, 'a') + "...");
  EXPECT_EQ(Echo(std::string(100000, 'a')), std::string(60, 'a') + "...");
  // Characters are counted, not bytes; a byte written out is one.
  EXPECT_EQ(Echo(std::string(59, 'a') + "\xc3\xa9\xc3\xa9"), std::string(59, 'a') + "\xc3\xa9...");
  EXPECT_EQ(Echo(std::string(59, 'a') + "\xf0\x9f\x90\x89"), std::string(59, 'a') + "\xf0\x9f\x90\x89");
  EXPECT_EQ(Echo(std::string(59, 'a') + "\n\n"), std::string(59, 'a') + "\\x0a...");
}

}  // namespace
}  // namespace backstory
