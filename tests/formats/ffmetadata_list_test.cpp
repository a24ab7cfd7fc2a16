/*
 * Exercises both directions of ffmpeg's metadata text format: chapter lists written as text, and
 * text parsed back into chapters or refused with an exact error. Small builders put together the
 * texts and the expected errors, and tables of cases feed them to the reader, so a new input
 * usually needs just one more row. The first part counts in positions of 1/30000 second; the later
 * part builds lists in ticks, which are finer, to check how the writer picks its time base. The
 * tests share constants and builders but no changing state, so they can run in any order.
 */
#include "formats/ffmetadata_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/caught_error.h"
#include "support/chapter_list_case.h"
#include "support/chapter_positions.h"

namespace chapmark::formats {
namespace {

using testutil::StartsRead;
using testutil::Written;

using std::string_literals::operator""s;
using testutil::BadListLine;
using testutil::ErrorRaisedBy;
using testutil::ExpectListRead;
using testutil::IntOverflow;
using testutil::InvalidInput;
using testutil::ListCaseName;
using testutil::RaisedError;
using ListCase = testutil::ListCase;

// The version digit and the line end belong to what the writer puts out. The reader asks for less:
// a header ending in 2 and without a line end is accepted too.
constexpr std::string_view kHeader = ";FFMETADATA1\n";

// A file of one chapter with the timing lines `timing` (each ended by its line end), then a
// title.
// The error of the timing line numbered `number`, `line`.
testutil::RaisedError TimingLine(std::size_t number, const std::string& line) {
  return BadListLine(number, line, "TIMEBASE=1/1000, START=0, END=60000");
}

// The title comes right after the timing, so when a case leaves out START or END, "title=t" is the
// line found in its place and quoted in the error. The closing line end lets a case append a
// further tag or section directly.
std::string OneChapter(std::string_view timing) {
  return std::string(kHeader) + "[CHAPTER]\n" + std::string(timing) + "title=t\n";
}

// One raw title and the exact bytes expected for it. Both are std::string because one row holds a
// NUL byte, at which a plain C string would stop.
struct EscapeCase {
  std::string value;
  std::string escaped;
};

class EscapeMetadataValueTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeMetadataValueTest, PutsABackslashBeforeWhatFfmpegReadsAsSyntax) {
  EXPECT_EQ(GetParam().escaped, EscapeMetadataValue(GetParam().value));
}

// Escaped are "=", ";", "#", the backslash, LF, CR and NUL; UTF-8 sequences pass unchanged. A
// title ending in a backslash also gets a space after the doubled one, because the reader takes
// any backslash right before LF as a continuation, even an escaped one, and would swallow the next
// line. The "s" suffix keeps the bytes after NUL in the literal. The literal is split before "e"
// because a hex escape takes in each hex digit that follows, so "\x9F" and "e" would merge.
INSTANTIATE_TEST_SUITE_P(
    Values, EscapeMetadataValueTest,
    testing::Values(EscapeCase{"Chapter 01", "Chapter 01"}, EscapeCase{"", ""},
                    EscapeCase{"Q&A = #2; done", "Q&A \\= \\#2\\; done"},
                    EscapeCase{";#=", "\\;\\#\\="}, EscapeCase{"C:\\Film\\x", "C:\\\\Film\\\\x"},
                    EscapeCase{"two\nlines", "two\\\nlines"}, EscapeCase{"cr\rlf", "cr\\\rlf"},
                    EscapeCase{"ends in a line break\n", "ends in a line break\\\n"},
                    EscapeCase{"ends in \\", "ends in \\\\ "},
                    EscapeCase{"nul\0byte"s, "nul\\\0byte"s},
                    EscapeCase{"Gr\xC3\xB6\xC3\x9F"
                               "e \xE2\x80\x93 \xF0\x9F\x8E\xAC",
                               "Gr\xC3\xB6\xC3\x9F"
                               "e \xE2\x80\x93 \xF0\x9F\x8E\xAC"}));

// ffmpeg keeps a value as a C string, which a NUL byte ends; escaped, the byte hides no line.
TEST(ReadFfmetadataListTest, ATitleEndsAtAnEscapedNulByte) {
  // The "s" suffix is needed here: without it the text would stop at the NUL byte and the second
  // chapter would never reach the reader.
  const ChapterList list = ReadFfmetadataList(
      std::string(kHeader) +
          "[CHAPTER]\nSTART=0\nEND=0\ntitle=a\\\0b\n[CHAPTER]\nSTART=1\nEND=1\n"s,
      kPalFrameRate);
  // An assertion that stops the test, since the next line indexes the list. The count of two also
  // shows that the rest of the title's line was dropped without taking the following section
  // along.
  ASSERT_EQ(2u, list.chapters.size());
  EXPECT_EQ("a", list.chapters[0].title);
}

// A title that ends in a backslash keeps the next line a line of its own, and no escaped title
// makes a line of its own that could be read as a section.
TEST(EscapeMetadataValueTest, NoTitleHidesTheNextChapter) {
  // Each title attacks the line structure in its own way: a final backslash, an escaped LF or a CR
  // in front of a section name, and backslashes in pairs or after another escaped character.
  for (const char* title : {"ends in \\", "a\\\n[CHAPTER]", "\\\\", "\r[CHAPTER]", "=\\"}) {
    const std::string text = std::string(kHeader) +
                             "[CHAPTER]\nSTART=1\nEND=2\ntitle=" + EscapeMetadataValue(title) +
                             "\n[CHAPTER]\nSTART=3\nEND=4\n";
    // Without a TIMEBASE the counts are nanoseconds, so starts 1 and 3 both round to position 0.
    // What matters is the number of entries: a swallowed section would leave one, and a section
    // made by the title would upset the list.
    EXPECT_EQ((std::vector<Position>{0, 0}), StartsRead(ReadFfmetadataList, text, kPalFrameRate))
        << title;
  }
}

TEST(WriteFfmetadataListTest, WritesEachChapterInUnitsEndingAtTheNext) {
  // An empty list is still a valid file: the header alone, with no section.
  EXPECT_EQ(kHeader, Written(WriteFfmetadataList, {}, {}));
  const std::vector<Position> positions = {0, 300000, 1200000};
  // The text stops right after the last "END=", so that the two expectations below differ only in
  // the end of the last chapter. The ends before it are the starts of the following chapters,
  // 300000 and 1200000.
  const std::string chapters =
      ";FFMETADATA1\n"
      "[CHAPTER]\nTIMEBASE=1/30000\nSTART=0\nEND=300000\ntitle=Chapter 01\n"
      "[CHAPTER]\nTIMEBASE=1/30000\nSTART=300000\nEND=1200000\ntitle=Chapter 02\n"
      "[CHAPTER]\nTIMEBASE=1/30000\nSTART=1200000\nEND=";
  // With a duration the last chapter runs to the end of the film: 3600000 units of 1/30000 second,
  // or 120 seconds.
  EXPECT_EQ(chapters + "3600000\ntitle=Chapter 03\n",
            Written(WriteFfmetadataList, positions, {.rate = kPalFrameRate, .duration = 3600000}));
  // Without the film's end the last chapter ends where it starts, never without END.
  EXPECT_EQ(chapters + "1200000\ntitle=Chapter 03\n", Written(WriteFfmetadataList, positions, {}));
}

TEST(WriteFfmetadataListTest, NumbersTitlesWithTwoDigitsAndMore) {
  // A hundred equal positions reach the first number of three digits and also show that duplicates
  // are kept, each chapter ending where it starts.
  const std::vector<Position> positions(100, 7);
  const std::string text = Written(WriteFfmetadataList, positions, {});
  // Number 9 is padded to "09", while 100 below is written in full and not cut to two digits.
  EXPECT_NE(std::string::npos, text.find("END=7\ntitle=Chapter 09\n[CHAPTER]\n"));
  EXPECT_TRUE(text.ends_with("START=7\nEND=7\ntitle=Chapter 100\n"));
}

// Each case gives a name, a text, the starts expected from it and, where reading must fail, the
// error instead. Empty starts with no error mean a readable list without chapters, as for a header
// alone.
class ReadFfmetadataListTest : public testing::TestWithParam<ListCase> {};

// Starts are rounded half up to 1/30000 second: 16666 ns is 0.49998 units and gives 0, 16667 ns is
// 0.50001 and gives 1. The largest position is 2147483647, and the limit applies after rounding:
// at 1/60000, 4294967294 gives exactly that, while 4294967295 gives half a unit more, rounds up
// and overflows. An END may pass this limit, as 2147483648 does at 1/30000, but one too large for
// ticks is an overflow as well.
TEST_P(ReadFfmetadataListTest, GivesTheStartsOfItsChapters) {
  // The cases around 255 bytes count the key too: "START=" has 6 bytes, so after 248 zeros the 7
  // is byte 255 and still read, and the stray "x" further on is ignored. With one zero more the 7
  // is byte 256 and lost, and the start becomes 0.
  ExpectListRead(ReadFfmetadataList, GetParam());
}

// Shared by the texts that must fail before any section is looked at: an empty one, one without
// the header, one with a line end in front of it and one in lower case. A byte order mark is the
// one thing shown to be allowed before the header.
RaisedError NoHeader() {
  return InvalidInput(
      "Die Kapitelliste beginnt nicht mit \";FFMETADATA\" und ist keine Metadaten-Datei von "
      "ffmpeg");
}

// The file as a whole: its header, its sections, its line ends.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadFfmetadataListTest,
    testing::Values(
        ListCase{"HeaderAlone", ";FFMETADATA1\n", {}, {}},
        ListCase{"HeaderOfAnotherVersion", ";FFMETADATA2", {}, {}},
        ListCase{"WrittenList",
                 Written(WriteFfmetadataList, std::vector<Position>{0, 1001, 1001, 2147483647}, {}),
                 {0, 1001, 1001, 2147483647},
                 {}},
        ListCase{"ByteOrderMarkBeforeTheHeader",
                 "\xEF\xBB\xBF" + OneChapter("TIMEBASE=1/30000\nSTART=5\nEND=5\n"),
                 {5},
                 {}},
        ListCase{"Empty", "", {}, NoHeader()},
        ListCase{"NoHeader", "[CHAPTER]\nSTART=5\nEND=6\n", {}, NoHeader()},
        ListCase{"HeaderNotAtTheStart", "\n;FFMETADATA1\n", {}, NoHeader()},
        ListCase{"LowerCaseHeader", ";ffmetadata1\n", {}, NoHeader()},
        ListCase{"CrLfLines",
                 ";FFMETADATA1\r\n[CHAPTER]\r\nTIMEBASE=1/30000\r\nSTART=5\r\nEND=9\r\n"
                 "title=a\r\n[CHAPTER]\r\nTIMEBASE=1/30000\r\nSTART=9\r\nEND=9\r\n",
                 {5, 9},
                 {}},
        ListCase{"CrEndsTagAndSectionLines",
                 ";FFMETADATA1\rtitle=Film\r[CHAPTER]\nSTART=30000000000\nEND=30000000000\n",
                 {900000},
                 {}},
        ListCase{"GlobalTagsAndStreamsPassedOver",
                 ";FFMETADATA1\ntitle=Film\nSTART=1\n[STREAM]\ntitle=video\n[CHAPTER]\n"
                 "START=1000000000\nEND=2000000000\nSTART=3\n",
                 {30000},
                 {}},
        ListCase{"LowerCaseSectionIsNoChapter",
                 ";FFMETADATA1\n[chapter]\nSTART=0\nEND=1\n[Chapter]\n",
                 {},
                 {}},
        ListCase{"SectionIsAPrefix",
                 ";FFMETADATA1\n[CHAPTER] 1\nSTART=0\nEND=1\n[CHAPTER]x\nSTART=0\nEND=1\n",
                 {0, 0},
                 {}},
        ListCase{"ChaptersKeepTheirOrder",
                 OneChapter("TIMEBASE=1/30000\nSTART=9\nEND=9\n") +
                     "[CHAPTER]\nTIMEBASE=1/30000\nSTART=3\nEND=4\n",
                 {9, 3},
                 {}}),
    ListCaseName);

