/*
 * Checks the JSON chapter file of podcasts: its reader, the quick look that recognises such a
 * file, its writer and its row in the table of formats. One parameterised reader test serves two
 * suites, files that give chapters and files that are refused with a given message. The writer is
 * compared with literal text, then joined to the reader in a round trip that demands equal ticks.
 * The last test asks for the format by name and checks the limits WriteChapterList enforces for
 * it.
 */
#include "formats/podcast_list.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "formats/chapter_formats.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

using testutil::ErrorRaisedBy;
using testutil::InvalidInput;
using testutil::RaisedError;

// Expected times are built from whole ticks, never from floating point. One row divides this by
// 1000 again for the microsecond in 65.000001, so it should stay a multiple of 1000.
constexpr Ticks kMillisecond = kTicksPerSecond / 1000;

// Colour and note stay empty because the reader is expected to set neither. A chapter without an
// end differs from one whose end equals its start, as the PointChapter row shows.
Chapter At(Ticks start, std::optional<Ticks> end = std::nullopt, std::string title = {}) {
  return {.start = start, .end = end, .title = std::move(title), .colour = {}, .note = {}};
}

Ticks Seconds(Ticks seconds) {
  return seconds * kTicksPerSecond;
}

// A row gives either chapters or an error. The error defaults to none, so rows for readable files
// leave it out, and refusal rows leave the chapters empty.
struct ReadCase {
  const char* name;
  std::string text;
  std::vector<Chapter> chapters;
  std::optional<RaisedError> error = std::nullopt;
  friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.name; }
};

class ReadPodcastListTest : public testing::TestWithParam<ReadCase> {};

// Times are expected on the nearest tick: 3.3000000000000003 gives exactly 3.3 s, and
// 0.041708333333 gives the tick of 1001/24000 s. Of a repeated key the last value counts, even a
// null, which clears an end of 3 given before it. Keys inside a nested object such as location do
// not reach the chapter, so its title of 7 and its startTime array do no harm.
TEST_P(ReadPodcastListTest, GivesTheChaptersOrSaysWhereTheFileGoesWrong) {
  const ReadCase& row = GetParam();
  // Lives outside the lambda so that it can be checked after an error too: when the reader throws,
  // the assignment never happens and the list stays empty, as the refusal rows expect.
  ChapterList list;
  EXPECT_EQ(row.error,
            ErrorRaisedBy([&row, &list] { list = ReadPodcastList(row.text, kPalFrameRate); }));
  EXPECT_EQ(row.chapters, list.chapters);
  // The reader leaves the length unset even when the last chapter has an end, which stays with
  // that chapter.
  EXPECT_EQ(std::nullopt, list.length);
}

// GoogleTest builds test names from this, so the names must be unique within a suite and hold only
// letters, digits and underscores.
std::string ReadCaseName(const testing::TestParamInfo<ReadCase>& row) {
  return row.param.name;
}

