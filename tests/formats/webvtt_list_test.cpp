/*
 * Checks how chapter starts become WebVTT cues and how cues become starts again, in positions of
 * 30000 units a second, 30 a millisecond. The writer ends a cue where the next one starts, or at
 * the film's length for the last, and refuses a cue whose two times round to the same millisecond.
 * The reader returns only starts, yet it also judges the ends. Tables of cases drive both
 * directly, round trips then join them, and the last tests go through the format registered as
 * "webvtt", which also refuses repeated or negative starts.
 */
#include "formats/webvtt_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/chapter_formats.h"
#include "support/caught_error.h"
#include "support/chapter_positions.h"

namespace chapmark::formats {
namespace {

using testutil::StartsRead;
using testutil::Written;

using std::string_literals::operator""s;
using testutil::BadListLine;
using testutil::ErrorRaisedBy;
using testutil::IntOverflow;
using testutil::RaisedError;

// The error of the writer for chapter `number`, which would be empty in whole milliseconds.
RaisedError EmptyCue(int number) {
  // Chapters are counted from one here, like the titles, while the vectors of positions count from
  // zero.
  return RaisedError{ErrorKind::EConvertError,
                     "Kapitel " + std::to_string(number) +
                         " endet auf ganze Millisekunden gerundet nicht nach seinem Anfang; das "
                         "Kapitelformat webvtt kennt keine leeren Kapitel"};
}

// The duration gives the last cue its end. The rate stays at 25 fps even for NTSC positions,
// because the expected times follow from the positions alone.
testutil::Timing Lasting(Position duration) {
  return {.rate = kPalFrameRate, .duration = duration};
}

// A raw chapter title and the cue text it must become.
struct TitleCase {
  std::string title;
  std::string text;
};

class WebvttTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(WebvttTitleTest, IsOneLineOfTextWithoutMarkup) {
  EXPECT_EQ(GetParam().text, WebvttTitle(GetParam().title));
}

// Each line break character turns into one blank, so CR LF leaves two and nothing is merged. An
// ampersand is escaped even where it already begins an entity, so &amp; becomes &amp;amp; and
// still shows as typed. Escaping the > also breaks up an arrow, which the reader would otherwise
// take for a timing line. The split literal keeps the e from being read as part of the hex escape
// before it.
INSTANTIATE_TEST_SUITE_P(
    Titles, WebvttTitleTest,
    testing::Values(TitleCase{"Chapter 01", "Chapter 01"}, TitleCase{"", ""},
                    TitleCase{"Q&A <1> = #2; done", "Q&amp;A &lt;1&gt; = #2; done"},
                    TitleCase{"A --> B", "A --&gt; B"}, TitleCase{"&amp;", "&amp;amp;"},
                    TitleCase{"<b>fett</b>", "&lt;b&gt;fett&lt;/b&gt;"},
                    TitleCase{"Zwei\r\nZeilen\nund\rmehr", "Zwei  Zeilen und mehr"},
                    TitleCase{"\n\n", "  "}, TitleCase{"Tab\tbleibt", "Tab\tbleibt"},
                    TitleCase{"Gr\xC3\xB6\xC3\x9F"
                              "e & \xE2\x80\x94 \xF0\x9F\x8E\xAC",
                              "Gr\xC3\xB6\xC3\x9F"
                              "e &amp; \xE2\x80\x94 \xF0\x9F\x8E\xAC"}));

TEST(WriteWebvttListTest, WritesACueForEachChapterEndingWhereTheNextStarts) {
  // The film's 3600000 units are 120 seconds, which gives the last cue its end at 00:02:00.000.
  EXPECT_EQ(
      "WEBVTT\n"
      "\n00:00:00.000 --> 00:00:10.000\nChapter 01\n"
      "\n00:00:10.000 --> 00:00:40.000\nChapter 02\n"
      "\n00:00:40.000 --> 00:02:00.000\nChapter 03\n",
      Written(WriteWebvttList, std::vector<Position>{0, 300000, 1200000}, Lasting(3600000)));
  // Without chapters the header line stands alone, with no empty line after it.
  EXPECT_EQ("WEBVTT\n", Written(WriteWebvttList, {}, Lasting(30000)));
}

// In units, 1001 / 30 is 33.37 and gives 33 ms, while 2002 / 30 is 66.73 and gives 67. An end and
// the next start round the same position, so neighbouring cues meet without a gap.
TEST(WriteWebvttListTest, RoundsToTheNearestMillisecondHalfUp) {
  // NTSC frames, 33.37 ms each, then the last millisecond a position holds.
  EXPECT_EQ(
      "WEBVTT\n"
      "\n00:00:00.033 --> 00:00:00.067\nChapter 01\n"
      "\n00:00:00.067 --> 00:00:01.001\nChapter 02\n",
      Written(WriteWebvttList, std::vector<Position>{1001, 2002}, Lasting(30030)));
  // 2147483616 / 30 is 71582787.2, so the start is .787, and the film's end rounds to .788. Adding
  // 15 to 2147483647 leaves the 32-bit range, so rounding that way needs a wider type.
  EXPECT_EQ("WEBVTT\n\n19:53:02.787 --> 19:53:02.788\nChapter 01\n",
            Written(WriteWebvttList, std::vector<Position>{2147483616}, Lasting(2147483647)));
  // 14 units are less than half a millisecond, 15 are half of one.
  EXPECT_EQ("WEBVTT\n\n00:00:00.000 --> 00:00:00.001\nChapter 01\n",
            Written(WriteWebvttList, std::vector<Position>{14}, Lasting(15)));
}

// Chapters last 1200 units, 40 ms each, so chapter 100 starts at 99 * 40 = 3960 ms.
TEST(WriteWebvttListTest, NumbersTheTitlesFromOneWithThreeDigitsFromAHundred) {
  std::vector<Position> positions;
  positions.reserve(101);
  for (Position frame = 0; frame < 101; ++frame) {
    positions.push_back(frame * 1200);
  }
  const std::string text = Written(WriteWebvttList, positions, Lasting(101 * 1200));
  // The search text begins with a line break, so the match has to start at the beginning of a
  // line.
  EXPECT_NE(std::string::npos,
            text.find("\n00:00:00.000 --> 00:00:00.040\nChapter 01\n\n00:00:00.040 --> "));
  EXPECT_NE(std::string::npos, text.find("\n00:00:03.960 --> 00:00:04.000\nChapter 100\n"
                                         "\n00:00:04.000 --> 00:00:04.040\nChapter 101\n"));
}

// The chapter is the number the error must name. PrintTo makes gtest show the row's name instead
// of its bytes.
struct EmptyCueCase {
  const char* name;
  std::vector<Position> positions;
  std::optional<Position> duration;
  int chapter;
  friend void PrintTo(const EmptyCueCase& row, std::ostream* out) { *out << row.name; }
};

class WriteWebvttEmptyCueTest : public testing::TestWithParam<EmptyCueCase> {};

TEST_P(WriteWebvttEmptyCueTest, IsRefusedNamingTheChapter) {
  const EmptyCueCase& row = GetParam();
  // Calls the writer itself, not the registered format, because this check is the writer's own.
  EXPECT_EQ(EmptyCue(row.chapter), ErrorRaisedBy([&row] {
              Written(WriteWebvttList, row.positions,
                      {.rate = kPalFrameRate, .duration = row.duration});
            }));
}

// Starts can differ and still share a millisecond: 30 and 44 units both round to 1 ms, so chapter
// 2 of {0, 30, 44} is empty. The film's end is rounded like a start, so a film of 44 units after a
// start at 30 fails too. Without a film length the last chapter has no end and gets the same
// error.
INSTANTIATE_TEST_SUITE_P(
    StartsLessThanAMillisecondApart, WriteWebvttEmptyCueTest,
    testing::Values(EmptyCueCase{"NextStartOneUnitLater", {0, 1}, 30, 1},
                    EmptyCueCase{"SameMillisecondRoundedUp", {0, 30, 44}, 90, 2},
                    EmptyCueCase{"FilmEndsInTheLastStartsMillisecond", {0, 30}, 44, 2},
                    EmptyCueCase{"NoFilmLength", {0}, std::nullopt, 1}),
    [](const testing::TestParamInfo<EmptyCueCase>& row) { return std::string(row.param.name); });

// A row expects either starts or an error; an error row leaves the positions empty.
struct ReadCase {
  const char* name;
  std::string text;
  std::vector<Position> positions;
  std::optional<RaisedError> error;
  friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }
};

class ReadWebvttListTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadWebvttListTest, GivesTheStartsOfTheCues) {
  const ReadCase& row = GetParam();
  std::vector<Position> positions;
  // The assignment happens only if the reader returns, so after an error the vector is still empty
  // and a fault row also proves that no partial list came out.
  EXPECT_EQ(row.error, ErrorRaisedBy([&row, &positions] {
              positions = StartsRead(ReadWebvttList, row.text, kPalFrameRate);
            }));
  EXPECT_EQ(row.positions, positions);
}