// How ffmpeg cuts the lines: a value goes on past an escaped line end, and what follows is
// then no section; the timing lines are cut at LF alone.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReadFfmetadataListTest,
    testing::Values(
        ListCase{"ContinuedValueHidesASection",
                 OneChapter("START=0\nEND=0\n") + "a=b\\\n[CHAPTER]\nSTART=7\nEND=8\n",
                 {0},
                 {}},
        ListCase{"EscapedBackslashContinuesTheValueToo",
                 OneChapter("START=0\nEND=0\n") + "a=b\\\\\n[CHAPTER]\nSTART=7\nEND=8\n",
                 {0},
                 {}},
        ListCase{"BackslashBeforeCrLfEscapesTheCrOnly",
                 OneChapter("START=0\nEND=0\n") + "a=b\\\r\n[CHAPTER]\nSTART=30000\nEND=30000\n",
                 {0, 1},
                 {}},
        ListCase{"NulEndsATagLine",
                 OneChapter("START=0\nEND=0\n") + "a=b\0[CHAPTER]\nSTART=30000\nEND=30000\n"s,
                 {0, 1},
                 {}},
        ListCase{"CommentsAndEmptyLinesAmongTimingLines",
                 OneChapter("\n;c\n#c\nTIMEBASE=1/30000\n\n;START=1\nSTART=5\n#END=1\nEND=6\n"),
                 {5},
                 {}},
        ListCase{"BlanksWhereScanfSkipsThem",
                 OneChapter("TIMEBASE= 1/\t30000 \nSTART=\t5 \nEND= 6\v\n"),
                 {5},
                 {}},
        ListCase{"TimingLineReadUpTo255Bytes",
                 OneChapter("TIMEBASE=1/30000\nSTART=" + std::string(248, '0') + "7" +
                            std::string(9, ' ') + "x\nEND=7\n"),
                 {7},
                 {}},
        ListCase{"TimingLineCutAfter255Bytes",
                 OneChapter("TIMEBASE=1/30000\nSTART=" + std::string(249, '0') + "7\nEND=7\n"),
                 {0},
                 {}},
        ListCase{"EmptyCrLfLineAfterTheSectionIsNoEmptyLine",
                 ";FFMETADATA1\r\n[CHAPTER]\r\n\r\nTIMEBASE=1/30000\r\nSTART=0\r\nEND=1\r\n",
                 {},
                 TimingLine(3, "")},
        ListCase{"BackslashTakesTheLfIntoATimingLine",
                 OneChapter("TIMEBASE=1/30000\\\nSTART=0\nEND=0\n"),
                 {},
                 TimingLine(3, "TIMEBASE=1/30000\\\nSTART=0")},
        ListCase{"TimingLineEndsAtLfOnly",
                 OneChapter("TIMEBASE=1/30000\rSTART=0\rEND=1\n"),
                 {},
                 TimingLine(3, "TIMEBASE=1/30000\rSTART=0\rEND=1")}),
    ListCaseName);

