/*
 * Checks the CUE sheet reader, the function that recognises such a sheet, and the writer. Expected
 * chapters are built from whole CD frames of 1/75 second, so sheet times and ticks compare
 * exactly. The reading tests go from sheet text to chapters and media or to the error that refuses
 * the sheet, the writing tests from a chapter list to the full text, and the last test sends one
 * list through both. Reader and writer are handed the rate of 25 frames a second here, yet the
 * expected times still count 75 frames to a second.
 */
#include "formats/cue_list.h"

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

// At 441 ticks a nanosecond this is exactly 5,880,000,000, so multiples of it carry no rounding
// error. It is also even, which lets the rounding test hit the middle of a frame.
constexpr Ticks kFrame = kTicksPerSecond / 75;

// A chapter without an end at `frames` CD frames.
Chapter AtFrame(Ticks frames, std::string title) {
  // The round trip at the end compares whole chapters, so what a sheet does not carry has to stay
  // empty here.
  return {.start = frames * kFrame,
          .end = std::nullopt,
          .title = std::move(title),
          .colour = {},
          .note = {}};
}

// An episode's sheet as tools write it, and as mkvmerge and libcue read it: CR LF, a pregap
// before track 2.
const std::string kEpisode =
    "PERFORMER \"Host Name\"\r\nTITLE \"Episode 12\"\r\nFILE \"episode.mp3\" MP3\r\n"
    "  TRACK 01 AUDIO\r\n    TITLE \"Intro\"\r\n    PERFORMER \"Host Name\"\r\n"
    "    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n"
    "    TITLE \"Gr\xC3\xB6\xC3\x9F"
    "e & Q=A #2; done\"\r\n    INDEX 00 00:09:70\r\n    INDEX 01 00:10:00\r\n"
    "  TRACK 03 AUDIO\r\n    TITLE \"Outro\"\r\n    INDEX 01 00:40:37\r\n";

class ReadCueListTest : public testing::TestWithParam<ChaptersCase> {};

// A row holds its name, the sheet, the expected chapters and the expected error. A refused sheet
// gives no chapters even where earlier tracks were good, as in LastTrackWithoutAStart.
TEST_P(ReadCueListTest, GivesTheTracksAsChaptersOrRefusesTheSheet) {
  testutil::ExpectChaptersRead(ReadCueList, GetParam());
}

