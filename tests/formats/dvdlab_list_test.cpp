/*
 * Checks the conversion between positions and time codes of the form HH:MM:SS:FF, and the reading
 * and writing of whole lists of them. A position counts 1200 units a frame at 25 frames a second
 * and 1001 at the NTSC rate, and must fit in 32 signed bits. The first tables try single time
 * codes in both directions and fix which error comes first when several steps could fail. The list
 * tests build on that: where lines end, what stops a list quietly, what raises an error, and which
 * stopping line is reported. The last test writes lists at three rates and reads them back.
 */
#include "formats/dvdlab_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ownutils/split_fields.h"
#include "support/caught_error.h"
#include "support/chapter_list_case.h"
#include "support/chapter_positions.h"
#include "support/printers.h"

namespace chapmark::formats {
namespace {

using testutil::StartsRead;
using testutil::Written;

using std::string_literals::operator""s;
using testutil::ConvertError;
using testutil::DroppedLabel;
using testutil::ErrorRaisedBy;
using testutil::IntOverflow;
using testutil::ListCase;
using testutil::ListCaseName;
using testutil::RaisedError;
using testutil::RangeError;

// 30 frames a "second" of 30030 units: the time code of NTSC video, which runs slow.
constexpr FrameRate kNtsc = kNtscFrameRate;
// A frame a millisecond: the frames need three digits.
constexpr FrameRate kMilliseconds{kTicksPerSecond / 1000, 1000};

// The fields of a chapter line as the list reader cuts them.
std::vector<std::string_view> FieldsOf(std::string_view line) {
  // The fields are views, so the line must outlive them; the callers pass literals or strings held
  // by the test parameters. A trailing colon adds no field, which is why 00:00:01: counts as
  // three.
  return ownUtils::SplitFields(line, ':', false);
}

struct TimeCodeCase {
  Position position;
  std::string line;
  // Rows that name no rate are read at 25 frames a second, 1200 units a frame.
  FrameRate rate = kPalFrameRate;
};

class PositionToTimeCodeTest : public testing::TestWithParam<TimeCodeCase> {};

TEST_P(PositionToTimeCodeTest, FormatsTheLine) {
  // Goes from the position to the text alone, because many of these rows could not come back:
  // negative positions are refused by the other direction, and parts of a frame are lost.
  EXPECT_EQ(GetParam().line, PositionToTimeCode(GetParam().position, GetParam().rate));
}

// Division cuts toward zero. 1234567890 / 1200 gives 1028806 whole frames, the remaining 690 units
// are dropped, and 1028806 frames are 41152 seconds and 6 frames, so 11:25:52:06. For the same
// reason -1 gives plain zeros, and below zero the minus stands in front of every field that is not
// zero. The lowest position is spelled -2147483647 - 1 because 2147483648 does not fit in a 32-bit
// int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionToTimeCodeTest,
    testing::Values(TimeCodeCase{0, "00:00:00:00"}, TimeCodeCase{1199, "00:00:00:00"},
                    TimeCodeCase{1200, "00:00:00:01"}, TimeCodeCase{30000, "00:00:01:00"},
                    TimeCodeCase{1800000, "00:01:00:00"}, TimeCodeCase{108000000, "01:00:00:00"},
                    TimeCodeCase{1234567890, "11:25:52:06"},
                    TimeCodeCase{2147483647, "19:53:02:19"}, TimeCodeCase{-1, "00:00:00:00"},
                    TimeCodeCase{-1200, "00:00:00:-01"}, TimeCodeCase{-30000, "00:00:-01:00"},
                    TimeCodeCase{-108000000, "-01:00:00:00"},
                    TimeCodeCase{-2147483647 - 1, "-19:-53:-02:-19"}));

// Whole frames of another rate, and what is left of a frame, dropped as at 25 frames.
INSTANTIATE_TEST_SUITE_P(OtherRates, PositionToTimeCodeTest,
                         testing::Values(TimeCodeCase{1000, "00:00:00:00", kNtsc},
                                         TimeCodeCase{30029, "00:00:00:29", kNtsc},
                                         TimeCodeCase{108107999, "00:59:59:29", kNtsc},
                                         TimeCodeCase{-1000, "00:00:00:00", kNtsc},
                                         TimeCodeCase{2147483647, "19:51:51:08", kNtsc},
                                         TimeCodeCase{-1001, "00:00:00:-01", kNtsc},
                                         TimeCodeCase{-2147483647 - 1, "-19:-51:-51:-08", kNtsc},
                                         TimeCodeCase{2147483647, "19:53:02:788", kMilliseconds},
                                         TimeCodeCase{-2147483647 - 1, "-19:-53:-02:-788",
                                                      kMilliseconds}));

struct PositionCase {
  std::string line;
  Position position;
};

class TimeCodeToPositionConverts : public testing::TestWithParam<PositionCase> {};

TEST_P(TimeCodeToPositionConverts, ToThePosition) {
  // Compares the position alone; the text need not be in normal form, so several lines may give
  // one position.
  EXPECT_EQ(GetParam().position, TimeCodeToPosition(FieldsOf(GetParam().line), kPalFrameRate));
}

// Fields are summed without a range check of their own: 00:75:00:30 is 4500 * 25 + 30 = 112530
// frames, the same as 01:15:01:05, and times 1200 gives 135036000. A negative field is fine as
// long as the total is not below zero, so 00:00:-01:30 is -25 + 30 = 5 frames, or 6000. A fifth
// field is ignored, and a leading blank or dollar sign is accepted by the number conversion.
INSTANTIATE_TEST_SUITE_P(
    Lines, TimeCodeToPositionConverts,
    testing::Values(PositionCase{"00:00:00:00", 0}, PositionCase{"00:00:01:00", 30000},
                    PositionCase{"00:00:01:00:99", 30000}, PositionCase{"00:00:01:00:", 30000},
                    PositionCase{"00: 00:01:00", 30000}, PositionCase{"00:75:00:30", 135036000},
                    PositionCase{"01:15:01:05", 135036000}, PositionCase{"19:53:02:19", 2147482800},
                    PositionCase{"00:00:-01:30", 6000}, PositionCase{"-1:60:00:00", 0},
                    PositionCase{"$1:0:0:0", 108000000}));

struct FailureCase {
  std::string line;
  RaisedError raised;
  FrameRate rate = kPalFrameRate;
  // GoogleTest finds this function through the type and prints the line in its messages instead of
  // the raw bytes of the row.
  friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << '"' << row.line << '"'; }
};