// Time bases and the rounding to the nearest unit, half up.
INSTANTIATE_TEST_SUITE_P(
    TimeBases, ReadFfmetadataListTest,
    testing::Values(
        ListCase{"NanosecondsWithoutTimeBase",
                 OneChapter("START=16666\nEND=16666\n") + "[CHAPTER]\nSTART=16667\nEND=16667\n",
                 {0, 1},
                 {}},
        ListCase{"HalfAUnitRoundsUp",
                 OneChapter("TIMEBASE=1/60000\nSTART=1\nEND=3\n") +
                     "[CHAPTER]\nTIMEBASE=1/60000\nSTART=3\nEND=3\n",
                 {1, 2},
                 {}},
        ListCase{"Milliseconds", OneChapter("TIMEBASE=1/1000\nSTART=33\nEND=34\n"), {990}, {}},
        ListCase{"NtscFrames",
                 OneChapter("TIMEBASE=1001/30000\nSTART=17982\nEND=17982\n"),
                 {17999982},
                 {}},
        ListCase{"Seconds", OneChapter("TIMEBASE=1/1\nSTART=71582\nEND=71583\n"), {2147460000}, {}},
        ListCase{"LargestInUnits",
                 OneChapter("TIMEBASE=1/30000\nSTART=2147483647\nEND=2147483648\n"),
                 {2147483647},
                 {}},
        ListCase{"EndPastTheTicks",
                 OneChapter("TIMEBASE=1/30000\nSTART=0\nEND=9223372036854775807\n"),
                 {},
                 IntOverflow()},
        ListCase{"LargestRoundedDown",
                 OneChapter("TIMEBASE=1/60000\nSTART=4294967294\nEND=4294967294\n"),
                 {2147483647},
                 {}},
        ListCase{"LargestNtscFrame",
                 OneChapter("TIMEBASE=1001/30000\nSTART=2145338\nEND=2145338\n"),
                 {2147483338},
                 {}},
        ListCase{"LargestTimeBase",
                 OneChapter("TIMEBASE=2147483647/2147483647\nSTART=71582\nEND=71582\n"),
                 {2147460000},
                 {}},
        ListCase{"PastTheLastUnit",
                 OneChapter("TIMEBASE=1/30000\nSTART=2147483648\nEND=2147483648\n"),
                 {},
                 IntOverflow()},
        ListCase{"RoundedPastTheLastUnit",
                 OneChapter("TIMEBASE=1/60000\nSTART=4294967295\nEND=4294967295\n"),
                 {},
                 IntOverflow()},
        ListCase{"PastTheLastNtscFrame",
                 OneChapter("TIMEBASE=1001/30000\nSTART=2145339\nEND=2145339\n"),
                 {},
                 IntOverflow()},
        ListCase{"ProductPast64Bits",
                 OneChapter("TIMEBASE=2147483647/2147483647\nSTART=153722867280913\nEND="
                            "153722867280913\n"),
                 {},
                 IntOverflow()},
        ListCase{"StartPast64Bits",
                 OneChapter("START=9223372036854775808\nEND=9223372036854775808\n"),
                 {},
                 IntOverflow()},
        ListCase{"EndPast64Bits",
                 OneChapter("START=0\nEND=00009223372036854775808\n"),
                 {},
                 IntOverflow()}),
    ListCaseName);

