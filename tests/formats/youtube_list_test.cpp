/*
 * Checks chapter lists in the form of a YouTube description, one timestamp and title a line, and
 * the notes on YouTube's chapter rules. Writing rounds a position up to its whole second, at 30000
 * units a second, and reading multiplies back. The reader sorts lines three ways: a timestamp
 * gives a start, prose is passed over, and a timestamp with a field out of range is an error. The
 * notes refuse nothing: they compare the rounded starts and the film's length with the rules and
 * return one message for each rule broken.
 */
#include "formats/youtube_list.h"

#include <gtest/gtest.h>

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

using testutil::ErrorRaisedBy;
using testutil::IntOverflow;
using testutil::ListCase;
using testutil::ListCaseName;
using testutil::RaisedError;

// The list holds only starts, so writing it needs no film length.
constexpr testutil::Timing kNoDuration{.rate = kPalFrameRate, .duration = std::nullopt};

TEST(WriteYoutubeListTest, WritesATimestampAndTitleALine) {
  EXPECT_EQ("", Written(WriteYoutubeList, {}, kNoDuration));
  EXPECT_EQ("0:00 Chapter 01\n0:10 Chapter 02\n0:40 Chapter 03\n",
            Written(WriteYoutubeList, std::vector<Position>{0, 300000, 1200000}, kNoDuration));
}

struct TimestampCase {
  Position position;
  std::string timestamp;
};

class YoutubeTimestampTest : public testing::TestWithParam<TimestampCase> {};

// The whole line is compared, so an extra leading zero or hour field would show.
TEST_P(YoutubeTimestampTest, IsTheSecondRoundedUp) {
  EXPECT_EQ(GetParam().timestamp + " Chapter 01\n",
            Written(WriteYoutubeList, std::vector<Position>{GetParam().position}, kNoDuration));
}

// One unit past a full second is enough to carry: 1770001 becomes 60 seconds and so 1:00, and
// 107970001 becomes 3600 seconds and gains an hour field. The largest position, 2147483647, is
// 71582.79 seconds and rounds up to 71583, which is 19:53:03.
INSTANTIATE_TEST_SUITE_P(
    Positions, YoutubeTimestampTest,
    testing::Values(TimestampCase{0, "0:00"}, TimestampCase{1, "0:01"},
                    TimestampCase{29999, "0:01"}, TimestampCase{30000, "0:01"},
                    TimestampCase{30001, "0:02"}, TimestampCase{1770000, "0:59"},
                    TimestampCase{1770001, "1:00"}, TimestampCase{18000000, "10:00"},
                    TimestampCase{107970000, "59:59"}, TimestampCase{107970001, "1:00:00"},
                    TimestampCase{108030000, "1:00:01"}, TimestampCase{1234567890, "11:25:53"},
                    TimestampCase{2147460000, "19:53:02"}, TimestampCase{2147483647, "19:53:03"}));

class ReadYoutubeListTest : public testing::TestWithParam<ListCase> {};

TEST_P(ReadYoutubeListTest, GivesThePositionsOrNamesTheBadLine) {
  testutil::ExpectListRead(ReadYoutubeList, GetParam());
}

// Starts keep the order of their lines, repeats included, with no sorting. 19:53:03 would be 71583
// * 30000 = 2147490000 units, past the last position, so it raises an overflow error instead of
// passing as prose, and so do hours of twenty digits. A blank inside the opening bracket makes the
// line prose, while blanks before the timestamp do no harm.
INSTANTIATE_TEST_SUITE_P(
    Lists, ReadYoutubeListTest,
    testing::Values(
        ListCase{"ThreeShapes",
                 "0:00 Intro\n01:30 - Part one\n1:00:00 Finale\n",
                 {0, 2700000, 108000000},
                 {}},
        ListCase{"ByteOrderMarkAndCrLf",
                 "\xEF\xBB\xBF"
                 "0:00 Intro\r\n0:10 Next\r\n",
                 {0, 300000},
                 {}},
        ListCase{"LoneCrEndsLines", "0:00 Intro\r0:10 Next", {0, 300000}, {}},
        ListCase{"TitleOptionalTabAllowed", "0:05\n0:06 \n0:07\tA\n", {150000, 180000, 210000}, {}},
        ListCase{"OrderKept", "0:20 B\n0:10 A\n0:10 A again\n", {600000, 300000, 300000}, {}},
        ListCase{"HoursOfManyDigits", "0019:53:02 Last\n", {2147460000}, {}},
        ListCase{"PastTheLastPosition", "0:00 A\n19:53:03 B\n", {}, IntOverflow()},
        ListCase{"HoursFarPastIt", "99999999999999999999:00:00 B\n", {}, IntOverflow()},
        // The forms people write, as YouTube reads them.
        ListCase{"Brackets", "(0:05) A\n[0:06] B\n( 0:07) not\n", {150000, 180000}, {}},
        ListCase{"SeparatorsAfterTheTime",
                 "0:01: A\n0:02 | B\n0:03 - C\n0:04 \xE2\x80\x93 D\n0:05 \xE2\x80\x94 E\n",
                 {30000, 60000, 90000, 120000, 150000},
                 {}},
        ListCase{"IndentedLines", " \t0:10 Indented\n", {300000}, {}},
        ListCase{"ProseAroundTheChapters",
                 "My trip to the sea!\n\nChapters:\n0:00 Start\n0:10 Beach\nThanks for "
                 "watching 0:20\n# 0:30 a comment\n",
                 {0, 300000},
                 {}}),
    ListCaseName);