class TimeCodeToPositionFails : public testing::TestWithParam<FailureCase> {};

TEST_P(TimeCodeToPositionFails, WithTheFirstErrorOfItsSteps) {
  // The line is split before the guarded call, so the error compared below can come from the
  // conversion alone.
  const auto fields = FieldsOf(GetParam().line);
  EXPECT_EQ(GetParam().raised,
            ErrorRaisedBy([&fields] { TimeCodeToPosition(fields, GetParam().rate); }))
      << GetParam().line;
}

// The order of the steps decides the error. Hours are multiplied before the minutes are converted,
// so 596524 * 3600 = 2147486400 overflows before zz is looked at. In 596523:00:848:00 the hours
// give 2147482800 seconds and still fit, and adding 848 passes the limit by one. A total below
// zero is a range error, and so is a line with fewer than four fields. A trailing blank spoils a
// number although a leading one does not.
INSTANTIATE_TEST_SUITE_P(
    Lines, TimeCodeToPositionFails,
    testing::Values(
        FailureCase{"00::01:00", ConvertError("")},
        FailureCase{"00:00:01:00 ", ConvertError("00 ")},
        FailureCase{"00:00:01:00 Intro", ConvertError("00 Intro")},
        FailureCase{"19:53:02:20", IntOverflow()}, FailureCase{"00:00:-01:00", RangeError()},
        FailureCase{"596524:00:00:00", IntOverflow()},      // hours x 3600
        FailureCase{"00:35791395:00:00", IntOverflow()},    // minutes x 60 alone
        FailureCase{"596523:00:848:00", IntOverflow()},     // + seconds
        FailureCase{"23861:00:00:00", IntOverflow()},       // x 25
        FailureCase{"00:00:00:2147483647", IntOverflow()},  // x 1200
        FailureCase{"596524:zz:00:00", IntOverflow()},      // overflow beats malformed minutes
        FailureCase{"aa:zz:00:00", ConvertError("aa")}, FailureCase{"-1:00:00:00", RangeError()},
        FailureCase{"00:00:00", RangeError()}));

