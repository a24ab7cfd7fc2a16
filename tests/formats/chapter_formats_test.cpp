/*
 * Checks the table of chapter formats: that a name leads to the right row, and that writing
 * through a row applies its rules on signs, order and film length before its writer runs. Some
 * tests compare a row's fields and function pointers, and those for the default list and the
 * project also convert through them. ChapterRulesTest builds rows of its own around CountingWriter
 * to see a rule apart from any real format; PlainListRulesTest then sends real rows through the
 * same call. Errors are caught as values, with an empty optional where nothing was raised.
 */
#include "formats/chapter_formats.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dvdlab_list.h"
#include "formats/ffmetadata_list.h"
#include "formats/mp4chaps_list.h"
#include "formats/ogm_list.h"
#include "formats/youtube_list.h"
#include "support/caught_error.h"
#include "support/chapter_positions.h"
#include "support/printers.h"

namespace chapmark::formats {
namespace {

using testutil::ChaptersAt;
using testutil::StartsRead;
using testutil::Timing;
using testutil::Written;

// The conversions name their files after the default format and convert through its row.
TEST(DefaultChapterFormatTest, IsTheDvdlabList) {
  const ChapterFormat& format = DefaultChapterFormat();
  EXPECT_EQ("dvdlab", format.name);
  EXPECT_EQ(".txt", format.extension);
  // Addresses are compared, not contents: the default has to be the very row that the lookup by
  // name finds.
  EXPECT_EQ(&format, &FindChapterFormat("dvdlab"));
  // At the NTSC rate a frame lasts 1001 units of 1/30000 s, so these are frame 1, frame 30
  // (00:00:01:00) and one frame before the start.
  const std::vector<Position> positions = {1001, 30030, -1001};
  EXPECT_EQ(Written(WriteDvdlabList, positions, {.rate = kNtscFrameRate, .duration = {}}),
            WriteChapterList(format, ChaptersAt(positions), kNtscFrameRate));
  // The text holds the first two positions alone, so the negative one is left off the expected
  // list.
  EXPECT_EQ(std::vector<Position>(positions.begin(), positions.end() - 1),
            StartsRead(format.reader, "00:00:00:01\r\n00:00:01:00\r\n", kNtscFrameRate));
}

// The project is a row of its own: read from its markers, merged into its base, and written
// as a project of the markers alone. It holds no titles and no ends, but signs.
TEST(ProjectFormatTest, IsTheRowOfTheProject) {
  const ChapterFormat& project = ProjectFormat();
  EXPECT_EQ("wbp", project.name);
  EXPECT_EQ(".wbp", project.extension);
  EXPECT_EQ(&project, &FindChapterFormat("wbp"));
  EXPECT_FALSE(project.titles);
  EXPECT_TRUE(project.signedTimes);
  EXPECT_EQ(std::vector<Position>({-1200, 30000}),
            StartsRead(project.reader, "[Ruler]\nMarkerPosition0=-1200 30000 \n"));
  // Called without a base, the writer makes a new project with CR LF line ends and a marker count,
  // and puts a blank after each position, the last one included.
  EXPECT_EQ("[Ruler]\r\nMarkerNo=2\r\nMarkerPosition0=-1200 30000 \r\n",
            Written(project.writer, {-1200, 30000}));
  // With a base, the other section stays as it was, the old markers 1 and 2 give way to 7 and the
  // count is added. The line ends follow the base, here a bare LF.
  EXPECT_EQ("[A]\nk=v\n[Ruler]\nMarkerNo=1\nMarkerPosition0=7 \n",
            WriteChapterList(project, ChaptersAt({7}), kPalFrameRate,
                             "[A]\nk=v\n[Ruler]\nMarkerPosition0=1 2 \n"));
}

// A text without a Ruler section is no project with markers, whatever else it holds (a file of
// another editor, given as a project): the reader finds none and passes it over, where a Ruler
// section without markers is a project without them.
TEST(ProjectFormatTest, PassesOverATextWithoutRulerSection) {
  const ChapterFormat& project = ProjectFormat();
  // The text does contain a MarkerPosition0 line, but under no Ruler section, so it must not be
  // taken for a marker.
  const ListRead kdenlive = project.reader(
      "<?xml version='1.0'?>\n<mlt>\n MarkerPosition0=30000\n</mlt>\n", kPalFrameRate);
  EXPECT_TRUE(kdenlive.list.chapters.empty());
  EXPECT_EQ(std::optional<PassedOver>(NoMarkerSection{}), kdenlive.passedOver);
  EXPECT_EQ(std::optional<PassedOver>(NoMarkerSection{}),
            project.reader("", kPalFrameRate).passedOver);
  // The section's name counts in any case, and a section without markers is still a project. In
  // both of these, as with a real marker, nothing is reported as passed over.
  for (const char* text :
       {"[ruler]\r\n", "[Ruler]\nZoom=4\n", "[Ruler]\nMarkerPosition0=1200 \n"}) {
    EXPECT_EQ(std::nullopt, project.reader(text, kPalFrameRate).passedOver) << text;
  }
}

// A project's positions are 32 bits of 1/30000 s: a start past them is the overflow error,
// one between two units the nearer, half a unit away from zero.
TEST(ProjectFormatTest, TakesTheNearestPositionAndNoneBeyondThem) {
  const ChapterFormat& project = ProjectFormat();
  // Sets the start directly in ticks, because ChaptersAt takes whole positions and could not place
  // one between two units.
  const auto written = [&project](Ticks start) {
    return WriteChapterList(
        project,
        {.chapters = {{.start = start, .end = {}, .title = {}, .colour = {}, .note = {}}},
         .length = {},
         .media = {}},
        kPalFrameRate);
  };
  // One and a half units go to 2, and one tick less goes to 1. On the negative side minus one and
  // a half goes to -2, away from zero, where rounding half up would give -1.
  EXPECT_EQ(Written(project.writer, {2}), written(2 * kTicksPerUnit - kTicksPerUnit / 2));
  EXPECT_EQ(Written(project.writer, {1}), written(2 * kTicksPerUnit - kTicksPerUnit / 2 - 1));
  EXPECT_EQ(Written(project.writer, {-2}), written(-2 * kTicksPerUnit + kTicksPerUnit / 2));
  // The largest position still passes; one unit more raises the overflow error.
  EXPECT_EQ(Written(project.writer, {2147483647}), written(TicksOfPosition(2147483647)));
  EXPECT_EQ(testutil::IntOverflow(),
            testutil::ErrorRaisedBy([&] { written(TicksOfPosition(2147483647) + kTicksPerUnit); }));
  EXPECT_EQ(testutil::IntOverflow(), testutil::ErrorRaisedBy([&] {
              // The smallest position is spelled as a subtraction because 2147483648 without its
              // sign does not fit an int.
              written(TicksOfPosition(-2147483647 - 1) - kTicksPerUnit);
            }));
}

// The rows of the video tools' formats: ffmpeg refuses an END before its START, which is the
// next chapter's; the OGM list has no ends and takes its chapters in any order. None has a sign.
TEST(FindChapterFormatTest, FindsTheRowOfEachFormat) {
  // The fields of a row that differ between the two formats; what they have in common is checked
  // directly in the loop.
  struct Row {
    std::string_view name;
    std::string_view extension;
    ChapterReader reader;
    ChapterWriter writer;
    ChapterNotes notes;
    StartOrder order;
    LastEnd lastEnd;
  };
  // Readers are compared as function pointers, so the expected one must name the same instance of
  // PassingNothingOver that the table uses, not the bare reader that it wraps.
  for (const Row& row :
       {Row{"ffmetadata", ".ffmeta", PassingNothingOver<ReadFfmetadataList>, WriteFfmetadataList,
            FfmetadataNotes, StartOrder::kNonDecreasing, LastEnd::kOptional},
        Row{"ogm", ".txt", PassingNothingOver<ReadOgmList>, WriteOgmList, nullptr, StartOrder::kAny,
            LastEnd::kNone}}) {
    const ChapterFormat& format = FindChapterFormat(row.name);
    EXPECT_EQ(row.name, format.name);
    EXPECT_EQ(row.extension, format.extension) << row.name;
    EXPECT_EQ(row.reader, format.reader) << row.name;
    EXPECT_EQ(row.writer, format.writer) << row.name;
    EXPECT_EQ(row.notes, format.notes) << row.name;
    EXPECT_TRUE(format.titles) << row.name;
    EXPECT_FALSE(format.signedTimes) << row.name;
    EXPECT_EQ(row.order, format.order) << row.name;
    EXPECT_EQ(row.lastEnd, format.lastEnd) << row.name;
    EXPECT_FALSE(format.emptyFileFirst) << row.name;
  }
}

TEST(FindChapterFormatTest, AnUnknownNameIsAnErrorNamingTheKnownOnes) {
  const auto error = testutil::ErrorRaisedBy([] { FindChapterFormat("dvd-lab"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(ErrorKind::EConvertError, error->kind);
  // Position 0 means that the message starts with this text. The names after "dvdlab" are left
  // open, so a new format does not break the test.
  EXPECT_EQ(0u,
            error->message.find("'dvd-lab' ist kein bekanntes Kapitelformat; bekannt sind: dvdlab"))
      << error->message;
}

// A name is a name in any case, as users write them: "OGM", "WebVTT".
TEST(FindChapterFormatTest, TakesANameInAnyCase) {
  for (const ChapterFormat& format : ChapterFormats()) {
    std::string upper(format.name);
    for (char& c : upper) {
      // toupper is defined for the values of an unsigned char and EOF; a plain char may be
      // negative, hence the cast.
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(&format, &FindChapterFormat(upper)) << upper;
  }
  EXPECT_EQ(&FindChapterFormat("webvtt"), &FindChapterFormat("WebVTT"));
  // Case is forgiven but a trailing blank is not: the name is not trimmed.
  EXPECT_TRUE(testutil::ErrorRaisedBy([] { FindChapterFormat("ogm "); }));
}

// Writes "<count>|<film length or ->" so that a test sees what reached the writer.
std::string CountingWriter(const ChapterList& list, FrameRate /*rate*/) {
  // The length is turned back from ticks into units: two chapters and a film length of 9 units
  // give "2|9", and no length gives "2|-".
  return std::to_string(list.chapters.size()) + "|" +
         (list.length ? std::to_string(*list.length / kTicksPerUnit) : "-");
}

// One combination of order and end rule, tried on a list of positions. The film length is
// optional, since its absence is itself a case.
struct RuleCase {
  const char* what;
  StartOrder order;
  LastEnd lastEnd;
  std::vector<Position> positions;
  std::optional<Position> duration;
  const char* messageStart;  ///< nullptr: the list is written
};

class ChapterRulesTest : public testing::TestWithParam<RuleCase> {};

// The format is made up in the test, so the outcome hangs on the two rules and the refusal of
// negative times, not on a real row.
TEST_P(ChapterRulesTest, AreCheckedBeforeTheWriterSeesThePositions) {
  const RuleCase& rule = GetParam();
  // The fields left out, such as the notes, take their defaults. A null reader does no harm
  // because nothing is read here.
  const ChapterFormat format{.name = "test",
                             .extension = ".t",
                             .reader = nullptr,
                             .writer = CountingWriter,
                             .signedTimes = false,
                             .order = rule.order,
                             .lastEnd = rule.lastEnd,
                             .emptyFileFirst = false};
  const ChapterList list = ChaptersAt(rule.positions, {.duration = rule.duration});
  if (rule.messageStart == nullptr) {
    // The writer's own result for the untouched list is the measure, so this also shows that the
    // check hands on the chapters and the length unchanged.
    EXPECT_EQ(CountingWriter(list, kPalFrameRate), WriteChapterList(format, list, kPalFrameRate));
    return;
  }
  const auto error =
      testutil::ErrorRaisedBy([&] { WriteChapterList(format, list, kPalFrameRate); });
  ASSERT_TRUE(error);
  EXPECT_EQ(ErrorKind::EConvertError, error->kind);
  // Only the beginning is compared, so a row can stop at the part that tells its rule from the
  // others.
  EXPECT_EQ(0u, error->message.find(rule.messageStart)) << error->message;
}

// Chapters are counted from one in the messages: in {0, -1} the second is named. The film length
// is treated in three ways. kNone ignores it, so a length of 2 passes with a chapter at 3.
// kOptional checks it when given: with the last start at 3, a length of 3 passes and 2 does not.
// kRequired demands it even for an empty list and wants it later than the last start, so 3 after a
// start at 3 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, ChapterRulesTest,
    testing::Values(
        RuleCase{"any order", StartOrder::kAny, LastEnd::kNone, {5, 3, 3}, std::nullopt, nullptr},
        RuleCase{"negative",
                 StartOrder::kAny,
                 LastEnd::kNone,
                 {0, -1},
                 std::nullopt,
                 "Kapitel 2 liegt vor dem Filmanfang; das Kapitelformat test kennt keine"},
        RuleCase{"repeat allowed",
                 StartOrder::kNonDecreasing,
                 LastEnd::kOptional,
                 {0, 3, 3},
                 3,
                 nullptr},
        RuleCase{"going back",
                 StartOrder::kNonDecreasing,
                 LastEnd::kOptional,
                 {0, 3, 2},
                 std::nullopt,
                 "Kapitel 3 beginnt vor Kapitel 2; das Kapitelformat test"},
        RuleCase{"repeat refused",
                 StartOrder::kAscending,
                 LastEnd::kRequired,
                 {0, 3, 3},
                 9,
                 "Kapitel 3 beginnt nicht nach Kapitel 2"},
        RuleCase{"no duration",
                 StartOrder::kAscending,
                 LastEnd::kRequired,
                 {0, 3},
                 std::nullopt,
                 "Das Kapitelformat test braucht die Filml\xE4nge (Option -d)"},
        RuleCase{"no duration, no chapter",
                 StartOrder::kAscending,
                 LastEnd::kRequired,
                 {},
                 std::nullopt,
                 "Das Kapitelformat test braucht"},
        RuleCase{"empty last chapter",
                 StartOrder::kAscending,
                 LastEnd::kRequired,
                 {0, 3},
                 3,
                 "Die Filml\xE4nge endet nicht nach dem Anfang des letzten Kapitels"},
        RuleCase{"ends before the last start",
                 StartOrder::kNonDecreasing,
                 LastEnd::kOptional,
                 {0, 3},
                 2,
                 "Die Filml\xE4nge endet vor dem Anfang"},
        RuleCase{"duration unused", StartOrder::kAny, LastEnd::kNone, {0, 3}, 2, nullptr}),
    [](const testing::TestParamInfo<RuleCase>& param) {
      // GoogleTest accepts letters, digits and underscores in the name of a case, so the blanks
      // and the comma of the description are replaced: "no duration, no chapter" becomes
      // "no_duration__no_chapter".
      std::string name = param.param.what;
      for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

// The rows of the plain "time title" lists: their files, functions and rules.
TEST(PlainListRowsTest, HaveTheirFunctionsAndExtension) {
  const ChapterFormat& youtube = FindChapterFormat("youtube");
  EXPECT_EQ(".txt", youtube.extension);
  EXPECT_EQ(&PassingNothingOver<ReadYoutubeList>, youtube.reader);
  EXPECT_EQ(&WriteYoutubeList, youtube.writer);
  EXPECT_EQ(&YoutubeNotes, youtube.notes);
  const ChapterFormat& mp4chaps = FindChapterFormat("mp4chaps");
  EXPECT_EQ(".txt", mp4chaps.extension);
  EXPECT_EQ(&PassingNothingOver<ReadMp4chapsList>, mp4chaps.reader);
  EXPECT_EQ(&WriteMp4chapsList, mp4chaps.writer);
  // A row may hold a null pointer here, so a caller has to test it before the call.
  EXPECT_EQ(nullptr, mp4chaps.notes);
}

// Like RuleCase, but the rules come from a real row that is found by name, and the message is
// given in full.
struct RowRuleCase {
  const char* format;
  std::vector<Position> positions;
  std::optional<Position> duration;
  const char* message;  ///< nullptr: the list is written
};

class PlainListRulesTest : public testing::TestWithParam<RowRuleCase> {};

// Runs a list through the looked-up row, so a changed rule in the table shows here even if the
// check itself still works.
TEST_P(PlainListRulesTest, AreThoseOfItsRow) {
  const RowRuleCase& rule = GetParam();
  const ChapterFormat& format = FindChapterFormat(rule.format);
  const ChapterList list = ChaptersAt(rule.positions, {.duration = rule.duration});
  const auto error =
      testutil::ErrorRaisedBy([&] { WriteChapterList(format, list, kPalFrameRate); });
  if (rule.message == nullptr) {
    EXPECT_EQ(std::nullopt, error);
    // Calling the row's writer directly must give the same text: once the rules are met,
    // WriteChapterList adds nothing of its own.
    EXPECT_EQ(format.writer(list, kPalFrameRate), WriteChapterList(format, list, kPalFrameRate));
    return;
  }
  // Kind and complete message are compared, the closing part with the format's name and its demand
  // included.
  EXPECT_EQ((testutil::RaisedError{ErrorKind::EConvertError, rule.message}), error);
}

// Starts of 0 and 1 are 1/30000 s apart and already count as ascending. A film length of 1 is
// ignored by youtube and mp4chaps, whose last chapters have no end, but refused by audacity when
// the last chapter starts at 300000. No name function is given, so GoogleTest numbers these cases
// and a row put in between renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainListRulesTest,
    testing::Values(
        RowRuleCase{"youtube", {0, 1, 300000}, 1, nullptr},  // no end of its own to check
        RowRuleCase{"youtube",
                    {0, 300000, 300000},
                    std::nullopt,
                    "Kapitel 3 beginnt nicht nach Kapitel 2; das Kapitelformat youtube verlangt "
                    "aufsteigende Anf\xE4nge"},
        RowRuleCase{"youtube",
                    {0, -1},
                    std::nullopt,
                    "Kapitel 2 liegt vor dem Filmanfang; das Kapitelformat youtube kennt keine "
                    "negativen Zeiten"},
        RowRuleCase{"mp4chaps", {300000, 0, 0}, 1, nullptr},
        RowRuleCase{"mp4chaps",
                    {0, -1},
                    std::nullopt,
                    "Kapitel 2 liegt vor dem Filmanfang; das Kapitelformat mp4chaps kennt keine "
                    "negativen Zeiten"},
        RowRuleCase{"audacity", {300000, 0, 0}, 300000, nullptr},  // Audacity sorts its labels
        RowRuleCase{"audacity",
                    {0, -1},
                    std::nullopt,
                    "Kapitel 2 liegt vor dem Filmanfang; das Kapitelformat audacity kennt keine "
                    "negativen Zeiten"},
        RowRuleCase{"audacity",
                    {0, 300000},
                    1,
                    "Die Filml\xE4nge endet vor dem Anfang des "
                    "letzten Kapitels"},
        RowRuleCase{"cue",
                    {0, 300000, 300000},
                    std::nullopt,
                    "Kapitel 3 beginnt nicht nach Kapitel 2; das Kapitelformat cue verlangt "
                    "aufsteigende Anf\xE4nge"},
        RowRuleCase{"cue",
                    {-1, 0},
                    std::nullopt,
                    "Kapitel 1 liegt vor dem Filmanfang; das Kapitelformat cue kennt keine "
                    "negativen Zeiten"}));

TEST(RequireReaderTest, RefusesAFormatThatIsOnlyWritten) {
  // Must return without raising; an exception here would fail the test before the refusal is
  // tried.
  RequireReader(DefaultChapterFormat());
  // The null reader is what marks a format as one that can only be written. The fields not named
  // keep their defaults and play no part.
  const ChapterFormat writeOnly{
      .name = "w", .extension = ".w", .reader = nullptr, .writer = CountingWriter};
  EXPECT_EQ((testutil::RaisedError{ErrorKind::EConvertError,
                                   "Das Kapitelformat w kann nur geschrieben, nicht gelesen "
                                   "werden"}),
            testutil::ErrorRaisedBy([&] { RequireReader(writeOnly); }));
}

}  // namespace
}  // namespace chapmark::formats