// What ffmpeg would misread, with an error logged, or refuse.
INSTANTIATE_TEST_SUITE_P(
    Errors, ReadFfmetadataListTest,
    testing::Values(
        ListCase{"TitleWhereEndBelongs",
                 OneChapter("TIMEBASE=1/30000\nSTART=0\n"),
                 {},
                 TimingLine(5, "title=t")},
        ListCase{"TitleWhereStartBelongs",
                 OneChapter("TIMEBASE=1/30000\n"),
                 {},
                 TimingLine(4, "title=t")},
        ListCase{"EndWhereStartBelongs", OneChapter("END=5\n"), {}, TimingLine(3, "END=5")},
        ListCase{"ListEndsBeforeStart",
                 ";FFMETADATA1\n[CHAPTER]\n;START=0\n",
                 {},
                 InvalidInput("Die Kapitelliste endet vor der Zeile START= ihres letzten "
                              "Kapitels")},
        ListCase{"ListEndsBeforeEnd",
                 ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1\nSTART=0",
                 {},
                 InvalidInput("Die Kapitelliste endet vor der Zeile END= ihres letzten Kapitels")},
        ListCase{"EndBeforeStart",
                 OneChapter("START=0\nEND=0\n") + "[CHAPTER]\nSTART=10\r\nEND=9\r\n",
                 {},
                 InvalidInput("'END=9' liegt vor 'START=10': das Kapitel endet vor seinem "
                              "Anfang")},
        ListCase{"EndBeforeStartInTheFilesUnits",
                 OneChapter("TIMEBASE=1/1000000000\nSTART=16667\nEND=16666\n"),
                 {},
                 InvalidInput("'END=16666' liegt vor 'START=16667': das Kapitel endet vor "
                              "seinem Anfang")},
        ListCase{"ErrorQuotesTheLineWithoutItsCr",
                 ";FFMETADATA1\r\n[CHAPTER]\r\nSTART=8.88\r\nEND=9\r\n",
                 {},
                 TimingLine(3, "START=8.88")}),
    ListCaseName);