// The files as podcast tools write them: the example of the Podcasting 2.0 chapters format, one
// with every key that format knows, whole seconds as Podbean writes them, the floats of
// JavaScript.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadPodcastListTest,
    testing::Values(
        ReadCase{"PodcastingExample",
                 "{ \"version\": \"1.1.0\", \"chapters\": [ { \"startTime\": 0, \"title\": "
                 "\"Intro\" },\n  { \"startTime\": 168, \"title\": \"Hearing Aids\", \"img\": "
                 "\"https://example.com/images/hearing_aids.jpg\" } ] }",
                 {At(0, std::nullopt, "Intro"), At(Seconds(168), std::nullopt, "Hearing Aids")}},
        ReadCase{"EveryKeyOfTheFormat",
                 "{\n"
                 "  \"version\": \"1.2.0\",\n"
                 "  \"author\": \"Host\", \"title\": \"Episode 12\", \"podcastName\": \"Show\",\n"
                 "  \"description\": \"d\", \"fileName\": \"ep12.mp3\",\n"
                 "  \"waypoints\": true,\n"
                 "  \"chapters\": [\n"
                 "    {\"startTime\": 0, \"title\": \"Intro\", \"img\": \"a.jpg\", \"url\": "
                 "\"https://e.org\"},\n"
                 "    {\"startTime\": 30.5, \"toc\": false, \"img\": \"b.jpg\"},\n"
                 "    {\"startTime\": 60, \"endTime\": 90.25, \"title\": \"Walk\",\n"
                 "     \"location\": {\"name\": \"Park\", \"geo\": \"geo:30.2,-97.7\", \"osm\": "
                 "\"R113314\", \"title\": 7, \"startTime\": [1]}}\n"
                 "  ]\n"
                 "}\n",
                 {At(0, std::nullopt, "Intro"), At(Seconds(30) + 500 * kMillisecond),
                  At(Seconds(60), Seconds(90) + 250 * kMillisecond, "Walk")}},
        ReadCase{"WholeSecondsOutOfOrderAsGiven",
                 "{\"version\":\"1.2.0\",\"chapters\":[{\"startTime\":120,\"title\":\"b\"},"
                 "{\"startTime\":0,\"title\":\"a\"}]}",
                 {At(Seconds(120), std::nullopt, "b"), At(0, std::nullopt, "a")}},
        ReadCase{
            "TimesOfEveryShape",
            "{\"chapters\": [{\"startTime\": 1.2e2}, {\"startTime\": 1E+2, \"endTime\": "
            "120e-0}, {\"startTime\": 3.3000000000000003}, {\"startTime\": -0}, "
            "{\"startTime\": 0.041708333333}, {\"startTime\": 65.000001}]}",
            {At(Seconds(120)), At(Seconds(100), Seconds(120)), At(Seconds(3) + 300 * kMillisecond),
             At(0), At(kTicksPerSecond * 1001 / 24000), At(Seconds(65) + kMillisecond / 1000)}},
        ReadCase{
            "EveryEscapeInATitle",
            "{\"chapters\": [{\"startTime\": 0, \"title\": "
            "\"q\\\" b\\\\ s\\/ \\u00e9 \\u00E9 \\ud83c\\udfac \\b\\f\\t\\r\\nnext \\u0000\"}]}",
            {At(0, std::nullopt,
                "q\" b\\ s/ \xC3\xA9 \xC3\xA9 \xF0\x9F\x8E\xAC \b\f\t\r\nnext " +
                    std::string(1, '\0'))}},
        ReadCase{"UnicodeAsItStands",
                 "{\"chapters\": [{\"startTime\": 0, \"title\": \"Gr\xC3\xB6\xC3\x9F"
                 "e \xE2\x80\x94 \xF0\x9F\x8E\xAC\"}]}",
                 {At(0, std::nullopt,
                     "Gr\xC3\xB6\xC3\x9F"
                     "e \xE2\x80\x94 \xF0\x9F\x8E\xAC")}},
        ReadCase{"NullsAsNone",
                 "{\"chapters\": [{\"startTime\": 5, \"title\": null, \"endTime\": null}]}",
                 {At(Seconds(5))}},
        ReadCase{"LastOfARepeatedKey",
                 "{\"chapters\": [{\"startTime\": 5}], \"chapters\": [{\"startTime\": 1, "
                 "\"title\": \"a\", \"startTime\": 2, \"title\": \"b\", \"endTime\": 3, "
                 "\"endTime\": null}]}",
                 {At(Seconds(2), std::nullopt, "b")}},
        ReadCase{"ByteOrderMarkAndCrLf",
                 "\xEF\xBB\xBF{\r\n\t\"chapters\" : [\r\n{ \"startTime\" : 1 }\r\n]\r\n}\r\n",
                 {At(Seconds(1))}},
        ReadCase{"PointChapter",
                 "{\"chapters\": [{\"startTime\": 2, \"endTime\": 2}]}",
                 {At(Seconds(2), Seconds(2))}},
        ReadCase{"NoChapters", "{\"version\": \"1.2.0\", \"chapters\": []}", {}}),
    ReadCaseName);