// Shared by both tables below. gtest builds test names from it, so names must be unique within a
// table and hold only letters, digits and underscores.
std::string ReadCaseName(const testing::TestParamInfo<ReadCase>& row) {
  return row.param.name;
}

// A cue from 1 s to 2 s, the block of a line that follows it.
const std::string kCue = "00:00:01.000 --> 00:00:02.000\nTitle\n";

// The error of the first line, `line`, that is not the header.
RaisedError NoHeader(const std::string& line) {
  // The number is fixed because only the first line may hold the header; an empty line before it
  // is already a fault.
  return BadListLine(1, line, "WEBVTT");
}

// The error of the line numbered `number`, `line`, where a cue or its timing line belongs.
RaisedError BadCueLine(std::size_t number, const std::string& line) {
  return BadListLine(number, line, "00:00:00.000 --> 00:00:10.000");
}

// A line with an arrow starts a cue wherever it stands: right after the header, after a title
// without an empty line between, or as the second line of a NOTE block. A single line before the
// timing line is the cue's name, and settings after the end are ignored. Times convert at 30 units
// a millisecond, so 00:10.500 is 10500 * 30 = 315000. Equal starts are accepted here, as nested
// chapters need them, although the registered format refuses to write them.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadWebvttListTest,
    testing::Values(
        ReadCase{"SignatureAlone", "WEBVTT", {}, {}},
        ReadCase{"SignatureWithText", "WEBVTT - Kapitel\n\n" + kCue, {30000}, {}},
        ReadCase{"SignatureWithTab", "WEBVTT\tx\n\n" + kCue, {30000}, {}},
        ReadCase{"HeaderLines", "WEBVTT\nKind: chapters\nLanguage: de\n\n" + kCue, {30000}, {}},
        ReadCase{"HeaderRunsIntoACue", "WEBVTT\n" + kCue, {30000}, {}},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBFWEBVTT\n\n" + kCue, {30000}, {}},
        ReadCase{"CrLfLines",
                 "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nA\r\n\r\n"
                 "00:00:02.000 --> 00:00:03.000\r\nB\r\n",
                 {30000, 60000},
                 {}},
        ReadCase{"CrLines",
                 "WEBVTT\r\r00:00:01.000 --> 00:00:02.000\rA\r\r00:00:02.000 --> "
                 "00:00:03.000\rB",
                 {30000, 60000},
                 {}},
        ReadCase{"ManyEmptyLines", "WEBVTT\n\n\n\n" + kCue + "\n\n\n", {30000}, {}},
        ReadCase{"MinutesWithoutHours", "WEBVTT\n\n00:10.500 --> 01:00.000\n", {315000}, {}},
        ReadCase{"OneDigitHours", "WEBVTT\n\n1:00:00.000 --> 1:00:00.001\n", {108000000}, {}},
        ReadCase{"LongHours", "WEBVTT\n\n0019:53:02.787 --> 19:53:02.788\n", {2147483610}, {}},
        ReadCase{"CueName", "WEBVTT\n\nintro\n" + kCue, {30000}, {}},
        ReadCase{"SettingsAfterTheEnd",
                 "WEBVTT\n\n00:00:01.000 --> 00:00:02.000 align:start line:0%\nA\n",
                 {30000},
                 {}},
        ReadCase{"BlanksAroundTheArrow",
                 "WEBVTT\n\n \t00:00:01.000\t-->  \f00:00:02.000\t\n",
                 {30000},
                 {}},
        ReadCase{"ArrowWithoutBlanks", "WEBVTT\n\n00:00:01.000-->00:00:02.000\n", {30000}, {}},
        ReadCase{"TitleOfSeveralLinesOrNone",
                 "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\nB &amp; C\n\n"
                 "00:00:02.000 --> 00:00:03.000\n",
                 {30000, 60000},
                 {}},
        ReadCase{"CueWithoutEmptyLineBefore",
                 "WEBVTT\n\n" + kCue + "00:00:02.000 --> 00:00:03.000\nB\n",
                 {30000, 60000},
                 {}},
        ReadCase{"CommentsStylesAndRegions",
                 "WEBVTT\n\nNOTE\nfrom a tool\n\nSTYLE\n::cue { color: red }\n\n"
                 "REGION\nid:r width:40%\n\nNOTE\tx\n\n" +
                     kCue + "\nNOTE one line\n",
                 {30000},
                 {}},
        ReadCase{"ArrowInTheSecondLineOfACommentMakesACue", "WEBVTT\n\nNOTE\n" + kCue, {30000}, {}},
        // Chapters within chapters: a part starts where its first chapter does.
        ReadCase{"NestedChapters",
                 "WEBVTT\n\n00:00.000 --> 01:24.000\nIntro\n\n00:00.000 --> 00:44.000\nTopics\n\n"
                 "00:44.000 --> 01:19.000\nPresenters\n",
                 {0, 0, 1320000},
                 {}}),
    ReadCaseName);