// INDEX 01 sets the start and other index numbers do not: track 2 of the episode has INDEX 00 at
// 00:09:70 but starts at 00:10:00, frame 750. Minutes may pass 99, so 125:30:74 is (125 * 60 + 30)
// * 75 + 74 = 564824 frames, while seconds stop at 59 and frames at 74. A track without INDEX 01
// is refused whether another track follows or the sheet ends, and the message names the line of
// the track itself.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ReadCueListTest,
    testing::Values(
        ChaptersCase{"Empty", "", {}, {}},
        ChaptersCase{"EpisodeWithPregapAndPerformers",
                     kEpisode,
                     {AtFrame(0, "Intro"),
                      AtFrame(750,
                              "Gr\xC3\xB6\xC3\x9F"
                              "e & Q=A #2; done"),
                      AtFrame(40 * 75 + 37, "Outro")},
                     {}},
        ChaptersCase{"ByteOrderMarkAndRemarks",
                     "\xEF\xBB\xBFREM GENRE Podcast\nREM COMMENT \"x\"\nFILE \"a.wav\" WAVE\n"
                     "TRACK 1 AUDIO\nFLAGS DCP\nISRC ABCDE1234567\nINDEX 1 00:01:00\n",
                     {AtFrame(75, "")},
                     {}},
        ChaptersCase{"MinutesPastNinetyNine",
                     "FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 125:30:74\n",
                     {AtFrame((125 * 60 + 30) * 75 + 74, "")},
                     {}},
        ChaptersCase{"NoEscapesInTitles",
                     "TRACK 01 AUDIO\nTITLE \"back\\slash \\\"quoted\\\" end\"\nINDEX 01 0:0:0\n",
                     {AtFrame(0, "back\\slash \\\"quoted\\\" end")},
                     {}},
        ChaptersCase{"UnquotedTitleAsMkvmergeReadsIt",
                     "TRACK 01 AUDIO\n\tTITLE Unquoted title words  \nINDEX 01 00:00:01\n",
                     {AtFrame(1, "Unquoted title words")},
                     {}},
        ChaptersCase{"TitleAfterTheIndexAndFurtherIndexes",
                     "TRACK 01 AUDIO\nINDEX 01 00:02:00\nINDEX 02 00:03:00\nTITLE \"late\"\n",
                     {AtFrame(150, "late")},
                     {}},
        ChaptersCase{"FrameSeventyFive",
                     "TRACK 01 AUDIO\nINDEX 01 00:00:75\n",
                     {},
                     testutil::BadListLine(2, "INDEX 01 00:00:75", "INDEX 01 00:00:00")},
        ChaptersCase{"SixtySeconds",
                     "TRACK 01 AUDIO\nINDEX 01 00:60:00\n",
                     {},
                     testutil::BadListLine(2, "INDEX 01 00:60:00", "INDEX 01 00:00:00")},
        ChaptersCase{"IndexOutsideATrack",
                     "FILE \"a.wav\" WAVE\nINDEX 01 00:00:00\n",
                     {},
                     testutil::BadListLine(2, "INDEX 01 00:00:00", "INDEX 01 00:00:00")},
        ChaptersCase{"TwoStartsInATrack",
                     "TRACK 01 AUDIO\nINDEX 01 00:00:00\nINDEX 01 00:01:00\n",
                     {},
                     testutil::BadListLine(3, "INDEX 01 00:01:00", "INDEX 01 00:00:00")},
        ChaptersCase{"TrackWithoutAStart",
                     "TRACK 01 AUDIO\nINDEX 00 00:00:00\nTRACK 02 AUDIO\nINDEX 01 00:01:00\n",
                     {},
                     testutil::InvalidInput("Zeile 1: die Spur 'TRACK 01 AUDIO' hat keine Zeile "
                                            "INDEX 01, die ihren Anfang nennt")},
        ChaptersCase{"LastTrackWithoutAStart",
                     "TRACK 01 AUDIO\nINDEX 01 00:00:00\n  TRACK 02 AUDIO\n",
                     {},
                     testutil::InvalidInput("Zeile 3: die Spur '  TRACK 02 AUDIO' hat keine Zeile "
                                            "INDEX 01, die ihren Anfang nennt")},
        ChaptersCase{"SecondFile",
                     "FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n"
                     "FILE \"b.wav\" WAVE\nTRACK 02 AUDIO\nINDEX 01 00:00:00\n",
                     {},
                     testutil::InvalidInput("Zeile 4: 'FILE \"b.wav\" WAVE' nennt eine zweite "
                                            "Datei; die Zeiten einer CUE-Liste z\xE4hlen je Datei, "
                                            "lesbar ist nur eine Liste mit einer Datei")},
        ChaptersCase{"UnknownKeyword",
                     "TRACK 01 AUDIO\nINDEX 01 00:00:00\nCHAPTER01=00:00:00.000\n",
                     {},
                     testutil::BadListLine(3, "CHAPTER01=00:00:00.000", "TRACK 01 AUDIO")},
        ChaptersCase{"TitleNotUtf8",
                     "TRACK 01 AUDIO\nTITLE \"Gr\xF6\xDF"
                     "e\"\nINDEX 01 00:00:00\n",
                     {},
                     testutil::InvalidInput("'TITLE \"Gr\xF6\xDF"
                                            "e\"' hat einen Titel, der kein UTF-8 ist; gelesen "
                                            "werden Titel in UTF-8")},
        ChaptersCase{"PastTheTickRange",
                     "TRACK 01 AUDIO\nINDEX 01 99999999999:00:00\n",
                     {},
                     testutil::IntOverflow()}),
    testutil::ChaptersCaseName);

// The table above runs as the suite Sheets/ReadCueListTest, so this plain test can share the
// fixture's name without clashing with it.
TEST(ReadCueListTest, NamesTheLineItRefuses) {
  // The filler line must be one the reader accepts, or the error would name it instead of the bad
  // line.
  const std::string good = "FLAGS DCP";
  testutil::ExpectBadLineNamed(ReadCueList, good, "TRACK AUDIO", "TRACK 01 AUDIO");
  testutil::ExpectBadLineNamed(ReadCueList, good, "TRACK 01", "TRACK 01 AUDIO");
  testutil::ExpectBadLineNamed(ReadCueList, good, "FILE \"a.wav\"", "FILE \"film.wav\" WAVE");
  // The closing quote is missing, so the name has no end.
  testutil::ExpectBadLineNamed(ReadCueList, good, "FILE \"a.wav", "FILE \"film.wav\" WAVE");
  // A quoted title must end its line; text without quotes is taken as a title up to its trailing
  // blanks, as the table shows.
  testutil::ExpectBadLineNamed(ReadCueList, good, "TITLE \"a\" b", "TITLE \"Titel\"");
  testutil::ExpectBadLineNamed(ReadCueList, good, "INDEX 01 00:00", "INDEX 01 00:00:00");
  // Keywords count in capitals only.
  testutil::ExpectBadLineNamed(ReadCueList, good, "track 01 audio", "TRACK 01 AUDIO");
}