// The steps that multiply by the rate's numbers fail where that rate leaves the range.
INSTANTIATE_TEST_SUITE_P(
    OtherRates, TimeCodeToPositionFails,
    testing::Values(FailureCase{"19:51:51:09", IntOverflow(), kNtsc},     // x 1001
                    FailureCase{"19885:00:00:00", IntOverflow(), kNtsc},  // x 30
                    FailureCase{"00:00:00:-01", RangeError(), kNtsc},
                    FailureCase{"19:53:02:789", IntOverflow(), kMilliseconds},     // x 30
                    FailureCase{"596:31:24:000", IntOverflow(), kMilliseconds}));  // x 1000

TEST(TimeCodeRoundTripTest, NormalTimeCodesComeBackUnchanged) {
  // These codes have minutes and seconds below 60 and frames below 25; 00:75:00:30 would come back
  // as 01:15:01:05. The last one is the largest whole frame that fits.
  for (const char* line :
       {"00:00:00:00", "00:00:00:24", "00:59:59:24", "01:02:03:04", "12:34:56:07", "19:53:02:19"}) {
    const Position position = TimeCodeToPosition(FieldsOf(line), kPalFrameRate);
    EXPECT_EQ(line, PositionToTimeCode(position, kPalFrameRate));
  }
}

// Whole frames at each rate, from the first to the largest a position holds: the time code
// reads back as the same position.
struct RateCase {
  const char* name;
  FrameRate rate;
  // Has to be a whole number of frames at the row's rate, or the way back would give a smaller
  // position.
  Position position;
  std::string line;
  friend void PrintTo(const RateCase& row, std::ostream* out) { *out << row.name; }
};

class TimeCodeAtRateTest : public testing::TestWithParam<RateCase> {};

// One row serves both directions, so a mistake shared by the two conversions still shows against
// the fixed text and number.
TEST_P(TimeCodeAtRateTest, GoesBothWays) {
  const RateCase& row = GetParam();
  EXPECT_EQ(row.line, PositionToTimeCode(row.position, row.rate));
  EXPECT_EQ(row.position, TimeCodeToPosition(FieldsOf(row.line), row.rate));
}

// The largest NTSC position is 2145338 * 1001 = 2147483338, as the 309 units left below the limit
// are less than a frame. At 1000 frames a second a frame is 30 units, and its number is padded to
// two digits but may take three, hence 01 next to 999. The row names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Rates, TimeCodeAtRateTest,
    testing::Values(RateCase{"PalFrame", kPalFrameRate, 1200, "00:00:00:01"},
                    RateCase{"PalLargest", kPalFrameRate, 2147482800, "19:53:02:19"},
                    RateCase{"NtscFrame", kNtsc, 1001, "00:00:00:01"},
                    RateCase{"NtscLastFrameOfASecond", kNtsc, 29029, "00:00:00:29"},
                    RateCase{"NtscSecond", kNtsc, 30030, "00:00:01:00"},
                    RateCase{"NtscMinute", kNtsc, 1801800, "00:01:00:00"},
                    RateCase{"NtscHour", kNtsc, 108108000, "01:00:00:00"},
                    RateCase{"NtscLargest", kNtsc, 2147483338, "19:51:51:08"},
                    RateCase{"MillisecondsFrame", kMilliseconds, 30, "00:00:00:01"},
                    RateCase{"MillisecondsLastOfASecond", kMilliseconds, 29970, "00:00:00:999"},
                    RateCase{"MillisecondsLargest", kMilliseconds, 2147483640, "19:53:02:788"}),
    [](const testing::TestParamInfo<RateCase>& row) { return std::string(row.param.name); });

class ReadDvdlabListTest : public testing::TestWithParam<ListCase> {};

// A row gives its name, the text, the expected positions, the expected error and, where it is not
// 25 frames, the rate.
TEST_P(ReadDvdlabListTest, GivesThePositionsUpToTheEndOfTheList) {
  testutil::ExpectListRead(ReadDvdlabList, GetParam());
}