// Starts must fit a position: 19:53:02.789 is 71582789 * 30 = 2147483670, past 2147483647, while
// .788 gives 2147483640 and fits. An end may lie past the last position, as it is not returned,
// but it must come after its start and still fit in ticks. A start may equal the one before it but
// not precede it. An arrow in a title makes that line a timing line, which then fails. The s
// suffix keeps the text after the NUL, where a plain literal would be cut.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReadWebvttListTest,
    testing::Values(
        ReadCase{"Empty",
                 "",
                 {},
                 RaisedError{ErrorKind::EConvertError,
                             "Die Kapitelliste ist leer; eine WebVTT-Datei beginnt mit der Zeile "
                             "WEBVTT"}},
        ReadCase{"ByteOrderMarkAlone",
                 "\xEF\xBB\xBF",
                 {},
                 RaisedError{ErrorKind::EConvertError,
                             "Die Kapitelliste ist leer; eine WebVTT-Datei beginnt mit der Zeile "
                             "WEBVTT"}},
        ReadCase{"NoSignature", kCue, {}, NoHeader("00:00:01.000 --> 00:00:02.000")},
        ReadCase{"SignatureRunsOn", "WEBVTTX\n\n" + kCue, {}, NoHeader("WEBVTTX")},
        ReadCase{"SignatureInLowerCase", "webvtt\n", {}, NoHeader("webvtt")},
        ReadCase{"BlankBeforeSignature", " WEBVTT\n", {}, NoHeader(" WEBVTT")},
        ReadCase{"EmptyFirstLine", "\nWEBVTT\n", {}, NoHeader("")},
        ReadCase{"SecondByteOrderMark",
                 "\xEF\xBB\xBF\xEF\xBB\xBFWEBVTT\n",
                 {},
                 NoHeader("\xEF\xBB\xBFWEBVTT")},
        ReadCase{"CommaForThePoint",
                 "WEBVTT\n\n00:00:10,000 --> 00:00:20,000\n",
                 {},
                 BadCueLine(3, "00:00:10,000 --> 00:00:20,000")},
        ReadCase{"TwoDigitMilliseconds",
                 "WEBVTT\n\n00:10.50 --> 00:20.000\n",
                 {},
                 BadCueLine(3, "00:10.50 --> 00:20.000")},
        ReadCase{"FourDigitMilliseconds",
                 "WEBVTT\n\n00:10.000 --> 00:20.0000\n",
                 {},
                 BadCueLine(3, "00:10.000 --> 00:20.0000")},
        ReadCase{"OneDigitSeconds",
                 "WEBVTT\n\n00:00:1.000 --> 00:00:02.000\n",
                 {},
                 BadCueLine(3, "00:00:1.000 --> 00:00:02.000")},
        ReadCase{"MinutesWithoutHoursPast59",
                 "WEBVTT\n\n75:00.000 --> 76:00.000\n",
                 {},
                 BadCueLine(3, "75:00.000 --> 76:00.000")},
        ReadCase{"SixtySeconds",
                 "WEBVTT\n\n00:00:60.000 --> 00:01:01.000\n",
                 {},
                 BadCueLine(3, "00:00:60.000 --> 00:01:01.000")},
        ReadCase{"SixtyMinutes",
                 "WEBVTT\n\n00:60:00.000 --> 01:01:00.000\n",
                 {},
                 BadCueLine(3, "00:60:00.000 --> 01:01:00.000")},
        ReadCase{"NoEnd", "WEBVTT\n\n00:00:01.000 -->\n", {}, BadCueLine(3, "00:00:01.000 -->")},
        ReadCase{"TextBeforeTheStart",
                 "WEBVTT\n\nab 00:00:01.000 --> 00:00:02.000\n",
                 {},
                 BadCueLine(3, "ab 00:00:01.000 --> 00:00:02.000")},
        ReadCase{"ShortArrowIsNoTimingLine",
                 "WEBVTT\n\n00:00:01.000 -> 00:00:02.000\nTitle\n",
                 {},
                 BadCueLine(3, "00:00:01.000 -> 00:00:02.000")},
        ReadCase{"NameWithoutTimingLine", "WEBVTT\n\nintro\n\n" + kCue, {}, BadCueLine(3, "intro")},
        ReadCase{"TextBlockAfterACue",
                 "WEBVTT\n\n" + kCue + "\nKapitel 2\n00:00:03.000\n",
                 {},
                 BadCueLine(6, "Kapitel 2")},
        ReadCase{"ArrowInATitleStartsACue",
                 "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA --> B\n",
                 {},
                 BadCueLine(4, "A --> B")},
        ReadCase{"EndAtTheStart",
                 "WEBVTT\n\n00:00:01.000 --> 00:00:01.000\n",
                 {},
                 BadCueLine(3, "00:00:01.000 --> 00:00:01.000")},
        ReadCase{"EndBeforeTheStart",
                 "WEBVTT\n\n00:00:02.000 --> 00:00:01.000\n",
                 {},
                 BadCueLine(3, "00:00:02.000 --> 00:00:01.000")},
        ReadCase{"StartBeforeThePreviousStart",
                 "WEBVTT\n\n00:00:02.000 --> 00:00:03.000\n\n00:00:01.999 --> 00:00:03.000\n",
                 {},
                 BadCueLine(5, "00:00:01.999 --> 00:00:03.000")},
        ReadCase{"StartPastTheLastPosition",
                 "WEBVTT\n\n19:53:02.789 --> 19:53:03.000\n",
                 {},
                 IntOverflow()},
        ReadCase{"EndPastTheLastPosition",
                 "WEBVTT\n\n19:53:02.788 --> 19:53:02.789\n",
                 {2147483640},
                 {}},
        ReadCase{"EndPastTheTicks", "WEBVTT\n\n00:00.000 --> 5810:00:00.000\n", {}, IntOverflow()},
        ReadCase{"HoursOfManyDigits",
                 "WEBVTT\n\n" + std::string(1000, '9') + ":00:00.000 --> 00:00:01.000\n",
                 {},
                 IntOverflow()},
        ReadCase{"NulInATimingLine",
                 "WEBVTT\n\n00:00:01.000 --> 00:00\0:02.000\n"s,
                 {},
                 BadCueLine(3, "00:00:01.000 --> 00:00\0:02.000"s)}),
    ReadCaseName);