// A malformed timing line in the place of the line with the key `replaced` is named.
struct MalformedCase {
  // The key without its "=". It has to be TIMEBASE, START or END: any other would not be found in
  // the timing below, and replacing at that place would throw std::out_of_range.
  std::string replaced;
  // The whole substitute line without its line end; the expected error quotes it byte for byte,
  // blanks included.
  std::string line;
  // GoogleTest finds this by argument-dependent lookup and prints it for a failing case. The
  // tables of this type have no name generator, so their tests carry only an index, and this
  // output tells which line was meant.
  friend void PrintTo(const MalformedCase& row, std::ostream* out) {
    *out << row.replaced << ": \"" << row.line << '"';
  }
};

class MalformedTimingLineTest : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedTimingLineTest, IsNamed) {
  // All three lines are valid to begin with, so the error can come only from the one that is
  // swapped.
  std::string timing = "TIMEBASE=1/30000\nSTART=0\nEND=0\n";
  const std::size_t place = timing.find(GetParam().replaced + "=");
  // Replaces from the key up to, but not including, its LF, so the line count stays the same. For
  // START the place is 17 and the length 7, which turns "START=0" into, say, "START=8.88" and
  // leaves END on its own line.
  timing.replace(place, timing.find('\n', place) - place, GetParam().line);
  // Follows the order of the lines in the timing above, after the header and the section line: 3,
  // 4 and 5. Changing that order means changing these numbers.
  const std::size_t number = GetParam().replaced == "TIMEBASE" ? 3
                             : GetParam().replaced == "START"  ? 4
                                                               : 5;
  // The whole error is compared, so a line refused for its value must be reported with the right
  // number and text, not merely refused.
  EXPECT_EQ(TimingLine(number, GetParam().line), ErrorRaisedBy([&timing] {
              StartsRead(ReadFfmetadataList, OneChapter(timing), kPalFrameRate);
            }))
      << timing;
}