TEST(ReadCueListTest, KeepsTheMediaItsFileLineNames) {
  // The media is optional, and comparing it with plain text fails when it is missing as well as
  // when it differs.
  EXPECT_EQ("episode.mp3", ReadCueList(kEpisode, kPalFrameRate).media);
  EXPECT_EQ("my file.wav",
            ReadCueList("FILE \"my file.wav\" WAVE\n", kPalFrameRate).media.value_or(""));
  // A sheet may lack its FILE line; the media is then absent, and the chapters are still read.
  EXPECT_EQ(std::nullopt, ReadCueList("TRACK 01 AUDIO\nINDEX 01 00:00:00\n", kPalFrameRate).media);
}

// Recognition asks for more than reading does: ReadCueList accepts a FILE line alone, but a text
// needs both a TRACK and an INDEX line to be taken for a sheet.
TEST(LooksLikeCueListTest, WantsATrackAndAnIndex) {
  EXPECT_TRUE(LooksLikeCueList(kEpisode));
  EXPECT_TRUE(LooksLikeCueList("TRACK 01 AUDIO\nINDEX 01 00:00:00\n"));
  EXPECT_FALSE(LooksLikeCueList("FILE \"a.wav\" WAVE\nTRACK 01 AUDIO\n"));
  EXPECT_FALSE(LooksLikeCueList("INDEX 01 00:00:00\n"));
  EXPECT_FALSE(LooksLikeCueList(""));
}

// Passing std::nullopt as the media gives the list that the writer must refuse.
ChapterList Named(std::vector<Chapter> chapters, std::optional<std::string> media) {
  return {.chapters = std::move(chapters), .length = {}, .media = std::move(media)};
}

TEST(WriteCueListTest, WritesATrackAChapterAfterTheFileLine) {
  // The second chapter gets its title from its place in the list. Its start, frame 787, is 10 * 75
  // + 37 and so 00:10:37; the minutes of the third simply grow to three digits.
  EXPECT_EQ(
      "FILE \"ep.wav\" WAVE\n"
      "  TRACK 01 AUDIO\n    TITLE \"Intro\"\n    INDEX 01 00:00:00\n"
      "  TRACK 02 AUDIO\n    TITLE \"Chapter 02\"\n    INDEX 01 00:10:37\n"
      "  TRACK 03 AUDIO\n    TITLE \"Late\"\n    INDEX 01 125:30:74\n",
      WriteCueList(Named({AtFrame(0, "Intro"), AtFrame(10 * 75 + 37, ""),
                          AtFrame((125 * 60 + 30) * 75 + 74, "Late")},
                         "ep.wav"),
                   kPalFrameRate));
  EXPECT_EQ("FILE \"ep.wav\" WAVE\n", WriteCueList(Named({}, "ep.wav"), kPalFrameRate));
}

TEST(WriteCueListTest, NamesTheMediaTypeByItsExtension) {
  // The extension is matched without regard to case, and a name with another extension or none
  // falls back to WAVE.
  for (const auto& [media, type] :
       std::vector<std::pair<std::string, std::string>>{{"a.mp3", "MP3"},
                                                        {"A.MP3", "MP3"},
                                                        {"a.aiff", "AIFF"},
                                                        {"a.aif", "AIFF"},
                                                        {"a.flac", "WAVE"},
                                                        {"a", "WAVE"}}) {
    EXPECT_EQ("FILE \"" + media + "\" " + type + "\n",
              WriteCueList(Named({}, media), kPalFrameRate));
  }
}

// A quote has no escape in a sheet: readers end the title at it, or keep a backslash before it.
TEST(WriteCueListTest, MakesQuotesApostrophesAndMarksUtf8) {
  // The carriage return becomes a blank, because a line break would cut the title, while the
  // backslash stays. The byte order mark appears here but not in the ASCII sheets above. The
  // literals are split before the e because a hex escape would swallow it as a further digit.
  EXPECT_EQ(
      "\xEF\xBB\xBF"
      "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"say 'hi' \\ Gr\xC3\xB6\xC3\x9F"
      "e\"\n    INDEX 01 00:00:00\n",
      WriteCueList(Named({AtFrame(0,
                                  "say \"hi\"\r\\ Gr\xC3\xB6\xC3\x9F"
                                  "e")},
                         "a.wav"),
                   kPalFrameRate));
}

