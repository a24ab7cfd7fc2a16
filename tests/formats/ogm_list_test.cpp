/*
 * Checks the OGM chapter list, where a chapter is a CHAPTERnn time line that a CHAPTERnnNAME line
 * may follow. Writer tests compare texts behind a byte order mark. Reader tests run tables of
 * lists and clock times through one parameterised test, and malformed lines through another that
 * expects the line's number and text in the error. The round trip writes one position and reads it
 * back, with the result given exactly for each row.
 */
#include "formats/ogm_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/caught_error.h"
#include "support/chapter_list_case.h"
#include "support/chapter_positions.h"

namespace chapmark::formats {
namespace {

using testutil::StartsRead;
using testutil::Written;

using testutil::BadListLine;
using testutil::ErrorRaisedBy;
using testutil::ExpectListRead;
using testutil::IntOverflow;
using testutil::ListCaseName;
using ListCase = testutil::ListCase;

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// The error of the line numbered `number`, `line`, of an OGM list.
testutil::RaisedError OgmLine(std::size_t number, const std::string& line) {
  // The sample time line is the same for each error, so a test states just the number, counted
  // from 1, and the line without its line break.
  return BadListLine(number, line, "CHAPTER01=00:00:00.000");
}

TEST(WriteOgmListTest, WritesATimeLineAndANameLineForEachChapter) {
  // An empty list is not an empty text: the byte order mark is written before any chapter.
  EXPECT_EQ(kByteOrderMark, Written(WriteOgmList, {}, {}));
  EXPECT_EQ(std::string(kByteOrderMark) +
                "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Chapter 01\n"
                "CHAPTER02=00:00:10.000\nCHAPTER02NAME=Chapter 02\n"
                "CHAPTER03=00:00:40.000\nCHAPTER03NAME=Chapter 03\n",
            Written(WriteOgmList, std::vector<Position>{0, 300000, 1200000}, {}));
}

// Milliseconds rounded half up, in the project's order; the film's end is not written.
TEST(WriteOgmListTest, RoundsToMillisecondsAndKeepsTheOrder) {
  // At 30 units a millisecond, 1001 is 33.37 ms and gives .033, and 1080000029 is ten hours and
  // 0.97 ms, so 10:00:00.001. The duration of 1 leaves no trace in the text, and the last chapter
  // stays last although it starts earlier than two before it.
  EXPECT_EQ(
      std::string(kByteOrderMark) +
          "CHAPTER01=00:00:00.000\nCHAPTER01NAME=Chapter 01\n"
          "CHAPTER02=00:00:00.001\nCHAPTER02NAME=Chapter 02\n"
          "CHAPTER03=00:00:00.033\nCHAPTER03NAME=Chapter 03\n"
          "CHAPTER04=10:00:00.001\nCHAPTER04NAME=Chapter 04\n"
          "CHAPTER05=19:53:02.788\nCHAPTER05NAME=Chapter 05\n"
          "CHAPTER06=00:00:01.000\nCHAPTER06NAME=Chapter 06\n",
      Written(WriteOgmList, std::vector<Position>{14, 15, 1001, 1080000029, 2147483647, 30000},
              {.rate = kNtscFrameRate, .duration = 1}));
}

TEST(WriteOgmListTest, NumbersChaptersWithTwoDigitsAndMore) {
  // Two digits are the least width, not a fixed one: 9 is padded to 09 and 100 takes three. The
  // line breaks inside the searched text make sure that whole lines match.
  const std::string text = Written(WriteOgmList, std::vector<Position>(100, 0), {});
  EXPECT_NE(std::string::npos,
            text.find("\nCHAPTER09=00:00:00.000\nCHAPTER09NAME=Chapter 09\nCHAPTER10="));
  EXPECT_TRUE(text.ends_with("\nCHAPTER100=00:00:00.000\nCHAPTER100NAME=Chapter 100\n"));
}

class ReadOgmListTest : public testing::TestWithParam<ListCase> {};

// Runs the rows of both suites, Lists and Times. In the clock rows 1:2:3.4 is 3723.4 s, at 30000
// units 111702000. The fraction .000016666 is 0.49998 units and gives 0, .000016667 is 0.50001 and
// gives 1. 596524 hours are 2147486400 seconds, above the largest position before any scaling to
// units, and forty nines must still end in the overflow error.
TEST_P(ReadOgmListTest, GivesThePositionsOfItsTimeLines) {
  ExpectListRead(ReadOgmList, GetParam());
}

// The place of a line decides, not its number: a NAME line belongs after a time line whatever
// number it bears, and a second one in a row is an error. What follows the equals sign of a NAME
// line is not parsed, so a time line written there adds no chapter. A byte order mark is skipped
// at the start of the text alone.
INSTANTIATE_TEST_SUITE_P(
    Lists, ReadOgmListTest,
    testing::Values(
        ListCase{"Empty", "", {}, {}},
        ListCase{"OnlyBlankLines", "\xEF\xBB\xBF\n \t\r\n\v\r", {}, {}},
        ListCase{"WrittenList",
                 Written(WriteOgmList, std::vector<Position>{0, 300000, 1200000}, {}),
                 {0, 300000, 1200000},
                 {}},
        ListCase{"WithoutByteOrderMark", "CHAPTER01=00:00:01.000\nCHAPTER01NAME=a\n", {30000}, {}},
        ListCase{"CrLfAndCrLines",
                 "CHAPTER01=00:00:01.000\r\nCHAPTER01NAME=a\rCHAPTER02=00:00:02.000\r",
                 {30000, 60000},
                 {}},
        ListCase{"BlankLinesAnywhere",
                 "\n  \t\nCHAPTER01=00:00:01.000\n\n\nCHAPTER01NAME=a\n \n",
                 {30000},
                 {}},
        ListCase{"BlanksAroundEveryPiece",
                 " \tCHAPTER01 = 01 : 02 : 03 , 5 \t\n  CHAPTER01NAME \t= x \n",
                 {111705000},
                 {}},
        ListCase{"NamesMayBeMissing",
                 "CHAPTER01=00:00:01.000\nCHAPTER02=00:00:02.000\nCHAPTER02NAME=b\n"
                 "CHAPTER03=00:00:03.000",
                 {30000, 60000, 90000},
                 {}},
        ListCase{"NumbersNotCompared",
                 "CHAPTER05=00:00:01.000\nCHAPTER09NAME=x\nCHAPTER00=00:00:00.000\n"
                 "CHAPTER100NAME=y\nCHAPTER7=00:00:00.040",
                 {30000, 0, 1200},
                 {}},
        ListCase{"NameHoldsAnything",
                 "CHAPTER01=00:00:01.000\nCHAPTER01NAME=CHAPTER02=00:00:02.000\n"
                 "CHAPTER02=00:00:03.000\nCHAPTER02NAME=\n",
                 {30000, 90000},
                 {}},
        ListCase{"NameFirst", "CHAPTER01NAME=a\n", {}, OgmLine(1, "CHAPTER01NAME=a")},
        ListCase{"TwoNames",
                 "CHAPTER01=00:00:01.000\nCHAPTER01NAME=a\nCHAPTER01NAME=b\n",
                 {},
                 OgmLine(3, "CHAPTER01NAME=b")},
        ListCase{
            "Comment", "# chapters\r\nCHAPTER01=00:00:01.000\r\n", {}, OgmLine(1, "# chapters")},
        ListCase{"ByteOrderMarkLaterIsPartOfItsLine",
                 "CHAPTER01=00:00:01.000\n\xEF\xBB\xBF"
                 "CHAPTER02=00:00:02.000\n",
                 {},
                 OgmLine(2,
                         "\xEF\xBB\xBF"
                         "CHAPTER02=00:00:02.000")}),
    ListCaseName);

// The clock: any hours, one to nine fraction digits, each rounded to the nearest unit.
INSTANTIATE_TEST_SUITE_P(
    Times, ReadOgmListTest,
    testing::Values(
        ListCase{"CommaBeforeTheFraction", "CHAPTER01=00:00:01,5", {45000}, {}},
        ListCase{"OneFractionDigit", "CHAPTER01=00:00:00.5", {15000}, {}},
        ListCase{"NineFractionDigitsRoundDown", "CHAPTER01=00:00:00.000016666", {0}, {}},
        ListCase{"NineFractionDigitsRoundUp", "CHAPTER01=00:00:00.000016667", {1}, {}},
        ListCase{"OneDigitFields", "CHAPTER01=1:2:3.4", {111702000}, {}},
        ListCase{"LeadingZeros", "CHAPTER01=0019:053:002.788", {2147483640}, {}},
        ListCase{"LargestPosition", "CHAPTER01=19:53:02.78823", {2147483647}, {}},
        ListCase{"PastTheLargestPosition", "CHAPTER01=19:53:02.7883", {}, IntOverflow()},
        ListCase{"HoursPastThePositions", "CHAPTER01=596524:00:00.000", {}, IntOverflow()},
        ListCase{
            "EndlessHours", "CHAPTER01=" + std::string(40, '9') + ":00:00.000", {}, IntOverflow()}),
    ListCaseName);

// Each line that is neither a time line nor, after one, a NAME line is named.
class MalformedOgmLineTest : public testing::TestWithParam<std::string> {};

TEST_P(MalformedOgmLineTest, IsNamed) {
  // The bad line follows a good time line, so a NAME line would be allowed in its place and only
  // its form can be at fault. It ends in CR LF, and the error must quote it without the CR.
  const std::string text = "CHAPTER01=00:00:00.000\n" + GetParam() + "\r\nCHAPTER02NAME=x\n";
  EXPECT_EQ(OgmLine(2, GetParam()), ErrorRaisedBy([&text] { StartsRead(ReadOgmList, text, {}); }));
}

// Unlike the blanks around the pieces, blanks inside the key are refused, as are lower case, signs
// and a missing hour field. The last row ends in the UTF-8 bytes of an Arabic-Indic digit one, so
// only ASCII digits count.
INSTANTIATE_TEST_SUITE_P(TimeLines, MalformedOgmLineTest,
                         testing::Values("CHAPTER02=00:00:01", "CHAPTER02=00:01.000",
                                         "CHAPTER02=00:00:41:200", "CHAPTER02=00:60:00.000",
                                         "CHAPTER02=00:00:60.000", "CHAPTER02=00:00:01.0000000001",
                                         "CHAPTER02=00:00:01.", "CHAPTER02=00:00:01.000 x",
                                         "CHAPTER02=00:00:01.000.5", "CHAPTER02=-00:00:01.000",
                                         "CHAPTER02=+1:00:00.000", "CHAPTER02=:00:01.000",
                                         "CHAPTER02=00:00:01;000", "chapter02=00:00:01.000",
                                         "CHAPTER=00:00:01.000", "CHAPTER 02=00:00:01.000",
                                         "CHAPTER02:00:00:01.000", "CHAPTERx02=00:00:01.000",
                                         "CHAPTER02=00:00:01.\xD9\xA1"));

// The key needs digits between CHAPTER and an upper-case NAME, and the equals sign right after it
// but for blanks.
INSTANTIATE_TEST_SUITE_P(NameLines, MalformedOgmLineTest,
                         testing::Values("CHAPTER01 NAME=x", "CHAPTERNAME=x", "CHAPTER01name=x",
                                         "CHAPTER01NAMEx=y", "CHAPTER01NAME x", "NAME=x"));

// A millisecond is 30 units: positions on that grid, every 25 fps frame among them, come back
// exactly, any other within half a millisecond.
struct RoundTripCase {
  Position position;
  Position back;
};

class OgmListRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(OgmListRoundTripTest, ComesBackToTheNearestMillisecond) {
  const std::vector<Position> positions = {GetParam().position};
  EXPECT_EQ(std::vector<Position>{GetParam().back},
            StartsRead(ReadOgmList, Written(WriteOgmList, positions, {}), kPalFrameRate));
}

// 1001 is 33.37 ms, written as .033 and read as 990; 2002 is 66.73 ms and comes back as 2010, so
// the error goes both ways. 30030 is thirty times 1001 and therefore exact. The largest position
// rounds down to 2147483640 and stays within the range.
INSTANTIATE_TEST_SUITE_P(
    Positions, OgmListRoundTripTest,
    testing::Values(RoundTripCase{0, 0}, RoundTripCase{1, 0}, RoundTripCase{7, 0},
                    RoundTripCase{14, 0}, RoundTripCase{15, 30}, RoundTripCase{29, 30},
                    RoundTripCase{31, 30}, RoundTripCase{1200, 1200},
                    RoundTripCase{1200 * 90000, 1200 * 90000},
                    RoundTripCase{2147482800, 2147482800}, RoundTripCase{1001, 990},
                    RoundTripCase{2002, 2010}, RoundTripCase{30030, 30030},
                    RoundTripCase{2147483338, 2147483340}, RoundTripCase{2147483647, 2147483640}));

}  // namespace
}  // namespace chapmark::formats