// The byte counts from the start of the file, not of the line: in the row with the literal tru, 35
// bytes fill the first two lines and the closing brace is the 20th of the third, so byte 55. A
// line break inside a string still counts to the line it ends, and is shown as <U+000A>.
RaisedError NotJson(int line, int byte, const std::string& read) {
  return InvalidInput("Die JSON-Datei ist in Zeile " + std::to_string(line) + ", Byte " +
                      std::to_string(byte) + ", nicht lesbar: '" + read + "'");
}

RaisedError BrokenOff(int line) {
  return InvalidInput("Die JSON-Datei bricht in Zeile " + std::to_string(line) +
                      " ab, ehe ihr Wert vollst\xE4ndig ist");
}

// One message serves a top value that is no object, a missing key, and a key whose value is an
// object or null instead of an array. An empty array is no error.
const RaisedError kNoChapters = InvalidInput(
    "Die JSON-Datei ist kein Objekt mit dem Schl\xFCssel \"chapters\", der Liste der Kapitel");

// Chapters count from 1. A number below 0 is refused, yet -0 reads as 0. Size is judged elsewhere:
// 1e30 is a valid number but past the tick range and raises the overflow error, while 1e400 does
// not fit a double and is reported as unreadable JSON.
RaisedError BadTime(int chapter, const std::string& key) {
  return InvalidInput("Kapitel " + std::to_string(chapter) + " der JSON-Datei: \"" + key +
                      "\" ist keine Zahl von Sekunden ab 0");
}

