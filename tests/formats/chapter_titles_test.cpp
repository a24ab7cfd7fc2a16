/*
 * Checks how chapter numbers are padded, how titles are built from them, and how line breaks are
 * taken out of a title.
 */
#include "formats/chapter_titles.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace chapmark::formats {
namespace {

struct NumberCase {
  std::size_t number;
  std::string digits;
};

class ChapterNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(ChapterNumberTest, HasAtLeastTwoDigits) {
  EXPECT_EQ(GetParam().digits, ChapterNumber(GetParam().number));
  EXPECT_EQ("Chapter " + GetParam().digits, ChapterTitle(GetParam().number));
}

// Two digits are a minimum, not a fixed width: 9 becomes 09, while 100 keeps all three.
INSTANTIATE_TEST_SUITE_P(Numbers, ChapterNumberTest,
                         testing::Values(NumberCase{1, "01"}, NumberCase{9, "09"},
                                         NumberCase{10, "10"}, NumberCase{99, "99"},
                                         NumberCase{100, "100"},
                                         NumberCase{2147483647, "2147483647"}));

TEST(OneLineTitleTest, MakesEachLineBreakABlankAndKeepsTheRest) {
  EXPECT_EQ("Chapter 01", OneLineTitle("Chapter 01"));
  // Each CR and LF is replaced on its own, so CR LF leaves two blanks and a final LF leaves one.
  EXPECT_EQ("a b c  d ", OneLineTitle("a\rb\nc\r\nd\n"));
  EXPECT_EQ(
      "\t#1; \xC3\x9C"
      "ber = 100 %",
      OneLineTitle("\t#1; \xC3\x9C"
                   "ber = 100 %"));
  EXPECT_EQ("", OneLineTitle(""));
}

}  // namespace
}  // namespace chapmark::formats