// Two kinds of bad line part ways here. A line with fewer than four fields ends the list quietly
// and keeps the positions before it. A line with four fields that fails to convert, through
// trailing text or overflow, raises an error, and the positions already read are lost with it.
// Byte 26 ends the list too, but the time code before it on the same line still counts.
INSTANTIATE_TEST_SUITE_P(
    Lists, ReadDvdlabListTest,
    testing::Values(
        ListCase{"Empty", "", {}, {}},
        ListCase{
            "CrLfLines", "00:00:00:01\r\n00:00:00:02\r\n00:00:01:00\r\n", {1200, 2400, 30000}, {}},
        ListCase{
            "LfLinesAndALastLineWithoutBreak", "00:00:01:00\n01:00:00:00", {30000, 108000000}, {}},
        ListCase{"FieldsPastTheFourthAndUnusualRanges",
                 "00:00:01:00:99\n00:75:00:30\n",
                 {30000, 135036000},
                 {}},
        ListCase{"HeadingHoldsNoTimeCode", "Chapters\r\n00:00:01:00\r\n", {}, {}},
        ListCase{"EmptyLineEndsTheList", "00:00:01:00\n\n00:00:02:00\n", {30000}, {}},
        ListCase{"ThreeFieldsEndTheList", "00:00:01:00\n00:00:01:\n00:00:02:00\n", {30000}, {}},
        ListCase{
            "Byte26EndsTheList", "00:00:01:00\n00:00:02:00\x1A\n00:00:03:00\n", {30000, 60000}, {}},
        ListCase{"ChapterNameIsAConversionError",
                 "00:00:01:00\n00:00:01:00 Intro\n",
                 {},
                 ConvertError("00 Intro")},
        ListCase{"OverflowEndsTheRun", "19:53:02:19\n19:53:02:20\n", {}, IntOverflow()}),
    ListCaseName);

// Where a line ends and which of its bytes count, seen in the time codes that come out.
INSTANTIATE_TEST_SUITE_P(
    LineRules, ReadDvdlabListTest,
    testing::Values(
        ListCase{"CrLfAloneIsAnEmptyLine", "00:00:01:00\r\n\r\n00:00:02:00\r\n", {30000}, {}},
        ListCase{"LoneCrIsDropped", "00:00:0\r1:00\n00:00:02:00\r", {30000, 60000}, {}},
        ListCase{"SeveralCrBeforeLf", "00:00:01:00\r\r\n00:00:02:00", {30000, 60000}, {}},
        ListCase{"CrAloneBreaksNoLine", "00:00:01:00\r00:00:02:00\r\n", {30000}, {}},
        ListCase{"Byte26EndsTheLineThatHoldsIt",
                 "00:00:01:0\x1A"
                 "5\n",
                 {30000},
                 {}},
        ListCase{"Byte26AtLineStart",
                 "00:00:01:00\n\x1A"
                 "00:00:02:00\n",
                 {30000},
                 {}},
        ListCase{"ByteOrderMarkBelongsToNoLine",
                 "\xEF\xBB\xBF"
                 "00:00:01:00\r\n",
                 {30000},
                 {}},
        ListCase{"ByteOrderMarkLaterIsPartOfItsLine",
                 "00:00:01:00\r\n\xEF\xBB\xBF"
                 "00:00:02:00\r\n",
                 {},
                 ConvertError("\xEF\xBB\xBF"
                              "00")},
        ListCase{"NulIsOrdinary", "00:00:01:00\0\n"s, {}, ConvertError("00\0"s)},
        ListCase{"LongLine", "00:00:01:" + std::string(1 << 20, '0') + "5\n", {36000}, {}}),
    ListCaseName);

