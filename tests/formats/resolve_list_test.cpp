// Resolve's marker EDL: real exports' shapes and their traps read to the right chapters, lines
// that are none refused by their number, and what the writer makes read back.

#include "formats/resolve_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "formats/chapter.h"
#include "formats/chapter_formats.h"
#include "formats/frame_rate.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

Chapter Marker(FrameRate rate, std::int64_t frame, std::optional<std::int64_t> endFrame,
               std::string title, std::string colour, std::string note) {
  // Frames become ticks here, so rows can state frame numbers. A missing end stays missing instead
  // of turning into tick 0.
  return {.start = frame * rate.ticksPerFrame,
          .end = endFrame ? std::optional(*endFrame * rate.ticksPerFrame) : std::nullopt,
          .title = std::move(title),
          .colour = std::move(colour),
          .note = std::move(note)};
}

struct ReadCase {
  const char* what;
  // Kept as text and turned into a FrameRate in the test body, the way a rate is given by name.
  std::string rate;
  std::string text;
  std::vector<Chapter> chapters;
  friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.what; }
};

class ReadResolveListTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadResolveListTest, ReadsEachMarkerAtItsRecordIn) {
  const ReadCase& row = GetParam();
  EXPECT_EQ(row.chapters, ReadResolveList(row.text, ReadFrameRate(row.rate)).chapters);
}

const FrameRate k24 = ReadFrameRate("24");
const FrameRate k23976 = ReadFrameRate("23.976");
const FrameRate k2997 = ReadFrameRate("29.97");

// At 24 fps 00:00:02:03 is 2 * 24 + 3 = 51 and 00:00:08:05 is 197. At 23.976 the labels also count
// 24 to the second, so one hour is frame 86400, and |D:1512 sets the end 1512 frames on. In drop
// frame 00:01:00;02 is 60 * 30 + 2 less the 2 skipped labels, frame 1800. |D:1 marks a point and
// gives no end. Colours lose their ResolveColor prefix, and event numbers may have gaps, as 001
// and 003 do.
INSTANTIATE_TEST_SUITE_P(
    Exports, ReadResolveListTest,
    testing::Values(
        ReadCase{"the shape of a real export: a note, colours, a marker without a note",
                 "24",
                 "TITLE: Marker Data Demo_V3\nFCM: NON-DROP FRAME\n\n"
                 "001  001      V     C        00:00:02:03 00:00:02:04 00:00:02:03 00:00:02:04  \n"
                 "Note 01 |C:ResolveColorPurple |M:Marker 1 |D:1\n\n"
                 "003  001      V     C        00:00:08:05 00:00:08:06 00:00:08:05 00:00:08:06  \n"
                 " |C:ResolveColorRed |M:Marker 3 |D:1\n",
                 {Marker(k24, 51, std::nullopt, "Marker 1", "Purple", "Note 01"),
                  Marker(k24, 197, std::nullopt, "Marker 3", "Red", "")}},
        ReadCase{
            "an hour offset at 23.976 with a length, CR LF",
            "23.976",
            "TITLE: Timeline 1\r\nFCM: NON-DROP FRAME\r\n\r\n"
            "001  001      V     C        01:00:00:00 01:01:03:00 01:00:00:00 01:01:03:00  \r\n"
            " |C:ResolveColorBlue |M:Intro |D:1512\r\n",
            {Marker(k23976, 86400, 86400 + 1512, "Intro", "Blue", "")}},
        ReadCase{"drop frame at 29.97: the first label of minute one is ;02",
                 "29.97",
                 "TITLE: DF\nFCM: DROP FRAME\n\n"
                 "001  001      V     C        00:01:00;02 00:01:00;03 00:01:00;02 00:01:00;03\n"
                 " |C:ResolveColorGreen |M:A |D:1\n",
                 {Marker(k2997, 1800, std::nullopt, "A", "Green", "")}},
        ReadCase{"a | in a name: the name runs to the last |D:",
                 "24",
                 "TITLE: x\n* FROM CLIP NAME: a comment line\n"
                 "001  001      V     C        00:00:00:00 00:00:00:01 00:00:00:00 00:00:00:01\n"
                 " |C:ResolveColorCream |M:Q | A |D:2 |D:1\n",
                 {Marker(k24, 0, std::nullopt, "Q | A |D:2", "Cream", "")}},
        ReadCase{"no markers", "24", "TITLE: empty\nFCM: NON-DROP FRAME\n", {}}));