// JSON the library refuses, by line and byte (the first counted from 1), with what it read
// there; files that are JSON but no chapter file; chapters the model cannot hold.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ReadPodcastListTest,
    testing::Values(
        ReadCase{"NoKeyString", "{x", {}, NotJson(1, 2, "{x")},
        ReadCase{"BadLiteralOnItsLine",
                 "{\"chapters\": [\n  {\"startTime\": 0},\n  {\"startTime\": tru}\n]}",
                 {},
                 NotJson(3, 55, "\"startTime\": tru}")},
        ReadCase{
            "TrailingComma", "{\"chapters\": [{\"startTime\": 0},]}", {}, NotJson(1, 32, "0},]")},
        ReadCase{"TextAfterTheObject", "{\"chapters\": []}\n0:00 Intro\n", {}, NotJson(2, 18, "0")},
        ReadCase{"LineBreakInAString",
                 "{\"chapters\": [{\"startTime\": 0, \"title\": \"a\nb\"}]}",
                 {},
                 NotJson(1, 43, "\"a<U+000A>")},
        ReadCase{"LoneSurrogate",
                 "{\"chapters\": [{\"startTime\": 0, \"title\": \"\\ud83c\"}]}",
                 {},
                 NotJson(1, 48, "\"\\ud83c\"")},
        ReadCase{"NotUtf8",
                 "{\"chapters\": [{\"startTime\": 0, \"title\": \"Gr\xFC\xDF\"}]}",
                 {},
                 NotJson(1, 44, "\"Gr\xFC")},
        ReadCase{"NumberPastADouble",
                 "{\"chapters\": [{\"startTime\": 1e400}]}",
                 {},
                 NotJson(1, 33, "1e400")},
        ReadCase{"Empty", "", {}, BrokenOff(1)},
        ReadCase{"BrokenOff", "{\"chapters\": [\n{\"startTime\": 0},\n", {}, BrokenOff(3)},
        ReadCase{"TopArray", "[{\"startTime\": 0}]", {}, kNoChapters},
        ReadCase{"TopNumber", "12", {}, kNoChapters},
        ReadCase{"NoChaptersKey", "{\"version\": \"1.2.0\", \"chapter\": []}", {}, kNoChapters},
        ReadCase{"ChaptersAnObject", "{\"chapters\": {\"startTime\": 0}}", {}, kNoChapters},
        ReadCase{"ChaptersNull", "{\"chapters\": null}", {}, kNoChapters},
        ReadCase{"ChapterANumber",
                 "{\"chapters\": [{\"startTime\": 0}, 5]}",
                 {},
                 InvalidInput("Kapitel 2 der JSON-Datei ist kein Objekt")},
        ReadCase{"ChapterAnArray",
                 "{\"chapters\": [[{\"startTime\": 0}]]}",
                 {},
                 InvalidInput("Kapitel 1 der JSON-Datei ist kein Objekt")},
        ReadCase{"NoStart",
                 "{\"chapters\": [{\"startTime\": 0}, {\"title\": \"x\", \"endTime\": 5}]}",
                 {},
                 InvalidInput("Kapitel 2 der JSON-Datei hat keinen Schl\xFCssel \"startTime\"")},
        ReadCase{"StartAString",
                 "{\"chapters\": [{\"startTime\": \"12\"}]}",
                 {},
                 BadTime(1, "startTime")},
        ReadCase{
            "StartNull", "{\"chapters\": [{\"startTime\": null}]}", {}, BadTime(1, "startTime")},
        ReadCase{
            "StartTrue", "{\"chapters\": [{\"startTime\": true}]}", {}, BadTime(1, "startTime")},
        ReadCase{"StartAnObject",
                 "{\"chapters\": [{\"startTime\": {\"s\": 1}}]}",
                 {},
                 BadTime(1, "startTime")},
        ReadCase{"StartNegative",
                 "{\"chapters\": [{\"startTime\": 0}, {\"startTime\": -0.5}]}",
                 {},
                 BadTime(2, "startTime")},
        ReadCase{"EndAnArray",
                 "{\"chapters\": [{\"startTime\": 0, \"endTime\": []}]}",
                 {},
                 BadTime(1, "endTime")},
        ReadCase{"EndNegative",
                 "{\"chapters\": [{\"endTime\": -1, \"startTime\": 0}]}",
                 {},
                 BadTime(1, "endTime")},
        ReadCase{
            "EndBeforeStart",
            "{\"chapters\": [{\"startTime\": 10, \"endTime\": 9.999}]}",
            {},
            InvalidInput("Kapitel 1 der JSON-Datei endet vor seinem Anfang: \"endTime\" liegt vor "
                         "\"startTime\"")},
        ReadCase{"TitleANumber",
                 "{\"chapters\": [{\"startTime\": 0}, {\"startTime\": 1, \"title\": 3}]}",
                 {},
                 InvalidInput("Kapitel 2 der JSON-Datei: \"title\" ist kein Text")},
        ReadCase{"TitleAnObject",
                 "{\"chapters\": [{\"title\": {\"de\": \"x\"}, \"startTime\": 1}]}",
                 {},
                 InvalidInput("Kapitel 1 der JSON-Datei: \"title\" ist kein Text")},
        ReadCase{"PastTheTickRange",
                 "{\"chapters\": [{\"startTime\": 1e30}]}",
                 {},
                 testutil::IntOverflow()}),
    ReadCaseName);

struct SignsCase {
  const char* text;
  bool bears;
};