// NTSC lists count 30 labels a second, non-drop "HH:MM:SS:FF" or, with ";" before the frames,
// drop-frame; at 25 frames a line with ";" keeps its old meaning.
INSTANTIATE_TEST_SUITE_P(
    Ntsc, ReadDvdlabListTest,
    testing::Values(
        ListCase{"NonDrop",
                 "00:00:00:29\r\n00:00:01:00\r\n01:00:00:00\r\n19:51:51:08\r\n",
                 {29029, 30030, 108108000, 2147483338},
                 {},
                 kNtsc},
        ListCase{"DropFrame",
                 "00:00:01;00\r\n00:01:00;02\r\n01:00:00;00\r\n19:53:02;26\r\n",
                 {30030, 1801800, 107999892, 2147483338},
                 {},
                 kNtsc},
        ListCase{"BothKindsInOneList",
                 "00:10:00:00\n00:10:00;00\n00:10:00;18\n",
                 {18018000, 17999982, 18018000},
                 {},
                 kNtsc},
        ListCase{"DroppedLabelNamesItsLine",
                 "00:00:01;00\r\n00:01:00;00\r\n",
                 {},
                 DroppedLabel("00:01:00;00"),
                 kNtsc},
        ListCase{"DropFrameTrailingBlankIsAConversionError",
                 "00:00:01;00 \n",
                 {},
                 ConvertError("00 "),
                 kNtsc},
        ListCase{"DropFrameTitleIsAConversionError",
                 "00:00:01;00 Intro\n",
                 {},
                 ConvertError("00 Intro"),
                 kNtsc},
        ListCase{
            "DropFramePastTheLastPosition", "19:53:02;26\n19:53:02;27\n", {}, IntOverflow(), kNtsc},
        ListCase{
            "NonDropPastTheLastPosition", "19:51:51:08\n19:51:51:09\n", {}, IntOverflow(), kNtsc},
        ListCase{"OtherSeparatorsEndTheList",
                 "00:00:01;00\n00:00:02.00\n00:00:03;00\n",
                 {30030},
                 {},
                 kNtsc},
        ListCase{
            "ShorterLabelEndsTheList", "00:00:01;00\n00:02;00\n00:00:03;00\n", {30030}, {}, kNtsc},
        ListCase{"SemicolonInAFourFieldLine", "00:00:01;00:00\n", {}, ConvertError("01;00"), kNtsc},
        ListCase{"SemicolonLineEndsTheListAt25Frames",
                 "00:00:01:00\n00:00:01;00\n00:00:02:00\n",
                 {30000},
                 {}},
        ListCase{"DroppedLabelEndsTheListAt25Frames", "00:01:00;00\n", {}, {}},
        ListCase{
            "SemicolonInAFourFieldLineAt25Frames", "00:00:01;00:00\n", {}, ConvertError("01;00")}),
    ListCaseName);

// Where the list ends at a line before lines that are not blank, or before any time code at a
// line that is not blank, it passed that line over: the run says so. A list that ends at its
// end, or before blank lines alone, passed nothing over.
struct EndCase {
  const char* name;
  std::string text;
  // Empty where nothing was passed over. Otherwise it holds the number of the line counted from 1,
  // its text without byte order mark or line break, and a flag that is true in the row where a
  // label with a semicolon stops a list at 25 frames.
  std::optional<ListEndedEarly> end;
  FrameRate rate = kPalFrameRate;
  friend void PrintTo(const EndCase& row, std::ostream* out) { *out << row.name; }
};

class ReadDvdlabListEndTest : public testing::TestWithParam<EndCase> {};

// Looks only at the report of the ending; the positions of such lists are checked in the tables
// above.
TEST_P(ReadDvdlabListEndTest, TellsTheLineThatEndedTheListBeforeMore) {
  const EndCase& row = GetParam();
  const ListRead read = ReadDvdlabList(row.text, row.rate);
  // The reader reports through the wider type PassedOver, so the row's ending is wrapped in it
  // before the comparison. A row without an ending expects no report at all, which makes a
  // needless report fail as well.
  const std::optional<PassedOver> expected =
      row.end ? std::optional<PassedOver>(*row.end) : std::nullopt;
  EXPECT_EQ(expected, read.passedOver);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, ReadDvdlabListEndTest,
    testing::Values(
        EndCase{"WholeList", "00:00:01:00\r\n00:00:02:00\r\n", {}}, EndCase{"Empty", "", {}},
        EndCase{"BlankLinesAlone", "\r\n \t\r\n\r\n", {}},
        EndCase{"BlankLinesAfterTheList", "00:00:01:00\r\n\r\n  \r\n", {}},
        EndCase{"HeadingAlone", "Chapters\r\n", ListEndedEarly{1, "Chapters", false}},
        EndCase{"HeadingBeforeTheList",
                "\xEF\xBB\xBF"
                "Kapitel\r\n00:00:01:00\r\n",
                ListEndedEarly{1, "Kapitel", false}},
        EndCase{"BlankFirstLine", "\r\n00:00:01:00\r\n", ListEndedEarly{1, "", false}},
        EndCase{"TypoInTheMiddle", "00:00:01:00\r\n00:00:02:00\r\n00:00:03\r\n00:00:04:00\r\n",
                ListEndedEarly{3, "00:00:03", false}},
        EndCase{"DropFrameLabelsAt25Frames", "00:00:01;00\r\n00:01:00;02\r\n",
                ListEndedEarly{1, "00:00:01;00", true}},
        EndCase{"OtherSeparatorAtNtsc", "00:00:01;00\n00:00:02.00\n00:00:03;00\n",
                ListEndedEarly{2, "00:00:02.00", false}, kNtsc},
        // The described rule: a last line that is no time code ends the list as its end does.
        EndCase{"LastLineAfterTimeCodes", "00:00:01:00\r\n00:00:02\r\n", {}},
        // Byte 26 ends the list: what stands after it does not follow the list's last line.
        EndCase{"LinesAfterByte26", "00:00:01:00\r\nEnd\x1A\r\n00:00:05:00\r\n", {}},
        EndCase{"HeadingBeforeByte26", "Chapters\x1A", ListEndedEarly{1, "Chapters", false}}),
    [](const testing::TestParamInfo<EndCase>& row) { return std::string(row.param.name); });