// A list read back gives its start at its millisecond: exactly a position that is a whole
// millisecond, as every 25 fps frame is, any other within half a millisecond, 15 units.
TEST(WebvttListRoundTripTest, GivesTheStartBackWithinHalfAMillisecond) {
  // The fixed film length ends at .788 of its second, a millisecond after the latest start at
  // .787, so no row here makes an empty cue.
  for (const Position start : {0, 1, 7, 15, 29, 31, 1001, 1200, 2002, 30000, 1201200, 108108000,
                               1234567890, 2147482800, 2147483610, 2147483616}) {
    const std::vector<Position> back = StartsRead(
        ReadWebvttList, Written(WriteWebvttList, std::vector{start}, Lasting(2147483647)),
        kPalFrameRate);
    // Must stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_EQ(1u, back.size());
    EXPECT_LE(std::abs(back.front() - start), 15) << start;
    // 1200 units are exactly 40 ms and return unchanged, while 1001 is written as 33 ms and
    // returns as 990.
    if (start % 30 == 0) {
      EXPECT_EQ(start, back.front());
    }
  }
}

TEST(WebvttListRoundTripTest, FramesOfBothRatesComeBackOnTheirGrid) {
  for (const FrameRate rate : {kPalFrameRate, kNtscFrameRate}) {
    std::vector<Position> starts;
    // The last start is frame 1995, so a film of 2000 frames leaves the last cue a length.
    for (Position frame = 0; frame < 2000; frame += 7) {
      starts.push_back(frame * UnitsPerFrame(rate));
    }
    const std::vector<Position> back =
        StartsRead(ReadWebvttList,
                   Written(WriteWebvttList, starts, Lasting(2000 * UnitsPerFrame(rate))), rate);
    ASSERT_EQ(starts.size(), back.size());
    for (std::size_t index = 0; index < starts.size(); ++index) {
      // Rounds to the nearest frame in integers by adding half a frame before dividing. NTSC frame
      // 7 is at 7007, is written as 234 ms and returns as 7020; (7020 + 500) / 1001 is 7, which
      // gives 7007 again. An error of at most 15 units is far below half a frame, so no start can
      // move to a neighbour.
      const Position nearestFrame =
          (back[index] + UnitsPerFrame(rate) / 2) / UnitsPerFrame(rate) * UnitsPerFrame(rate);
      EXPECT_EQ(starts[index], nearestFrame) << UnitsPerFrame(rate) << " units a frame";
    }
  }
}