TEST(WriteCueListTest, RoundsToTheNearestFrameHalfUp) {
  const auto frameOf = [](Ticks start) {
    const std::string text = WriteCueList(
        Named({{.start = start, .end = std::nullopt, .title = "x", .colour = {}, .note = {}}},
              "a.wav"),
        kPalFrameRate);
    // The last blank of the sheet stands before the time of its single INDEX line, so the result
    // is that time with its line break.
    return text.substr(text.rfind(' ') + 1);
  };
  // Half a frame is 2,940,000,000 ticks: one tick less goes down to frame 0, the exact half goes
  // up to frame 1. A tick before the full second rounds to frame 75, which must carry into
  // 00:01:00 because the reader refuses 00:00:75.
  EXPECT_EQ("00:00:00\n", frameOf(kFrame / 2 - 1));
  EXPECT_EQ("00:00:01\n", frameOf(kFrame / 2));
  EXPECT_EQ("00:01:00\n", frameOf(kTicksPerSecond - 1));
  EXPECT_EQ("00:00:03\n", frameOf(kTicksPerSecond / 25));
}

TEST(WriteCueListTest, RefusesWhatASheetCannotHold) {
  // Gives the error that the writer raises, or std::nullopt when it accepts the list.
  const auto refused = [](const ChapterList& list) {
    return testutil::ErrorRaisedBy([&list] { WriteCueList(list, kPalFrameRate); });
  };
  EXPECT_EQ(
      testutil::InvalidInput("Eine CUE-Liste nennt ihre Mediendatei; die Option --media nennt sie"),
      refused(Named({AtFrame(0, "")}, std::nullopt)));
  // A title's quote turns into an apostrophe, but a file name altered like that would name another
  // file, so it is refused.
  EXPECT_EQ(testutil::InvalidInput("Der Name der Mediendatei 'a\"b.wav' enth\xE4lt ein "
                                   "Anf\xFChrungszeichen oder einen Zeilenumbruch, die eine "
                                   "CUE-Liste nicht fassen kann"),
            refused(Named({}, "a\"b.wav")));
  // These chapters also share one frame, so this row fixes that the count is checked before the
  // starts.
  EXPECT_EQ(testutil::InvalidInput("Eine CUE-Liste fasst h\xF6"
                                   "chstens 99 Spuren, die Liste hat 100 Kapitel"),
            refused(Named(std::vector<Chapter>(100, AtFrame(0, "")), "a.wav")));
  std::vector<Chapter> tracks;
  // The starts differ by a frame, which leaves the count of 99 as the only limit being tried.
  for (Ticks frame = 0; frame < 99; ++frame) {
    tracks.push_back(AtFrame(frame, ""));
  }
  EXPECT_EQ(std::nullopt, refused(Named(tracks, "a.wav")));
  // The starts are one tick apart and differ as ticks, but both round to frame 75. The comparison
  // therefore has to follow the rounding.
  EXPECT_EQ(testutil::InvalidInput("Kapitel 1 und Kapitel 2 beginnen auf demselben Frame einer "
                                   "CUE-Liste (00:01:00, 75 Frames je Sekunde)"),
            refused(Named(
                {{.start = kTicksPerSecond - 1, .end = {}, .title = "", .colour = {}, .note = {}},
                 {.start = kTicksPerSecond, .end = {}, .title = "", .colour = {}, .note = {}}},
                "a.wav")));
}

TEST(WriteCueListTest, ReadsBackAsTheSameChaptersAndMedia) {
  // The starts are whole frames and the titles hold no quote, since rounding or replacement would
  // change them on the way. Frame 8000000 is written as 1777:46:50, and the tab, the backslash and
  // the outer blanks must survive between the quotes.
  const ChapterList list = Named(
      {AtFrame(0, "A\tB"), AtFrame(1, "\\ back"), AtFrame(8000000, " blanks kept ")}, "x y.mp3");
  const ChapterList back = ReadCueList(WriteCueList(list, kPalFrameRate), kPalFrameRate);
  EXPECT_EQ(list.chapters, back.chapters);
  EXPECT_EQ(list.media, back.media);
}

}  // namespace
}  // namespace chapmark::formats
