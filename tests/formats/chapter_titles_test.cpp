#include "formats/chapter_titles.h"

#include <gtest/gtest.h>

namespace chapmark::formats {
namespace {

TEST(ChapterTitleTest, NumbersWithAtLeastTwoDigits) {
  EXPECT_EQ("Chapter 01", ChapterTitle(1));
  EXPECT_EQ("Chapter 09", ChapterTitle(9));
  EXPECT_EQ("Chapter 10", ChapterTitle(10));
  EXPECT_EQ("Chapter 100", ChapterTitle(100));
}

TEST(OneLineTitleTest, MakesEachLineBreakABlankAndKeepsTheRest) {
  EXPECT_EQ("Chapter 01", OneLineTitle("Chapter 01"));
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