// Both parts of a time base must lie between 1 and 2147483647, hence the rows with 0 and
// 2147483648. Signs, fractions, exponents, hex and trailing text are refused rather than read up
// to the first odd character. A blank before "/" is an error, although one before a number is
// skipped. The byte order mark stands in a literal apart from "5", which would otherwise be read
// as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Values, MalformedTimingLineTest,
    testing::Values(
        MalformedCase{"TIMEBASE", "TIMEBASE=1/0"}, MalformedCase{"TIMEBASE", "TIMEBASE=0/1"},
        MalformedCase{"TIMEBASE", "TIMEBASE=1"}, MalformedCase{"TIMEBASE", "TIMEBASE=1 /1000"},
        MalformedCase{"TIMEBASE", "TIMEBASE=-1/1000"},
        MalformedCase{"TIMEBASE", "TIMEBASE=+1/1000"},
        MalformedCase{"TIMEBASE", "TIMEBASE=1/2147483648"}, MalformedCase{"TIMEBASE", "TIMEBASE=x"},
        MalformedCase{"TIMEBASE", "TIMEBASE=1/1000 ms"}, MalformedCase{"START", "START=8.88"},
        MalformedCase{"START", "START=-5"}, MalformedCase{"START", "START=+5"},
        MalformedCase{"START", "START="}, MalformedCase{"START", "START=5x"},
        MalformedCase{"START", "START=0x10"},
        MalformedCase{"START",
                      "START=\xEF\xBB\xBF"
                      "5"},
        MalformedCase{"END", "END=.97"}, MalformedCase{"END", "END=10.5"},
        MalformedCase{"END", "END=1e3"}));

