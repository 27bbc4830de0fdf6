// The exports' pieces, on small inputs where a fault shows.
#include "facts/export.h"

#include <gtest/gtest.h>

#include <string>

namespace backstory {
namespace {

TEST(JsonString, EscapesWhatJsonNeedsAndOnlyThat) {
  struct Case {
    std::string text;
    const char* json;
  };
  const Case cases[] = {
      {"plain words, 5'6''", "plain words, 5'6''"},
      {"a \"quote\"", "a \\\"quote\\\""},
      {"back\\slash", "back\\\\slash"},
      {"line\r\nend", "line\\r\\nend"},
      {"tab\t", "tab\\t"},
      {std::string("nul\0", 4), "nul\\u0000"},
      {"\x01\x1f", "\\u0001\\u001f"},
      {" ~\x7f", " ~\x7f"},  // from the space up, bytes stand as they are
  };
  for (const Case& c : cases) {
    std::string out;
    AppendJsonString(c.text, out);
    EXPECT_EQ(out, c.json) << c.text;
  }
}

}  // namespace
}  // namespace backstory