// The signs are the shape of the file's start: what follows the first "startTime" is the
// reader's to judge.
TEST(LooksLikePodcastListTest, IsAnObjectWithAnArrayOfChaptersWithStarts) {
  // The look stops at the first startTime, so a text that is cut off or turns to garbage after it
  // still passes, as does a start that is no number. An empty array passes too. The first chapter
  // decides: if it has no startTime, one in the second does not help. A key named chapters inside
  // another object does not count, only the one at the top.
  for (const SignsCase& c : {
           SignsCase{"{\"version\": \"1.2.0\", \"chapters\": [{\"startTime\": 0}]}", true},
           SignsCase{"\xEF\xBB\xBF\n {\"author\": {\"chapters\": 1}, \"chapters\": [{\"img\": "
                     "[1, {}], \"startTime\": \"soon\"",
                     true},
           SignsCase{"{\"chapters\": []}", true},
           SignsCase{"{\"chapters\": [{\"startTime\": 0}, 5] garbage", true},
           SignsCase{"{\"chapters\": [{\"title\": \"x\"}, {\"startTime\": 0}]}", false},
           SignsCase{"{\"chapters\": [5]}", false},
           SignsCase{"{\"chapters\": {\"startTime\": 0}}", false},
           SignsCase{"{\"version\": \"1.2.0\"}", false},
           SignsCase{"{\"other\": [{\"startTime\": 0}]}", false},
           SignsCase{"[{\"startTime\": 0}]", false},
           SignsCase{"{\"chapters\" [{\"startTime\": 0}]}", false},
           SignsCase{"0:00 Intro\n", false},
           SignsCase{"", false},
       }) {
    // The rows have no names, so the text itself tells which one failed, and the loop goes on to
    // the others.
    EXPECT_EQ(c.bears, LooksLikePodcastList(c.text)) << c.text;
  }
}

TEST(WritePodcastListTest, WritesAChapterALineWithItsOwnEndAndTheFilmsLengthLast) {
  // The three chapters cover the three sources of an end: its own, 0.5; none, so the key is left
  // out; and for the last one the film's length, 3600. The untitled second chapter gets its name
  // from its place, Chapter 02.
  const ChapterList list{.chapters = {At(0, 500 * kMillisecond, "Intro"), At(Seconds(12)),
                                      At(Seconds(90) + 40 * kMillisecond, std::nullopt, "Outro")},
                         .length = Seconds(3600),
                         .media = {}};
  EXPECT_EQ(
      "{\n"
      "  \"version\": \"1.2.0\",\n"
      "  \"chapters\": [\n"
      "    {\"startTime\": 0, \"title\": \"Intro\", \"endTime\": 0.5},\n"
      "    {\"startTime\": 12, \"title\": \"Chapter 02\"},\n"
      "    {\"startTime\": 90.04, \"title\": \"Outro\", \"endTime\": 3600}\n"
      "  ]\n"
      "}\n",
      WritePodcastList(list, kPalFrameRate));
  // Without a length the last chapter gets no end, so 3600 must vanish from the text.
  ChapterList unended = list;
  unended.length.reset();
  EXPECT_EQ(std::string::npos, WritePodcastList(unended, kPalFrameRate).find("3600"));
  EXPECT_EQ("{\n  \"version\": \"1.2.0\",\n  \"chapters\": []\n}\n",
            WritePodcastList({}, kPalFrameRate));
}

TEST(WritePodcastListTest, EscapesWhatJsonNeedsAndKeepsUtf8) {
  // Only quotes, backslashes and control characters below U+0020 are escaped, in the short form
  // where JSON has one, else as four lower-case hex digits. The slash, U+007F and UTF-8 stay as
  // they are. The NUL is appended as a string of its own because a literal would be taken to end
  // there.
  const ChapterList list{.chapters = {At(0, std::nullopt,
                                         "\"q\" \\ / \t\r\n\x01\x1F\x7F \xC3\xA9 "
                                         "\xF0\x9F\x8E\xAC " +
                                             std::string(1, '\0'))},
                         .length = std::nullopt,
                         .media = {}};
  // The closing quote and brace belong to the searched text, so it also shows that nothing was
  // lost after the NUL and that no endTime follows.
  EXPECT_NE(std::string::npos,
            WritePodcastList(list, kPalFrameRate)
                .find("\"title\": \"\\\"q\\\" \\\\ / \\t\\r\\n\\u0001\\u001f\x7F \xC3\xA9 "
                      "\xF0\x9F\x8E\xAC \\u0000\"}"));
}