struct RefusedCase {
  const char* what;
  std::string rate;
  std::string text;
  std::string message;
  friend void PrintTo(const RefusedCase& row, std::ostream* out) { *out << row.what; }
};

class RefuseResolveListTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefuseResolveListTest, NamesTheLine) {
  const RefusedCase& row = GetParam();
  // The whole message is compared, so the line number, the quoted line and the reason must all
  // match.
  EXPECT_EQ(testutil::InvalidInput(row.message), testutil::ErrorRaisedBy([&row] {
              ReadResolveList(row.text, ReadFrameRate(row.rate));
            }));
}

// An event up to its source time codes, which are valid at each rate used below. The rows add the
// record codes, so a refusal over a time code comes from those.
const std::string kEvent = "001  001      V     C        00:00:01:00 00:00:01:01 ";

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefuseResolveListTest,
    testing::Values(
        RefusedCase{"an event without its marker line", "25",
                    "TITLE: x\n\n" + kEvent + "00:00:01:00 00:00:01:01\n",
                    "Zeile 3: '" + kEvent +
                        "00:00:01:00 00:00:01:01' ist keine g\xFCltige Zeile dieser "
                        "Kapitelliste; eine Zeile sieht so aus: Notiz |C:ResolveColorBlue |M:Name "
                        "|D:1"},
        RefusedCase{"a marker line without |M:", "25",
                    "TITLE: x\n" + kEvent + "00:00:01:00 00:00:01:01\n |C:ResolveColorBlue |D:1\n",
                    "Zeile 3: ' |C:ResolveColorBlue |D:1' ist keine g\xFCltige Zeile dieser "
                    "Kapitelliste; eine Zeile sieht so aus: Notiz |C:ResolveColorBlue |M:Name "
                    "|D:1"},
        RefusedCase{"a line of another list", "25", "TITLE: x\n0:00 Intro\n",
                    "Zeile 2: '0:00 Intro' ist keine g\xFCltige Zeile dieser Kapitelliste; eine "
                    "Zeile sieht so aus: 001  001      V     C        01:00:02:03 01:00:02:04 "
                    "01:00:02:03 01:00:02:04"},
        RefusedCase{"frame 24 at 24 fps", "24",
                    "TITLE: x\n" + kEvent + "00:00:01:24 00:00:02:00\n |C:x |M:a |D:1\n",
                    "Zeile 2: '" + kEvent +
                        "00:00:01:24 00:00:02:00' ist keine g\xFCltige Zeile dieser "
                        "Kapitelliste; die Bilder z\xE4hlen von 00 bis unter die Bildrate"},
        RefusedCase{"drop frame at 25 fps", "25",
                    "TITLE: x\n" + kEvent + "00:00:01;00 00:00:01;01\n |C:x |M:a |D:1\n",
                    "Zeile 2: '" + kEvent +
                        "00:00:01;00 00:00:01;01' ist keine g\xFCltige Zeile dieser "
                        "Kapitelliste; ein Drop-Frame-Zeitcode (\";\" vor den Bildern) gibt es "
                        "nur bei 29.97 und 59.94 Bildern je Sekunde"},
        RefusedCase{"a drop-frame label the count skips", "29.97",
                    "TITLE: x\n" + kEvent + "00:01:00;00 00:01:00;01\n |C:x |M:a |D:1\n",
                    "Zeile 2: '" + kEvent +
                        "00:01:00;00 00:01:00;01' ist keine g\xFCltige Zeile dieser "
                        "Kapitelliste; diesen Drop-Frame-Zeitcode \xFC"
                        "berspringt die Z\xE4hlung am Anfang jeder Minute, die nicht durch 10 "
                        "teilbar ist"}));

