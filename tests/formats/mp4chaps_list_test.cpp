/*
 * Checks the mp4chaps list of times and titles in both directions. Writer tests compare whole
 * texts, title tests check what is left of a title that has line breaks or is too long, and reader
 * tests expect either positions or an error that quotes the bad line. The last test joins both
 * sides by reading back what was written. A position counts 30 units to the millisecond, and the
 * expected roundings rest on that.
 */
#include "formats/mp4chaps_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/caught_error.h"
#include "support/chapter_list_case.h"
#include "support/chapter_positions.h"

namespace chapmark::formats {
namespace {

using testutil::StartsRead;
using testutil::Written;

using testutil::IntOverflow;
using testutil::ListCase;
using testutil::ListCaseName;
using testutil::RaisedError;

constexpr testutil::Timing kNoDuration{.rate = kPalFrameRate, .duration = std::nullopt};

// The error of a line whose time has no fraction, which mp4chaps reads as frames.
RaisedError TimeInFrames(const std::string& line) {
  return RaisedError{ErrorKind::EConvertError,
                     "'" + line +
                         "' gibt die Zeit ohne Millisekunden an, die mp4chaps als Bilder liest; "
                         "n\xF6tig ist HH:MM:SS.mmm"};
}

TEST(WriteMp4chapsListTest, WritesTheTimeInMillisecondsAndATitleALine) {
  EXPECT_EQ("", Written(WriteMp4chapsList, {}, kNoDuration));
  // At 30 units a millisecond, 300000 is 10000 ms. In the second list 14 is under half a
  // millisecond and gives .000, 15 is exactly half and gives .001, and 44 is 1.47 ms and gives
  // .001 too. 2147483647 is 71582788.23 ms, hence 19:53:02.788.
  EXPECT_EQ("00:00:00.000 Chapter 01\n00:00:10.000 Chapter 02\n00:00:40.000 Chapter 03\n",
            Written(WriteMp4chapsList, std::vector<Position>{0, 300000, 1200000}, kNoDuration));
  // Any order, repeats too, and the milliseconds rounded half up.
  EXPECT_EQ(
      "01:00:00.000 Chapter 01\n00:00:00.001 Chapter 02\n00:00:00.001 Chapter 03\n"
      "00:00:00.000 Chapter 04\n19:53:02.788 Chapter 05\n",
      Written(WriteMp4chapsList, std::vector<Position>{108000000, 15, 44, 14, 2147483647},
              kNoDuration));
}

// GoogleTest finds PrintTo by argument-dependent lookup, so a failure shows the row's name instead
// of a title of a thousand bytes.
struct TitleCase {
  const char* name;
  std::string title;
  std::string written;
  friend void PrintTo(const TitleCase& row, std::ostream* out) { *out << row.name; }
};

class Mp4chapsTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(Mp4chapsTitleTest, StaysOnItsLineAndWithinWhatMp4chapsKeeps) {
  EXPECT_EQ(GetParam().written, Mp4chapsTitle(GetParam().title));
}

// The limit is 1023 bytes, and a character that would cross it is dropped whole: 1021 letters and
// a three-byte character make 1024 bytes, so 1021 remain. Each line break byte becomes a blank of
// its own, so CR LF leaves two. Literals are split after some hex escapes because a following b or
// e would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Titles, Mp4chapsTitleTest,
    testing::Values(TitleCase{"Plain", "Q&A = #2; done", "Q&A = #2; done"},
                    TitleCase{"BlanksAndUtf8",
                              "\t\xC3\x9C"
                              "ber  alles ",
                              "\t\xC3\x9C"
                              "ber  alles "},
                    TitleCase{"LineBreaks", "a\rb\nc\r\nd", "a b c  d"},
                    TitleCase{"Longest", std::string(1023, 'a'), std::string(1023, 'a')},
                    TitleCase{"OneByteTooMany", std::string(1024, 'a'), std::string(1023, 'a')},
                    TitleCase{"LastCharacterFits", std::string(1020, 'a') + "\xE2\x82\xAC",
                              std::string(1020, 'a') + "\xE2\x82\xAC"},
                    TitleCase{"TwoByteCharacterCut", std::string(1022, 'a') + "\xC3\x9C",
                              std::string(1022, 'a')},
                    TitleCase{"ThreeByteCharacterCut",
                              std::string(1021, 'a') + "\xE2\x82\xAC"
                                                       "b",
                              std::string(1021, 'a')},
                    TitleCase{"FourByteCharacterCut", std::string(1020, 'a') + "\xF0\x9F\x98\x80",
                              std::string(1020, 'a')}),
    [](const testing::TestParamInfo<TitleCase>& row) { return std::string(row.param.name); });

class ReadMp4chapsListTest : public testing::TestWithParam<ListCase> {};

TEST_P(ReadMp4chapsListTest, GivesThePositionsOrNamesTheBadLine) {
  testutil::ExpectListRead(ReadMp4chapsList, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReadMp4chapsListTest,
    testing::Values(
        ListCase{"Empty", "", {}, {}},
        ListCase{"Exported",
                 "00:00:00.000 Chapter 01\n00:00:10.000 Chapter 02\n01:00:00.000 Chapter 03\n",
                 {0, 300000, 108000000},
                 {}},
        ListCase{"ByteOrderMarkAndCrLf",
                 "\xEF\xBB\xBF"
                 "00:00:01.000 A\r\n00:00:02.000 B\r\n",
                 {30000, 60000},
                 {}},
        ListCase{"LoneCrEndsLines", "00:00:01.000 A\r00:00:02.000 B", {30000, 60000}, {}},
        ListCase{"BlankAndCommentLinesSkipped",
                 "# made by hand\n\n \t\n00:00:01.000 A\n#00:00:02.000 B\n",
                 {30000},
                 {}},
        ListCase{"TrailingBlanksCut", "00:00:01.000 \t\n00:00:02.000\tB \n", {30000, 60000}, {}},
        ListCase{"AnyOrder",
                 "00:00:02.000 B\n00:00:01.000 A\n00:00:01.000 A\n",
                 {60000, 30000, 30000},
                 {}},
        ListCase{"ShorterTimes", "1:02:03.5 A\n2:03.25 B\n", {111705000, 3697500}, {}},
        // A fraction of up to nine digits, rounded to the nearest unit.
        ListCase{"Fractions",
                 "00:00:00.0005\n00:00:00.000016\n00:00:00.000017\n00:00:00.999999999\n",
                 {15, 0, 1, 30000},
                 {}},
        ListCase{
            "LastPositions", "19:53:02.788 A\n19:53:02.78823 B\n", {2147483640, 2147483647}, {}},
        ListCase{"PastTheLastPosition", "19:53:02.789 A\n", {}, IntOverflow()},
        ListCase{"NoFractionMeansFrames",
                 "00:00:01.000 A\n00:02:34 Intro\n",
                 {},
                 TimeInFrames("00:02:34 Intro")},
        ListCase{"NoFractionShortForm", "3:32\r\n", {}, TimeInFrames("3:32")},
        ListCase{
            "NoFractionNamesTheLineWithItsBlanks", "00:02:34 \n", {}, TimeInFrames("00:02:34 ")}),
    ListCaseName);

// Every line that is not empty, a comment or a time with a fraction is an error naming it.
class Mp4chapsBadLineTest : public testing::TestWithParam<std::string> {};

TEST_P(Mp4chapsBadLineTest, IsNamed) {
  testutil::ExpectBadLineNamed(ReadMp4chapsList, "00:00:00.000 A", GetParam(),
                               "00:00:00.000 Titel");
}

// A time must start its line, and so must a comment sign. At least minutes and seconds are needed,
// both below 60, with one to nine fraction digits after a point and then a blank, a tab or the
// line's end. The last row has a letter O among its digits.
INSTANTIATE_TEST_SUITE_P(Lines, Mp4chapsBadLineTest,
                         testing::Values("Intro 00:00:10.000", " 00:00:10.000 Indented",
                                         "  # indented comment", "00:00:10. Empty fraction",
                                         "00:00:10.5.5", ".5 No seconds", "5.5 Seconds alone",
                                         "00:00:10,500 Comma", "00:00:60.000", "00:60:00.000",
                                         "::10.000", ":00:10.000", "00:00:00:10.000",
                                         "00:00:00.0000000001 Ten digits", "00:00:-1.000",
                                         "00:00:10.000-Title", "00:00:1O.000"));

// 25 fps frames, whole milliseconds, come back exactly; any other position within half a
// millisecond.
TEST(Mp4chapsListRoundTripTest, PositionsComeBackWithinHalfAMillisecond) {
  std::vector<Position> positions = {0, 1, 7, 14, 15, 29, 31, 2147483647};
  // 1200 units are one frame at 25 fps and 1001 one frame at 30000/1001 fps. 2147482800 is 1789569
  // times 1200, the last 25 fps frame within the range, so the third series walks down from the
  // top.
  for (Position frame = 0; frame < 100; ++frame) {
    positions.push_back(frame * 1200);
    positions.push_back(frame * 1001);
    positions.push_back(2147482800 - frame * 1200);
  }
  const std::vector<Position> back = StartsRead(
      ReadMp4chapsList, Written(WriteMp4chapsList, positions, kNoDuration), kPalFrameRate);
  // Must stop the test on a mismatch, as the loop indexes both vectors by the same number.
  ASSERT_EQ(positions.size(), back.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    // 15 units are half a millisecond, and the bound is reached: 15 itself is written as .001 and
    // comes back as 30.
    EXPECT_LE(std::abs(back[i] - positions[i]), 15) << positions[i];
    if (positions[i] % 30 == 0) {
      EXPECT_EQ(positions[i], back[i]);
    }
  }
}

}  // namespace
}  // namespace chapmark::formats
