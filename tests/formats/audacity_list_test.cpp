/*
 * Checks reading, recognising and writing of Audacity label lists, and that a written list reads
 * back as the same chapters. The reading tests go through shared helpers that take the reader and
 * either compare chapters or expect a refusal. Times are given in microseconds through At and
 * turned into ticks there, so the expected values can be read beside the text of the list.
 */
#include "formats/audacity_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/caught_error.h"
#include "support/chapter_list_case.h"

namespace chapmark::formats {
namespace {

using testutil::ChaptersCase;

// The division leaves no remainder: by the row NanosecondsExactly one nanosecond is 441 ticks,
// which makes a microsecond 441000.
constexpr Ticks kMicrosecond = kTicksPerSecond / 1000000;
// The pattern of a good line as the refusal message quotes it, so it must match the reader's
// wording exactly.
constexpr const char* kLineShape = "1.500000<Tab>1.500000<Tab>Titel";

// A chapter at `start` microseconds, ending at `end` where it has an end of its own.
Chapter At(Ticks start, std::optional<Ticks> end, std::string title) {
  return {.start = start * kMicrosecond,
          .end = end ? std::optional(*end * kMicrosecond) : std::nullopt,
          .title = std::move(title),
          .colour = {},
          .note = {}};
}

class ReadAudacityListTest : public testing::TestWithParam<ChaptersCase> {};

TEST_P(ReadAudacityListTest, GivesTheLabelsAsChaptersOrRefusesTheFile) {
  testutil::ExpectChaptersRead(ReadAudacityList, GetParam());
}

// A row gives the file's text and then either the chapters or the error expected of it. Equal
// start and end times mean a point label, which becomes a chapter without an end. With two fields
// the second decides: "5\t6" is a start and an end with no title, whereas "5.5\tOld style" is a
// start and a title. After the second time the rest of the line is title, further tabs included. A
// time past the tick range raises the overflow error and is not cut to fit.
INSTANTIATE_TEST_SUITE_P(
    Lists, ReadAudacityListTest,
    testing::Values(
        ChaptersCase{"Empty", "", {}, {}},
        ChaptersCase{"PointLabelsOfAudacity3",
                     "0.000000\t0.000000\tLabel 1\n263.602823\t263.602823\tLabel 2\n",
                     {At(0, {}, "Label 1"), At(263602823, {}, "Label 2")},
                     {}},
        ChaptersCase{"RegionLabel",
                     "1.500000\t2.250000\tGr\xC3\xB6\xC3\x9F"
                     "e & Q=A #2; done\n",
                     {At(1500000, 2250000,
                         "Gr\xC3\xB6\xC3\x9F"
                         "e & Q=A #2; done")},
                     {}},
        ChaptersCase{"CommaDecimalsOfAnOlderReleaseInAGermanLocale",
                     "263,602823\t270,500000\tKomma\n",
                     {At(263602823, 270500000, "Komma")},
                     {}},
        ChaptersCase{"TabInTheLabel", "1.0\t2.0\tA\tB\t\n", {At(1000000, 2000000, "A\tB\t")}, {}},
        ChaptersCase{"SpectralSelectionLinesPassedOver",
                     "1.000000\t1.000000\tA\n\\\t100.000000\t8000.000000\n"
                     "\\ whatever a later release adds\n2.000000\t3.000000\tB\n",
                     {At(1000000, {}, "A"), At(2000000, 3000000, "B")},
                     {}},
        ChaptersCase{
            "OlderPointLabelOfTwoFields", "5.5\tOld style\n", {At(5500000, {}, "Old style")}, {}},
        ChaptersCase{"NoTitle", "5\t6\n", {At(5000000, 6000000, "")}, {}},
        ChaptersCase{"ByteOrderMarkCrLfAndBlankLines",
                     "\xEF\xBB\xBF"
                     "1.0\t1.0\tA\r\n\r\n  \r\n2.0\t2.0\tB\r",
                     {At(1000000, {}, "A"), At(2000000, {}, "B")},
                     {}},
        ChaptersCase{"FileOrderKept",
                     "9\t9\tlate\n1\t1\tearly\n",
                     {At(9000000, {}, "late"), At(1000000, {}, "early")},
                     {}},
        ChaptersCase{"NanosecondsExactly",
                     "0.000000001\t0.000000002\tns\n",
                     {{.start = 441, .end = 882, .title = "ns", .colour = {}, .note = {}}},
                     {}},
        ChaptersCase{"TitleNotUtf8",
                     "1\t1\tGr\xF6\xDF"
                     "e\n",
                     {},
                     testutil::InvalidInput("'1\t1\tGr\xF6\xDF"
                                            "e' hat einen Titel, der kein UTF-8 ist; gelesen "
                                            "werden Titel in UTF-8")},
        ChaptersCase{
            "PastTheTickRange", "99999999999\t99999999999\tx\n", {}, testutil::IntOverflow()},
        ChaptersCase{"OnlyAFirstField", "1.0\n", {}, testutil::BadListLine(1, "1.0", kLineShape)}),
    testutil::ChaptersCaseName);

TEST(ReadAudacityListTest, NamesTheLineItRefuses) {
  // Each stands after a good line, so the refusal has to point at the right one. Nine decimals are
  // the finest accepted, which is why ten are refused.
  for (const std::string bad :
       {"1.0 1.0 blanks, not tabs", "1.0000000001\t1.0\tten decimals", "2.0\t1.0\tends first",
        "-1.0\t-1.0\tnegative", "1e3\t1e3\texponent", ".5\t.5\tno digits before", "x\t1\ty"}) {
    testutil::ExpectBadLineNamed(ReadAudacityList, "0.5\t0.5\tgood", bad, kLineShape);
  }
}

TEST(LooksLikeAudacityListTest, WantsLabelLinesAlone) {
  // Continuation lines, blank lines, a decimal comma and labels of two fields may all stand beside
  // a label.
  EXPECT_TRUE(LooksLikeAudacityList("0.000000\t0.000000\tA\n\\\t1\t2\n\n1,5\tB\n"));
  EXPECT_FALSE(LooksLikeAudacityList(""));
  // A continuation line alone does not make a label list, and below, one foreign line among labels
  // is enough to say no.
  EXPECT_FALSE(LooksLikeAudacityList("\\\t1\t2\n"));
  EXPECT_FALSE(LooksLikeAudacityList("0.000000\t0.000000\tA\n0:10 Next\n"));
  EXPECT_FALSE(LooksLikeAudacityList("00:00:00.000 Start\n"));
}

// The first chapter has no end and is written as a point. The last has none either, but the list
// has a length, so it becomes a region up to 310.5 seconds. Its empty title is filled with its
// number, "Chapter 03".
TEST(WriteAudacityListTest, WritesPointAndRegionLabelsInSixDecimals) {
  const ChapterList list{
      .chapters = {At(0, {}, "Intro"), At(263602823, 270000000, "Two"), At(300000000, {}, "")},
      .length = 310500000 * kMicrosecond,
      .media = {}};
  EXPECT_EQ(
      "0.000000\t0.000000\tIntro\n263.602823\t270.000000\tTwo\n"
      "300.000000\t310.500000\tChapter 03\n",
      WriteAudacityList(list, kPalFrameRate));
  EXPECT_EQ("", WriteAudacityList({}, kPalFrameRate));
}

// Microseconds rounded half up; a line break in a title would start a line that is no label.
TEST(WriteAudacityListTest, RoundsToMicrosecondsAndKeepsATitleOnItsLine) {
  ChapterList list{.chapters = {At(0, {}, "a\nb"), At(0, {}, "c\td")}, .length = {}, .media = {}};
  // Exactly half a microsecond, which goes up to 0.000001.
  list.chapters[0].start = kMicrosecond / 2;
  // One tick short of the half below two seconds, so it goes down to 1.999999. The line break in
  // the first title becomes a blank, while the tab in the second may stay.
  list.chapters[1].start = 2 * kTicksPerSecond - kMicrosecond / 2 - 1;
  EXPECT_EQ("0.000001\t0.000001\ta b\n1.999999\t1.999999\tc\td\n",
            WriteAudacityList(list, kPalFrameRate));
}

TEST(WriteAudacityListTest, ReadsBackAsTheSameChapters) {
  // The backslash opens a title and not a line, so the reader must not take it for a continuation.
  // The list has no length, because with one the last chapter would come back with an end it did
  // not have.
  const ChapterList list{.chapters = {At(0, {}, "A\tB"), At(1, 2, "\\ not a continuation"),
                                      At(3600000000, {},
                                         "Gr\xC3\xB6\xC3\x9F"
                                         "e")},
                         .length = {},
                         .media = {}};
  EXPECT_EQ(list.chapters,
            ReadAudacityList(WriteAudacityList(list, kPalFrameRate), kPalFrameRate).chapters);
}

}  // namespace
}  // namespace chapmark::formats