// Keys as sscanf matches them: at the start of the line, in capitals, "=" right after.
INSTANTIATE_TEST_SUITE_P(
    Keys, MalformedTimingLineTest,
    testing::Values(MalformedCase{"START", "START =5"}, MalformedCase{"START", "START 5"},
                    MalformedCase{"START", " START=5"}, MalformedCase{"START", "start=5"},
                    MalformedCase{"START", "Start=5"}, MalformedCase{"END", "END =5"},
                    MalformedCase{"END", "end=5"}, MalformedCase{"TIMEBASE", "timebase=1/30000"},
                    MalformedCase{"TIMEBASE", "TIMEBASE =1/30000"}));

// Units are what the list counts in: every position comes back as it was, film length or not.
TEST(FfmetadataListRoundTripTest, EveryPositionComesBackExactly) {
  // The first two lists end at the last frame that fits: 1200 * 1789569 is 2147482800 and 1001 *
  // 2145338 is 2147483338, and one frame more would pass 2147483647.
  const std::vector<std::vector<Position>> lists = {
      {0, 1200, 30000, 1200 * 1789569},           // 25 fps frames, up to the last
      {1001, 2002, 30030, 1001 * 2145338},        // NTSC frames
      {0, 1, 7, 29, 31, 2147483646, 2147483647},  // odd units
      {5, 5, 5},
  };
  for (const std::vector<Position>& positions : lists) {
    // The duration affects only the END of the last chapter. The largest position is used because
    // it lies before no start in the lists, so no chapter ends before it begins.
    for (const std::optional<Position> duration :
         {std::optional<Position>(), std::optional<Position>(2147483647)}) {
      // Written with one frame rate and read with another on purpose: positions are not snapped to
      // frames, so the rate must make no difference.
      EXPECT_EQ(positions, StartsRead(ReadFfmetadataList,
                                      Written(WriteFfmetadataList, positions,
                                              {.rate = kPalFrameRate, .duration = duration}),
                                      kNtscFrameRate));
    }
  }
}

}  // namespace
}  // namespace chapmark::formats