// Every chapter a marker: blue unless it has one of Resolve's colours, its note first, "|" a
// blank, a line break a blank, its own end its length.
TEST(WriteResolveListTest, WritesAMarkerAChapterThatReadsBack) {
  // Three chapters cover the writer's choices: one with no colour, one with a lower-case colour,
  // an end and characters the format cannot carry, and one with no title and a colour outside
  // Resolve's set.
  const ChapterList list{
      .chapters = {Marker(k23976, 0, std::nullopt, "Intro", "", ""),
                   Marker(k23976, 86400 + 23, 86400 + 47, "Q | A\nnext", "rose", "check | this"),
                   Marker(k23976, 90000, std::nullopt, "", "#FF0000", "")},
      .length = std::nullopt,
      .media = {}};
  // Goes through the format's entry, looked up by name, so the entry's link to the writer is
  // tested too; the next test calls the writer directly.
  const std::string text = WriteChapterList(FindChapterFormat("resolve"), list, k23976);
  // Frame 86423 is one hour and 23 frames, 01:00:00:23, and its end at 86447 is 24 frames on,
  // hence |D:24. A chapter without an end spans one frame. In "Q | A" the bar becomes a blank
  // between two others, so three blanks stand there. The chapter without a title is named by its
  // place, Chapter 03, and frame 90000 is 3750 seconds, 01:02:30:00.
  EXPECT_EQ(
      "TITLE: chapmark\nFCM: NON-DROP FRAME\n\n"
      "001  001      V     C        00:00:00:00 00:00:00:01 00:00:00:00 00:00:00:01  \n"
      " |C:ResolveColorBlue |M:Intro |D:1\n\n"
      "002  001      V     C        01:00:00:23 01:00:01:23 01:00:00:23 01:00:01:23  \n"
      "check   this |C:ResolveColorRose |M:Q   A next |D:24\n\n"
      "003  001      V     C        01:02:30:00 01:02:30:01 01:02:30:00 01:02:30:01  \n"
      " |C:ResolveColorBlue |M:Chapter 03 |D:1\n",
      text);
  const std::vector<Chapter> back = ReadResolveList(text, k23976).chapters;
  // What comes back is the list as written, not as given: the replaced colours and title are now
  // real values, and the bars are gone. Starts and ends survive exactly, as |D:1 is read as no
  // end.
  EXPECT_EQ(
      (std::vector<Chapter>{Marker(k23976, 0, std::nullopt, "Intro", "Blue", ""),
                            Marker(k23976, 86423, 86447, "Q   A next", "Rose", "check   this"),
                            Marker(k23976, 90000, std::nullopt, "Chapter 03", "Blue", "")}),
      back);
}

// A start between frames is cut to its frame, as the DVD list cuts.
TEST(WriteResolveListTest, CutsAStartToItsFrame) {
  // Ten seconds at 23.976 fps are about 239.76 frames, so the start falls inside frame 239.
  const ChapterList list{
      .chapters =
          {{.start = 10 * kTicksPerSecond, .end = {}, .title = "a", .colour = {}, .note = {}}},
      .length = std::nullopt,
      .media = {}};
  const std::vector<Chapter> back =
      ReadResolveList(WriteResolveList(list, k23976), k23976).chapters;
  // Stops the test here if the list is empty, as back[0] would then not exist.
  ASSERT_EQ(1u, back.size());
  // Rounding to the nearest frame would give 240. The start read back is the beginning of frame
  // 239, a little before the ten seconds given.
  EXPECT_EQ(239 * k23976.ticksPerFrame, back[0].start);
}

}  // namespace
}  // namespace chapmark::formats