// The list is the view it is given, not the text around it: a last line cut off there ends
// where the view does.
TEST(ReadDvdlabListViewTest, ReadsNoByteBeyondTheList) {
  // The first line takes 13 bytes with its break, so 23 bytes leave 00:00:02:1 of the second. That
  // is frame 1, or 2 * 30000 + 1200 = 61200; a reader that ran past the view would see frame 15
  // and give 78000.
  const std::string_view bytes = "00:00:01:00\r\n00:00:02:15\r\n";
  EXPECT_EQ((std::vector<Position>{30000, 61200}),
            StartsRead(ReadDvdlabList, bytes.substr(0, 23), kPalFrameRate));
}

TEST(WriteDvdlabListTest, WritesATimeCodeAndCrLfForEachPosition) {
  EXPECT_EQ("", Written(WriteDvdlabList, {}, {}));
  // The writer does not refuse a negative position: -1200 comes out as 00:00:00:-01, a line the
  // reader would reject. 1199 is one unit short of a frame and is cut to zero.
  const std::vector<Position> positions = {0, 1199, 30000, -1200, 2147483647};
  EXPECT_EQ("00:00:00:00\r\n00:00:00:00\r\n00:00:01:00\r\n00:00:00:-01\r\n19:53:02:19\r\n",
            Written(WriteDvdlabList, positions, {}));
  // At the NTSC rate 29029 is 29 * 1001, the last frame of the first second.
  EXPECT_EQ("00:00:00:00\r\n00:00:00:01\r\n00:00:00:29\r\n",
            Written(WriteDvdlabList, std::vector<Position>{0, 1001, 29029},
                    {.rate = kNtsc, .duration = std::nullopt}));
}

// A list written at a rate reads back at that rate as the positions of its whole frames.
TEST(DvdlabListRoundTripTest, WrittenListReadsBack) {
  // The rates have 1200, 1001 and 30 units a frame, so a conversion with a fixed frame length
  // would fail for at least two of them.
  for (const FrameRate rate : {kPalFrameRate, kNtsc, kMilliseconds}) {
    const Position frame = UnitsPerFrame(rate);
    const Position second = frame * rate.framesPerSecond;
    // Dividing first and multiplying afterwards cuts the limit to whole frames and cannot
    // overflow. The results are 2147482800, 2147483338 and 2147483640.
    const Position largest = 2147483647 / frame * frame;
    // The extra units test the cut to whole frames: 7 is less than the shortest frame of 30, and
    // second - 1 lies inside the last frame of the second. largest + 1 still fits, because at
    // least 7 units remain below the limit at these rates.
    const std::vector<Position> positions = {
        0, frame, second - 1, second, 3600 * second + 7, largest, largest + 1};
    // Matches the positions above one by one, each cut down to the start of its frame. At 25
    // frames, second - 1 = 29999 becomes 28800.
    const std::vector<Position> wholeFrames = {
        0, frame, second - frame, second, 3600 * second, largest, largest};
    // Writing and reading must use the same rate, since the list itself does not state one. The
    // message adds the units a frame to show which pass of the loop failed.
    EXPECT_EQ(wholeFrames, StartsRead(ReadDvdlabList,
                                      Written(WriteDvdlabList, positions,
                                              {.rate = rate, .duration = std::nullopt}),
                                      rate))
        << UnitsPerFrame(rate) << " units a frame";
  }
}

}  // namespace
}  // namespace chapmark::formats