namespace chapmark::formats {
namespace {

// The ticks of `frames` frames at `perSecond` / `seconds` frames a second.
Ticks Frames(std::int64_t frames, std::int64_t perSecond, std::int64_t seconds = 1) {
  // Multiplies before dividing, since integer division would otherwise drop the fraction early.
  // Frames(1, 24000, 1001) is thus 1001/24000 second. It serves for milliseconds and audio samples
  // as well, with 1000 or 48000 as the rate.
  return frames * seconds * kTicksPerSecond / perSecond;
}

// A list of the starts `starts` with the film's length `length`.
ChapterList StartingAt(const std::vector<Ticks>& starts, Ticks length) {
  // The chapters get neither an end nor a title, so only their starts and the list's length bear
  // on the time base.
  ChapterList list{.chapters = {}, .length = length, .media = {}};
  for (const Ticks start : starts) {
    list.chapters.push_back(
        {.start = start, .end = std::nullopt, .title = {}, .colour = {}, .note = {}});
  }
  return list;
}

// A project's times and all that a project's unit divides keep the described 1/30000; others
// get the coarsest base that holds them, nanoseconds where none of 32 bits does.
TEST(FfmetadataTimeBaseTest, IsTheCoarsestThatHoldsEveryTimeExactly) {
  // The text names the row in a failure, and the base is the expected denominator: 24000 stands
  // for TIMEBASE=1/24000.
  struct Case {
    const char* what;
    ChapterList list;
    std::int64_t base;
  };
  // A film frame of 1001/24000 second is 1251.25 units of 1/30000, so the usual base cannot hold
  // it; 1001/60000 second is 500.5 units and fails likewise. A millisecond is 30 units and keeps
  // 30000, although 1000 would be coarser. In the row with an end of its own the start is 0, so
  // only the chapter's end can call for 44100.
  for (const Case& c : {
           Case{"none", {}, 30000},
           Case{"whole seconds", StartingAt({0, kTicksPerSecond}, 2 * kTicksPerSecond), 30000},
           Case{"project units", StartingAt({TicksOfPosition(1)}, TicksOfPosition(1001)), 30000},
           Case{"milliseconds", StartingAt({Frames(1, 1000)}, Frames(7, 1000)), 30000},
           Case{"23.976 fps frames",
                StartingAt({0, Frames(1, 24000, 1001)}, Frames(5, 24000, 1001)), 24000},
           Case{"59.94 fps frames", StartingAt({Frames(1, 60000, 1001)}, Frames(2, 60000, 1001)),
                60000},
           Case{"48 kHz samples", StartingAt({Frames(1, 48000)}, Frames(3, 48000)), 48000},
           Case{"an end of its own",
                {{{Frames(0, 1), Frames(1, 44100), "", {}, {}}}, std::nullopt, {}},
                44100},
           Case{"ticks", StartingAt({1}, 2), 1000000000},
       }) {
    EXPECT_EQ(c.base, FfmetadataTimeBase(c.list)) << c.what;
  }
}

TEST(WriteFfmetadataListTest, Writes23976FramesExactlyWithTheirTitlesAndEnds) {
  // The first chapter ends at frame 2, before the next starts at frame 3, so its own end must win
  // over the next start. The second has no end and no title, so the film's length and a numbered
  // title have to fill in.
  const ChapterList list{
      .chapters = {{Frames(0, 24000, 1001), Frames(2, 24000, 1001), "a=b", {}, {}},
                   {Frames(3, 24000, 1001), std::nullopt, "", {}, {}}},
      .length = Frames(5, 24000, 1001),
      .media = {}};
  const std::string text = WriteFfmetadataList(list, kPalFrameRate);
  // At 1/24000 each frame is 1001 counts, so frames 2, 3 and 5 become 2002, 3003 and 5005 without
  // rounding.
  EXPECT_EQ(
      ";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/24000\nSTART=0\nEND=2002\ntitle=a\\=b\n"
      "[CHAPTER]\nTIMEBASE=1/24000\nSTART=3003\nEND=5005\ntitle=Chapter 02\n",
      text);
  ChapterList back = ReadFfmetadataList(text, kPalFrameRate);
  // The first chapter can be compared whole, title included, because nothing in it was filled in;
  // "a\=b" has to come back as "a=b".
  EXPECT_EQ(list.chapters[0], back.chapters[0]);
  // The second is compared field by field: it comes back with the end and title the writer
  // supplied, which the original lacks.
  EXPECT_EQ(list.chapters[1].start, back.chapters[1].start);
  EXPECT_EQ(list.length, back.chapters[1].end);
}

// Ticks no base within 32 bits holds are written in nanoseconds, to the nearest.
TEST(WriteFfmetadataListTest, WritesNanosecondsWhereNoCoarserBaseHolds) {
  // Half a nanosecond falls between these neighbouring ticks: 220 rounds down to 0 and 221 up to
  // 1. Cutting off the fraction would give 0 for both.
  const ChapterList list{.chapters = {{220, 221, "", {}, {}}}, .length = std::nullopt, .media = {}};
  EXPECT_EQ(";FFMETADATA1\n[CHAPTER]\nTIMEBASE=1/1000000000\nSTART=0\nEND=1\ntitle=Chapter 01\n",
            WriteFfmetadataList(list, kPalFrameRate));
}

}  // namespace
}  // namespace chapmark::formats
