/*
 * Checks a scanner that consumes a line from the front, piece by piece. Each successful step moves
 * the front on, so the order of calls in the first test matters; a step that does not match
 * consumes nothing.
 */
#include "formats/line_scanner.h"

#include <gtest/gtest.h>

#include <string_view>

namespace chapmark::formats {
namespace {

using std::string_view_literals::operator""sv;

TEST(LineScannerTest, TakesPiecesFromTheFront) {
  LineScanner scanner(" \t\v\f\r\nKEY=0042/7 x");
  EXPECT_FALSE(scanner.Take("KEY="));
  EXPECT_TRUE(scanner.SkipBlanks().Take("KEY="));
  EXPECT_EQ("0042", scanner.SkipBlanks().TakeDigits());
  EXPECT_EQ("", scanner.TakeDigits());
  EXPECT_FALSE(scanner.TakeOneOf(".,"));
  EXPECT_TRUE(scanner.TakeOneOf(",/"));
  EXPECT_EQ("7", scanner.TakeDigits());
  EXPECT_FALSE(scanner.OnlyBlanksLeft());
  // The blank matches but the y does not, and the blank must still be there for the next call.
  EXPECT_FALSE(scanner.Take(" y"));
  EXPECT_TRUE(scanner.Take(" x"));
  EXPECT_TRUE(scanner.OnlyBlanksLeft());
  EXPECT_FALSE(scanner.TakeOneOf("x"));
  EXPECT_FALSE(scanner.TakeOneOf(""));
  EXPECT_EQ("", scanner.TakeDigits());
}

TEST(LineScannerTest, BlanksAreTheWhiteSpaceOfC) {
  EXPECT_TRUE(LineScanner(" \t\n\v\f\r").OnlyBlanksLeft());
  EXPECT_TRUE(LineScanner("").OnlyBlanksLeft());
  // The sv suffix keeps the length, so the NUL case is one character and not an empty text.
  for (const std::string_view notBlank : {"\x1F"sv, "\xA0"sv, "\0"sv, "x"sv}) {
    EXPECT_FALSE(LineScanner(notBlank).OnlyBlanksLeft()) << int{notBlank.front()};
    LineScanner scanner(notBlank);
    EXPECT_TRUE(scanner.SkipBlanks().Take(notBlank));
  }
}

TEST(LineScannerTest, DigitsAreDecimalAscii) {
  // In ASCII the slash and the colon are the direct neighbours of 0 and 9, so a range one too wide
  // shows here.
  LineScanner scanner("0123456789a/:");
  EXPECT_EQ("0123456789", scanner.TakeDigits());
  EXPECT_TRUE(scanner.Take("a/:"));
  EXPECT_EQ("", LineScanner("\xD9\xA1").TakeDigits());
}

}  // namespace
}  // namespace chapmark::formats