// The row holds what the writer does not check again: ascending starts, none negative, the
// film's length after the last.
struct RowCase {
  const char* name;
  std::vector<Position> positions;
  std::optional<Position> duration;
  friend void PrintTo(const RowCase& row, std::ostream* out) { *out << row.name; }
};

// The plain test below can share this name, as gtest puts the prefix Rules/ before the suite of
// the parameterized ones.
class WebvttRowTest : public testing::TestWithParam<RowCase> {};

TEST(WebvttRowTest, ReadsAndWritesTheList) {
  const ChapterFormat& format = FindChapterFormat("webvtt");
  EXPECT_EQ(".vtt", format.extension);
  // 30000 units is no multiple of the 1001 in an NTSC frame, so this also shows that reading does
  // not move a start onto the frame grid.
  EXPECT_EQ(std::vector<Position>{30000},
            StartsRead(format.reader, "WEBVTT\n\n" + kCue, kNtscFrameRate));
  const std::vector<Position> ascending = {0, 30000};
  // Both paths must give the same text, which ties the registered writer to the function tested
  // above.
  EXPECT_EQ(
      Written(WriteWebvttList, ascending, Lasting(60000)),
      WriteChapterList(format, testutil::ChaptersAt(ascending, Lasting(60000)), kPalFrameRate));
}

TEST_P(WebvttRowTest, RefusesWhatNoCueCanHold) {
  const RowCase& row = GetParam();
  const auto error = ErrorRaisedBy([&row] {
    WriteChapterList(FindChapterFormat("webvtt"),
                     testutil::ChaptersAt(row.positions, {.duration = row.duration}),
                     kPalFrameRate);
  });
  // An assertion, not an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(error);
  EXPECT_EQ(ErrorKind::EConvertError, error->kind);
}

// Starts must strictly ascend from zero or later, and the film must end after the last one: 30000
// against a start at 30000 is refused. The length is required even for a list without chapters.
INSTANTIATE_TEST_SUITE_P(Rules, WebvttRowTest,
                         testing::Values(RowCase{"NoFilmLength", {0, 30000}, std::nullopt},
                                         RowCase{"NoFilmLengthNorChapter", {}, std::nullopt},
                                         RowCase{"RepeatedStart", {0, 0}, 60000},
                                         RowCase{"NegativeStart", {-1200, 0}, 60000},
                                         RowCase{"FilmEndsAtTheLastStart", {0, 30000}, 30000}),
                         [](const testing::TestParamInfo<RowCase>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace chapmark::formats