// What the writer makes, the reader reads back as the same chapters, at times with no finite
// decimal too, and with the titles that need escapes.
TEST(WritePodcastListTest, ReadsBackThroughTheReader) {
  // Multiplied before it is divided, as 1001 / 24000 alone would be 0 in whole numbers.
  const Ticks filmFrame = kTicksPerSecond * 1001 / 24000;
  // The values stand at the edges: an end of a single tick, film frames and 5/75 of a second,
  // whose decimals never end, a late start, and the largest tick value as the length. The writer
  // must give enough digits for the reader to round to the very same tick, since no tolerance is
  // allowed.
  const ChapterList list{
      .chapters = {At(0, 1, "\"a\"\n\\b\t\xC3\xA9"), At(filmFrame, 2 * filmFrame, ""),
                   At(5 * kTicksPerSecond / 75, std::nullopt, "cd frame"),
                   At(Seconds(20914675), std::nullopt, std::string(1, '\0'))},
      .length = std::numeric_limits<Ticks>::max(),
      .media = {}};
  // Writes through the table's row and WriteChapterList instead of calling the writer directly, so
  // the checks on order and negative times run as well and must let these chapters pass.
  const ChapterList back = ReadPodcastList(
      WriteChapterList(FindChapterFormat("podcast"), list, kPalFrameRate), kPalFrameRate);
  // Three things differ after the trip by design: the empty title has become the name that was
  // written for it, the film's length has become the last chapter's end, and the list's own length
  // is unset because the file holds no separate one.
  ChapterList expected = list;
  expected.chapters[1].title = "Chapter 02";
  expected.chapters.back().end = list.length;
  expected.length.reset();
  EXPECT_EQ(expected, back);
}

TEST(PodcastRowTest, TakesStartsThatDoNotGoBackAndAnOptionalLastEnd) {
  const ChapterFormat& podcast = FindChapterFormat("podcast");
  EXPECT_EQ(".json", podcast.extension);
  // The table holds the reader wrapped in PassingNothingOver, so the address of that instantiation
  // is compared; the writer and the signs are entered directly.
  EXPECT_EQ(&PassingNothingOver<ReadPodcastList>, podcast.reader);
  EXPECT_EQ(&WritePodcastList, podcast.writer);
  EXPECT_EQ(&LooksLikePodcastList, podcast.signs);
  EXPECT_TRUE(podcast.titles);
  EXPECT_FALSE(podcast.signedTimes);
  // Equal starts are allowed; only a start before the previous one is refused when writing. The
  // reader has no such rule and returns chapters in the order of the file.
  EXPECT_EQ(StartOrder::kNonDecreasing, podcast.order);
  EXPECT_EQ(LastEnd::kOptional, podcast.lastEnd);
  // Starts at 2 s and then 1 s, so the error names chapter 2 as the one that goes back. It is
  // raised before any text is returned.
  const ChapterList backwards{
      .chapters = {At(Seconds(2)), At(Seconds(1))}, .length = {}, .media = {}};
  EXPECT_EQ(InvalidInput("Kapitel 2 beginnt vor Kapitel 1; das Kapitelformat podcast verlangt "
                         "aufsteigende Anf\xE4nge"),
            ErrorRaisedBy([&] { WriteChapterList(podcast, backwards, kPalFrameRate); }));
  // One tick before zero is enough to be refused, and with a single chapter the rule on order
  // cannot be what raises the error.
  const ChapterList negative{.chapters = {At(-1)}, .length = {}, .media = {}};
  EXPECT_EQ(
      InvalidInput("Kapitel 1 liegt vor dem Filmanfang; das Kapitelformat podcast kennt keine "
                   "negativen Zeiten"),
      ErrorRaisedBy([&] { WriteChapterList(podcast, negative, kPalFrameRate); }));
}

}  // namespace
}  // namespace chapmark::formats