// A line is taken only when it begins with a timestamp and a blank, a bracket or a separator;
// any other line, however much it looks like one, is prose that YouTube passes over.
class YoutubeProseLineTest : public testing::TestWithParam<std::string> {};

TEST_P(YoutubeProseLineTest, IsPassedOver) {
  // The line stands between two good ones, so a wrongly accepted time would add a third start, and
  // a reader that stopped at it would lose the second.
  EXPECT_EQ((std::vector<Position>{0, 300000}),
            StartsRead(ReadYoutubeList, "0:00 Intro\n" + GetParam() + "\n0:10 Next\n"));
}

// Seconds take exactly two digits and minutes at most two; a fraction, a sign, a fourth field or a
// bracket without its partner also makes the line prose. A dash or colon after the time needs a
// blank to follow. A byte order mark counts as text past the start of the file.
INSTANTIATE_TEST_SUITE_P(Lines, YoutubeProseLineTest,
                         testing::Values("Intro 0:10", "0:10Intro", "0:10-Intro",
                                         "0:1 One digit of seconds", "0:100 Three",
                                         "100:00 Three digits of minutes", "1:100:00 Three",
                                         "0:10.5 Fraction", "0:10,5", "10 Seconds alone",
                                         ":10 No minutes", ":00:10 No hours",
                                         "1:00:00:00 Four fields", "0:1O Letter", "-0:10 Sign",
                                         "(0:10 Unclosed", "[0:10) Mismatched", "0:10:Glued",
                                         "\xEF\xBB\xBF"
                                         "0:10 Later mark"));

// A timestamp of YouTube's shape that names no time is a slip, told with its line.
class YoutubeBadLineTest : public testing::TestWithParam<std::string> {};

TEST_P(YoutubeBadLineTest, IsNamed) {
  testutil::ExpectBadLineNamed(ReadYoutubeList, "0:00 Intro", GetParam(), "0:00 Titel");
}

// The digits fit the pattern here, but a field passes 59. Minutes are held to that limit even
// without hours, so 60:00 has to be written as 1:00:00.
INSTANTIATE_TEST_SUITE_P(Lines, YoutubeBadLineTest,
                         testing::Values("0:60 Sixty seconds", "60:00 Sixty minutes",
                                         "1:60:00 Sixty minutes", "(0:61) In brackets"));

// Prose is passed over line by line, so this error can only come once the whole text is read
// without finding a start.
TEST(ReadYoutubeListTest, ADescriptionWithoutATimestampIsAnError) {
  for (const char* text : {"", "\n\n", "Just words\nand 0:10 more words\n"}) {
    EXPECT_EQ(testutil::InvalidInput("Keine Zeile der Liste beginnt mit einer Zeitmarke; eine "
                                     "Zeile sieht so aus: 0:00 Titel"),
              ErrorRaisedBy([text] { ReadYoutubeList(text, kPalFrameRate); }))
        << text;
  }
}

// A position comes back at its second rounded up: never before it and less than a second after.
TEST(YoutubeListRoundTripTest, PositionsComeBackAtTheirSecond) {
  // Starts are neither ascending nor unique here, which works because writer and reader both keep
  // the order. The loop adds frames of 1200 and 1001 units, and counts down from the last whole
  // second so that rounding up cannot overflow.
  std::vector<Position> positions = {0, 1, 7, 29, 31, 29999, 30000, 30001, 2147460000};
  for (Position frame = 0; frame < 100; ++frame) {
    positions.push_back(frame * 1200);
    positions.push_back(frame * 1001);
    positions.push_back(2147460000 - frame * 1001);
  }
  const std::vector<Position> back =
      StartsRead(ReadYoutubeList, Written(WriteYoutubeList, positions, kNoDuration), kPalFrameRate);
  // The loop indexes both vectors by the same number, so a differing size must end the test first.
  ASSERT_EQ(positions.size(), back.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    EXPECT_EQ(0, back[i] % 30000) << positions[i];
    EXPECT_GE(back[i], positions[i]);
    EXPECT_LT(back[i] - positions[i], 30000) << positions[i];
  }
}

