// The dialect on small texts: what each construct matches, with our own
// automata and with the lab's engine; what is refused, and how it is said.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "echo/echo.h"
#include "find/hyperscan.h"
#include "find/pattern.h"
#include "find/regex.h"
#include "lab/match.h"

namespace backstory::find {
namespace {

// Takes one pattern through the whole chain of our own engine: the source is parsed into a
// Pattern, that becomes a Regex, and a Dfa built from the Regex is run over the text. The check on
// the error is an EXPECT because an ASSERT returns without a value and so cannot stand in a
// function that returns bool.
bool OurMatch(const std::string& source, const std::string& text) {
  Pattern pattern;
  const std::string error = Pattern::Parse(source, pattern);
  EXPECT_EQ(error, "") << source;
  // The braces matter: Dfa dfa(Regex(pattern)) with parentheses would declare a function that
  // takes a Regex, not build an automaton.
  Dfa dfa{Regex(pattern)};
  return dfa.Matches(text);
}

// One row: whether the pattern is found anywhere in the text, so elf matches inside "a dark ELF".
// The same expected value is held against both engines.
struct Case {
  const char* pattern;
  // A std::string, so that a row can build its text, such as the one with a thousand x between a
  // and bcd.
  std::string text;
  bool matches;
};

// The rows fix what a line is to the anchors. ^ holds at the start of the text or right after \n,
// so ^b is found in "a\r\nb" but not in "a\rb". $ holds at the end of the text or right before \r,
// so a$ is found in "xa\r\nb" but not in "xa\nb". A class is negated after its letters are folded,
// which is why [^A-Z] finds nothing in "Qz".
TEST(Dialect, EachConstructMatchesTheSameTextsInBothEngines) {
  // A search may start and stop anywhere, so a repeat count shows only when something stands on
  // both sides of it: a{2,3} alone would be found in "aaaa", while xa{2,3}y is not found in
  // "xaaaay". A repeat takes the whole character before it, not its last byte: é is the two bytes
  // c3 a9, and é{2} must not match c3 a9 a9, which it would if only a9 were repeated.
  const Case cases[] = {
      {"elf", "a dark ELF", true},
      {"elf", "el f", false},
      {"zemerasi", "Zemerasi Tohu", true},  // every letter folded, Z too
      {"ZEMERASI", "zemerasi", true},
      {"Q", "q", true},
      {"a.c", "abc", true},
      {"a.c", "a\tc", true},
      {"a.c", "a\rc", false},
      {"a.c", "a\nc", false},
      {"^b", "b", true},
      {"^b", "a\r\nb", true},
      {"^b", "a b", false},
      {"^b", "a\rb", false},
      {"\\r\\n^b", "a\r\nb", true},
      {"(?:^|, )and", "x, and", true},
      {"(?:^|, )and", "and", true},
      {"(?:^|, )and", "x and", false},
      {"a$", "xa", true},
      {"a$", "xa\r\nb", true},
      {"a$", "xab", false},
      {"a$", "xa\nb", false},
      {"a$\\r\\nb", "a\r\nb", true},
      {"a$\\r\\nb", "a\r\nc", false},
      {"(b|a$)", "xa", true},
      {"(?:x|a$)", "a\r\n", true},
      {"gold pieces\\.$", "own 344 gold pieces.\r\n\r\n", true},
      {"gold pieces\\.$", "own 344 gold pieces. Then\r\n", false},
      {"\\bcat\\b", "a cat.", true},
      {"\\bcat\\b", "concat", false},
      {"\\bcat\\b", "cats", false},
      {"\\bcat", "cat", true},
      {"\\Bcat", "concat", true},
      {"\\Bcat", "a cat", false},
      {"a\\B", "ab", true},
      {"a\\B", "a", false},
      {"[a-c]x", "Bx", true},
      {"[a-c]x", "dx", false},
      {"[^a]", "A", false},
      {"[^a]", "Ab", true},
      {"[^A-Z]", "Qz", false},
      {"[\\d,]", "x,", true},
      {"[\\w-]", "-", true},
      {"[a\\-z]", "-", true},
      {"[a\\-z]", "b", false},
      {"[-a]", "-", true},
      {"[\\]]", "]", true},
      {"\\d\\D", "5x", true},
      {"\\d\\D", "55", false},
      {"\\w\\W", "a!", true},
      {"\\w\\W", "a_", false},
      {"\\s", "\t", true},
      {"\\S", " \r\n", false},
      {"\\x41", "a", true},
      {"\\x2e", ".", true},
      {"\\x2e", "a", false},
      {"\\.", "a", false},
      {"\\(\\)", "()", true},
      {"cat|dog", "hotdog", true},
      {"cat|dog", "cow", false},
      {"(ab)+c", "xababc", true},
      {"(ab)+c", "ac", false},
      {"(?:ab){2}", "abab", true},
      {"(?:ab){2}", "abxab", false},
      {"xa{2,3}y", "xaaay", true},
      {"xa{2,3}y", "xaaaay", false},
      {"xa{2,3}y", "xay", false},
      {"xa{2,}y", "xaaaaaay", true},
      {"xa{0}y", "xy", true},
      {"a+?b", "aab", true},
      {"x(?:ab)*?y", "xababy", true},
      {"a??b", "b", true},
      {"xa?y", "xaay", false},
      {"x\\w{3}y", "xab_y", true},
      {"é+", "ééé", true},
      {"é", "e", false},
      {"a*", "", true},
      {"$", "", true},
      {"^", "", true},
      {"x*$", "b", true},
      {"[^\\s\\S]", "anything", false},
      {"a|[^\\s\\S]", "a", true},
      {"\\b\\B", "a b", false},
      // Around the text every match holds: later occurrences, and what the
      // byte before a stretch says.
      {"\\bcat", "concat cat", true},
      {"\\bcat", "concat", false},
      {"^cat", "x cat\r\ncat", true},
      {"^cat", "x cat", false},
      {"cat$", "cat cat\r\n", true},
      {"cat$", "cat cats", false},
      {"a.{0,3}bcd", "axxxbcd", true},
      {"a.{0,3}bcd", "axxxxbcd", false},
      {"a.*bcd", std::string("a").append(1000, 'x').append("bcd"), true},
      {"bcd.{2}e", "bcdxe bcdxxe", true},
      {"bcd.{2}e", "bcdxe bcdxxxe", false},
      {"x(?:ab)+y", "xab xababy", true},
      {"gold", "gOlD", true},
      {"caf\xc3\xa9", "CAF\xc3\xa9", true},
      {"elf\\.\\r\\n", "an elf.\r\n", true},
      {"aa\\b", "aaa.", true},
      {"cat$", "a cat", true},
      {"(?:ab|cdef)xyz", "cdefxyz", true},
      {"é{2}", "éé", true},
      {"é{2}", "é\xa9", false},
  };
  for (const Case& c : cases) {
    // PrintToString writes control characters as escapes, so a failure shows where the text has
    // its \r and \n.
    EXPECT_EQ(OurMatch(c.pattern, c.text), c.matches) << c.pattern << " on " << testing::PrintToString(c.text);
    std::string error;
    const auto lab = Matcher::Compile({c.pattern}, {}, error);
    // An ASSERT, since the lines below dereference lab: the first pattern that does not compile
    // ends the test, while a wrong answer only fails its own row and lets the others run.
    ASSERT_NE(lab, nullptr) << c.pattern << ": " << error;
    const auto scratch = lab->NewScratch();
    // The verdict is compared with kYes or kNo by name because there is a third, kFailed: turned
    // into a bool, a search that broke down would pass for a text without a match. The engine's
    // name goes into the message since the lab can be built with more than one.
    EXPECT_EQ(lab->Matches(c.text, *scratch), c.matches ? Matcher::Verdict::kYes : Matcher::Verdict::kNo)
        << Matcher::Engine() << ": " << c.pattern << " on " << testing::PrintToString(c.text);
  }
}

// Each shorthand and . hold exactly their ASCII bytes, alone and in a class.
TEST(Dialect, ShorthandsHoldExactlyTheirBytes) {
  // These predicates take a byte as a number from 0 to 255, and none of the three holds above 127.
  // So the negated shorthands must hold every byte from 128 up: 0xe9 is no digit, no word byte and
  // no space, and \D, \W and \S all match it.
  const auto digit = [](unsigned b) { return b >= '0' && b <= '9'; };
  const auto word = [&](unsigned b) {
    return digit(b) || (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_';
  };
  // The range from \t to \r is the bytes 9 to 13, so vertical tab and form feed are spaces too.
  const auto space = [](unsigned b) { return b == ' ' || (b >= '\t' && b <= '\r'); };
  const struct {
    const char* shorthand;
    // A std::function because each row holds a lambda of another type. Those that negate capture
    // digit, word or space by reference, which is sound as long as the table stays in the same
    // scope as they do.
    std::function<bool(unsigned)> holds;
  } cases[] = {
      {"\\d", digit},
      {"\\D", [&](unsigned b) { return !digit(b); }},
      {"\\w", word},
      {"\\W", [&](unsigned b) { return !word(b); }},
      {"\\s", space},
      {"\\S", [&](unsigned b) { return !space(b); }},
      {".", [](unsigned b) { return b != '\r' && b != '\n'; }},
  };
  for (const auto& c : cases) {
    for (const std::string& form : {std::string(c.shorthand), std::string("[").append(c.shorthand).append("]")}) {
      if (form == "[.]") continue;  // a dot in a class is a dot
      Pattern pattern;
      ASSERT_EQ(Pattern::Parse(form, pattern), "");
      Dfa dfa{Regex(pattern)};
      // The counter is an unsigned because a char could never reach 256 and the loop would not
      // end. The text is built with a length of one, so that byte 0 is a text of one NUL and not
      // an empty one. On a text of one byte, a pattern that takes exactly one byte matches just
      // when its set holds that byte, so 256 searches spell out the set.
      for (unsigned b = 0; b < 256; ++b) {
        EXPECT_EQ(dfa.Matches(std::string(1, static_cast<char>(b))), c.holds(b)) << form << " " << b;
      }
    }
  }
}

// A pattern to refuse and a piece of the message it must give. The pattern is a std::string
// because some rows are built by repetition.
struct Refusal {
  std::string pattern;
  const char* says;
};

// Places are counted from 1, in characters and not in bytes: in é$x the $ is at character 2,
// though two bytes stand before it. A place names the start of what is wrong, so a{2,1} is refused
// at the brace, character 2.
TEST(Dialect, RefusesWhatItDoesNotMeanTheSameEverywhereSayingWhatAndWhere) {
  // Anchors are judged by what can come next to them once repeats and options are played out.
  // a$\r? is refused because the \r may be missing, and (a$){2} because the second a would follow
  // the $. Size is judged after repeats are multiplied, not by the length of the source:
  // (a{1000}){10} is 13 characters but asks for 10,000 copies of a.
  const Refusal cases[] = {
      {"", "the pattern is empty"},
      {"(dwarf", "the group opened at character 1 is never closed"},
      {"elf)", "the ) at character 4 closes no group"},
      {"a|", "an empty alternative at character 3"},
      {"|a", "an empty alternative at character 1"},
      {"a||b", "an empty alternative at character 3"},
      {"x()", "an empty group at character 2"},
      {"(?:)", "an empty group at character 1"},
      {"(a)\\1", "backreferences such as \\1 (at character 4)"},
      {"\\k<x>", "backreferences such as \\k<name>"},
      {"a(?=b)", "lookahead (?= at character 2"},
      {"a(?!b)", "lookahead (?!"},
      {"(?<=a)b", "lookbehind (?<= at character 1"},
      {"(?<!a)b", "lookbehind (?<!"},
      {"(?<n>a)", "named groups (at character 1)"},
      {"(?P<n>a)", "named groups"},
      {"(?i)elf", "inline options such as (?i) (at character 1) are not supported: case is always ignored"},
      {"(?s:a)", "inline options"},
      {"(?>a)", "atomic groups"},
      {"(?#x)", "comments"},
      {"(?%a)", "(? at character 1 starts no group"},
      {"a*+", "possessive repeats such as *+ (at character 3)"},
      {"a{2}+", "possessive repeats such as {2}+"},
      {"a**", "the * at character 3 repeats a repeat"},
      {"*a", "the * at character 1 has nothing to repeat"},
      {"^*", "the * at character 2 has nothing to repeat"},
      {"(\\b)+", "the + at character 5 has nothing to repeat"},
      {"a{1001}", "the repeat count at character 2 is above 1000"},
      {"a{2,1}", "the repeat count at character 2 has its minimum above its maximum"},
      {"a{,3}", "the { at character 2 starts no repeat count"},
      {"a{x}", "the { at character 2 starts no repeat count"},
      {"{", "the { at character 1 starts no repeat count"},
      {"\\Aelf", "\\A at character 1 is not supported: ^ is the start of a line, $ its end"},
      {"elf\\z", "\\z at character 4 is not supported"},
      {"elf\\Z", "\\Z at character 4"},
      {"\\Gx", "\\G at character 1"},
      {"\\p{L}", "unicode classes such as \\p{...} (at character 1)"},
      {"\\P{L}", "unicode classes such as \\P{...}"},
      {"\\q", "\\q at character 1 is not an escape of this dialect"},
      {"\\v", "\\v at character 1 is not an escape"},
      {"\\0", "octal escapes such as \\0"},
      {"\\x4", "\\x at character 1 needs two hexadecimal digits"},
      {"ab\\", "the pattern ends with a lone \\ at character 3"},
      {"\\\x01", "the \\ at character 1 escapes no ASCII punctuation"},
      {"[abc", "the class opened at character 1 is never closed"},
      {"[]a]", "an empty class at character 1: write \\] for the character ]"},
      {"[^]", "an empty class at character 1"},
      {"[[:alpha:]]", "a [ at character 2 inside a class"},
      {"[z-a]", "the range at character 2 runs backwards"},
      {"[a-\\d]", "the range at character 2 needs one character at each end"},
      {"[\\b]", "\\b at character 2 means nothing inside a class"},
      {"[é]", "a class takes ASCII characters only, and the one at character 2 is not"},
      {"a$b", "$ at character 2 may stand only at the end of the pattern or right before \\r (as in $\\r\\n)"},
      {"a$\\n", "$ at character 2 may stand only"},
      {"a$$", "$ at character 2 may stand only"},
      {"(a$)+", "$ at character 3 may stand only"},
      {"a$b?", "$ at character 2 may stand only"},
      {"é$x", "$ at character 2"},
      {"a$\\r?", "$ at character 2 may stand only"},
      {"a^b", "^ at character 2 may stand only at the start of the pattern or right after \\n (as in \\r\\n^)"},
      {"^^", "^ at character 2 may stand only"},
      {"\\b^a", "^ at character 3 may stand only"},
      {"x?^b", "^ at character 3 may stand only"},
      {"\\n?^b", "^ at character 4 may stand only"},
      {"(?:^a)+", "^ at character 4 may stand only"},
      {"(?:^a){2}", "^ at character 4 may stand only"},
      {"(a$){2}", "$ at character 3 may stand only"},
      {std::string(kMaxDepth + 1, '(') + "a" + std::string(kMaxDepth + 1, ')'),
       "groups are nested deeper than 100 at character 101"},
      {"(a{1000}){10}", "the pattern is too large at character 1: its automaton would need more than 10000 states"},
      {"((a|b|c){100}){100}", "the pattern is too large at character 1"},
      {std::string(20000, 'a'), "the pattern is too large at character 10001"},
  };
  for (const Refusal& c : cases) {
    Pattern pattern;
    const std::string error = Pattern::Parse(c.pattern, pattern);
    // Only a piece is looked for, so the rest of the wording is free to change. A pattern wrongly
    // accepted fails here as well, since its error is empty and holds no piece.
    EXPECT_NE(error.find(c.says), std::string::npos) << Echo(c.pattern) << " said: " << error;
    // The message has to stay on one line whatever the pattern holds.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // A refused pattern leaves no tree behind: its root is -1.
    EXPECT_EQ(pattern.root(), -1);
  }
  // Just inside the bounds, nothing is refused.
  const std::vector<std::string> accepted = {"a{1000}",
                                             "(a{999}){4}",
                                             std::string(kMaxDepth, '(') + "a" + std::string(kMaxDepth, ')'),
                                             "a$(?:\\r\\n|\\r)",
                                             "a$[\\r]",
                                             "]}",
                                             "\\ ",
                                             "\\r\\n^b",
                                             "(?:^a)?b",
                                             "(?:^|\\b)a",
                                             "(?:\\n|^)b",
                                             "^\\ba",
                                             "(?:a$){1}"};
  // Most of these are neighbours of a refused row. a{1000} sits on the limit that a{1001} breaks,
  // and (a{999}){4} makes 3,996 copies. The groups go exactly kMaxDepth deep. In a$(?:\r\n|\r)
  // both branches start with \r, so the $ is in its place whichever is taken, and (?:a$){1} runs
  // once, so nothing follows its $.
  for (const std::string& ok : accepted) {
    Pattern pattern;
    EXPECT_EQ(Pattern::Parse(ok, pattern), "") << Echo(ok);
  }
}

// The first source is 100,001 characters long, and the message about it must stay under 200 bytes,
// so it cannot quote the source whole.
TEST(Dialect, ALongPatternIsQuotedShortenedAndThePlaceShownBeside) {
  const std::string source = std::string(100000, 'a') + "(";
  Pattern pattern;
  const std::string error = Pattern::Parse(source, pattern);
  EXPECT_LT(error.size(), 200u) << error;
  Pattern far;
  // Seventy b put the \q at character 71. The message must give that number and also quote the
  // spot itself, with the ten characters before it, because the start of a long pattern would not
  // show the mistake.
  const std::string late = Pattern::Parse(std::string(70, 'b') + "\\q", far);
  EXPECT_NE(late.find("at character 71 is not an escape of this dialect (near 'bbbbbbbbbb\\q')"), std::string::npos)
      << late;
}

// What decides is whether some way through the pattern uses bytes of the alphabet alone. The
// stories have no ~, so x~+ is impossible, but ~?x can leave the ~ out, a|~ can take the other
// branch, and (~x)* can run zero times.
TEST(Dialect, CanMatchIsFalseOnlyWhenNoTextOfTheAlphabetCanMatch) {
  const struct {
    const char* pattern;
    bool can;
    // clang-format off
  } cases[] = {
      {"[~a]", true}, {"~", false},      {"\xc3\xa9", false}, {"a|~", true},    {"~?x", true},
      {"a{0}~?", true}, {"(~x)*", true}, {"x~+", false},      {"x(~|\\{)", false}, {"[^a-z]", true},
      {"\\t", false}, {"\\bgold$", true}, {"[^\\s\\S]", false}, {"\\x7e{2,}", false},
  };
  // clang-format on
  for (const auto& c : cases) {
    Pattern pattern;
    ASSERT_EQ(Pattern::Parse(c.pattern, pattern), "") << c.pattern;
    EXPECT_EQ(CanMatch(pattern, StoryAlphabet()), c.can) << c.pattern;
  }
  // The pattern just found impossible becomes possible with an alphabet that holds ~, so the
  // answer depends on the set handed in.
  Pattern tilde;
  ASSERT_EQ(Pattern::Parse("~", tilde), "");
  EXPECT_TRUE(CanMatch(tilde, ByteSet::Of("~")));
  // Exactly the bytes of the stories can be in one.
  const std::string story = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ',-./\r\n";
  // Each byte is written as an \x escape, the high four bits first: 0x41 gives \x41. That way
  // bytes that mean something in a pattern, such as ( or *, and bytes that cannot be printed go
  // through the same path as letters.
  for (unsigned b = 0; b < 256; ++b) {
    static const char kHex[] = "0123456789abcdef";
    const std::string escape = std::string("\\x") + kHex[b >> 4] + kHex[b & 15];
    Pattern one;
    ASSERT_EQ(Pattern::Parse(escape, one), "");
    // std::string's find looks only at the 70-odd characters of the string and not at the NUL
    // after them, so byte 0 counts as absent. Both cases of the letters are listed because \x41
    // matches a as well as A.
    EXPECT_EQ(CanMatch(one, StoryAlphabet()), story.find(static_cast<char>(b)) != std::string::npos) << escape;
  }
}

// Hyperscan refuses a pattern that can never match; the translation says so
// instead, and drops the parts that cannot.
TEST(Dialect, TheHyperscanFormLeavesOutWhatCanNeverMatch) {
  // One Pattern is parsed into again and again; each successful Parse replaces what the one before
  // left there.
  Pattern pattern;
  ASSERT_EQ(Pattern::Parse("[^\\s\\S]", pattern), "");
  EXPECT_TRUE(ToHyperscan(pattern).never);
  ASSERT_EQ(Pattern::Parse("x[^\\s\\S]*|a|[^\\s\\S]", pattern), "");
  const HyperscanPattern written = ToHyperscan(pattern);
  EXPECT_FALSE(written.never);
  // The class matches no byte. Its star can still run zero times, so the first alternative shrinks
  // to x; the third needs the class once and is dropped whole.
  EXPECT_EQ(written.expression, "(?:x|a)");
  ASSERT_EQ(Pattern::Parse("a$", pattern), "");
  // At the end of a pattern, $ becomes a \r that is consumed or the end of the text. Taking the \r
  // does no harm, as nothing follows it in the pattern.
  EXPECT_EQ(ToHyperscan(pattern).expression, "a(?:\\r|\\z)");
  ASSERT_EQ(Pattern::Parse("a$\\r\\n.", pattern), "");
  // Before \r the $ adds nothing, so it vanishes. The dot is written as all bytes but 0a and 0d,
  // which leaves the ranges 00-09, 0b-0c and 0e-ff.
  EXPECT_EQ(ToHyperscan(pattern).expression, "a\\x0d\\x0a[\\x00-\\x09\\x0b-\\x0c\\x0e-\\xff]");
}

}  // namespace
}  // namespace backstory::find