// Past the last whole second a position holds, the timestamp names a time no project holds.
TEST(YoutubeListRoundTripTest, PositionsAfterTheLastWholeSecondDoNotComeBack) {
  // Both round up to 71583 seconds, or 2147490000 units, so the writer succeeds and only the
  // reader fails.
  for (const Position position : {2147460001, 2147483647}) {
    const std::string list =
        Written(WriteYoutubeList, std::vector<Position>{position}, kNoDuration);
    EXPECT_EQ("19:53:03 Chapter 01\n", list);
    EXPECT_EQ(IntOverflow(),
              ErrorRaisedBy([&list] { StartsRead(ReadYoutubeList, list, kPalFrameRate); }));
  }
}

// The expected notes are compared in order, and an empty vector means the list keeps the rules.
struct NotesCase {
  const char* name;
  std::vector<Position> positions;
  std::optional<Position> duration;
  std::vector<std::string> notes;
  friend void PrintTo(const NotesCase& row, std::ostream* out) { *out << row.name; }
};

class YoutubeNotesTest : public testing::TestWithParam<NotesCase> {};

TEST_P(YoutubeNotesTest, TellTheRulesTheListBreaks) {
  const NotesCase& row = GetParam();
  EXPECT_EQ(row.notes,
            YoutubeNotes(testutil::ChaptersAt(row.positions, {.duration = row.duration})));
}

// The note on chapters shorter than ten seconds, which names `chapters`.
std::string TooShort(const std::string& chapters) {
  // The caller's text brings its own verb, "ist" for one chapter and "sind" for several.
  return "YouTube-Kapitel: jedes muss mindestens 10 Sekunden lang sein, k\xFCrzer " + chapters;
}

// The literal is split because the f after it is a hex digit and would join the escape.
constexpr const char* kLastUnchecked =
    "YouTube-Kapitel: ohne Filml\xE4nge (Option -d) ist nicht gepr\xFC"
    "ft, ob das letzte mindestens 10 Sekunden lang ist";

// Lengths come from rounded starts: {0, 270001} is 0:00 to 0:10 and passes, {0, 269999} ends at
// 0:09 and fails. The film's end is not rounded up, so 899999 leaves the last chapter short. A
// film ending before the last start counts as a short chapter, not an error. Only the first short
// chapter is named and the rest are counted. Without a film length the last chapter is noted as
// unchecked, unless there are no chapters.
INSTANTIATE_TEST_SUITE_P(
    Lists, YoutubeNotesTest,
    testing::Values(
        NotesCase{"AllKept", {0, 300000, 600000}, 900000, {}},
        NotesCase{
            "LastTooShort", {0, 300000, 600000}, 899999, {TooShort("ist Kapitel 3 (ab 0:20)")}},
        NotesCase{"FilmEndsBeforeTheLastStart",
                  {0, 300000, 600000},
                  0,
                  {TooShort("ist Kapitel 3 (ab 0:20)")}},
        NotesCase{"LastUnchecked", {0, 300000, 600000}, std::nullopt, {kLastUnchecked}},
        NotesCase{"NoChapters",
                  {},
                  std::nullopt,
                  {"YouTube-Kapitel: mindestens 3 sind n\xF6tig, die Liste hat 0"}},
        NotesCase{"TwoChapters",
                  {0, 300000},
                  600000,
                  {"YouTube-Kapitel: mindestens 3 sind n\xF6tig, die Liste hat 2"}},
        // 0:00 is the first only at position 0: a unit after it rounds up to 0:01.
        NotesCase{"FirstAfterZero",
                  {1, 300000, 600000},
                  900000,
                  {"YouTube-Kapitel: das erste muss bei 0:00 beginnen, es beginnt bei 0:01",
                   TooShort("ist Kapitel 1 (ab 0:01)")}},
        // The starts are seconds rounded up: 9.0000333 s is 0:10, 8.99997 s only 0:09.
        NotesCase{"GapsInWholeSeconds", {0, 270001, 570001}, 900000, {}},
        NotesCase{
            "GapShortOfTen", {0, 269999, 600000}, 900000, {TooShort("ist Kapitel 1 (ab 0:00)")}},
        // Distinct starts that share a second make a chapter of no length, a short one.
        NotesCase{"StartsSharingASecond",
                  {0, 300000, 300001, 300002},
                  900000,
                  {TooShort("sind Kapitel 2 (ab 0:10) und ein weiteres")}},
        NotesCase{"EveryRuleBroken",
                  {30000, 60000},
                  std::nullopt,
                  {"YouTube-Kapitel: das erste muss bei 0:00 beginnen, es beginnt bei 0:01",
                   "YouTube-Kapitel: mindestens 3 sind n\xF6tig, die Liste hat 2",
                   TooShort("ist Kapitel 1 (ab 0:01)"), kLastUnchecked}},
        NotesCase{"ManyShort",
                  {0, 30000, 60000, 90000, 120000},
                  std::nullopt,
                  {TooShort("sind Kapitel 1 (ab 0:00) und 3 weitere"), kLastUnchecked}},
        NotesCase{"HoursInTheNote",
                  {0, 108000000, 108030000},
                  108330000,
                  {TooShort("ist Kapitel 2 (ab 1:00:00)")}}),
    [](const testing::TestParamInfo<NotesCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark::formats
