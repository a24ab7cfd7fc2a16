/*
 * Checks the writer of Matroska chapter lists in XML: the escaping of titles, the exact document,
 * and the precision of the start times. Atom builds the expected text of one chapter, while
 * StartsOf goes the other way and turns written times back into positions. The last test reaches
 * the same writer through its row in the format table, which has no reader.
 */
#include "formats/matroska_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/chapter_formats.h"
#include "formats/clock_time.h"
#include "support/caught_error.h"
#include "support/chapter_positions.h"

namespace chapmark::formats {
namespace {

using testutil::StartsRead;
using testutil::Written;

using std::string_literals::operator""s;

struct TextCase {
  std::string text;
  std::string xml;
};

class XmlTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(XmlTextTest, IsCharacterDataOfAWellFormedDocument) {
  EXPECT_EQ(GetParam().xml, XmlText(GetParam().text));
}

// Markup characters are escaped even where the title already looks escaped, and quotes need
// nothing in character data. A carriage return becomes a reference because an XML parser would
// turn a literal one into a line feed. XML 1.0 forbids most control characters even as references,
// so they become U+FFFD, while 0x7F is allowed. The split literals keep the letter e from being
// read as part of the hex escape before it.
INSTANTIATE_TEST_SUITE_P(
    Titles, XmlTextTest,
    testing::Values(TextCase{"Chapter 01", "Chapter 01"}, TextCase{"", ""},
                    TextCase{"Q&A <1> = #2; done", "Q&amp;A &lt;1&gt; = #2; done"},
                    TextCase{"</ChapterString>", "&lt;/ChapterString&gt;"},
                    TextCase{"&lt; \"x\" 'y'", "&amp;lt; \"x\" 'y'"},
                    TextCase{"a\r\nb\tc\nd", "a&#13;\nb\tc\nd"},
                    TextCase{"\x01\x1F\x7F"s + '\0', "\xEF\xBF\xBD\xEF\xBF\xBD\x7F\xEF\xBF\xBD"},
                    TextCase{"Gr\xC3\xB6\xC3\x9F"
                             "e \xE2\x80\x94 \xF0\x9F\x8E\xAC",
                             "Gr\xC3\xB6\xC3\x9F"
                             "e \xE2\x80\x94 \xF0\x9F\x8E\xAC"}));

// An atom as the writer indents it.
std::string Atom(std::string_view start, std::string_view title) {
  return std::string("    <ChapterAtom>\n      <ChapterTimeStart>")
      .append(start)
      .append("</ChapterTimeStart>\n      <ChapterDisplay>\n        <ChapterString>")
      .append(title)
      .append(
          "</ChapterString>\n        <ChapterLanguage>und</ChapterLanguage>\n"
          "      </ChapterDisplay>\n    </ChapterAtom>\n");
}

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// Titles are numbered in list order, not by time, so Chapter 01 starts at 1200000 / 30000 = 40
// seconds. Position 1001 is 0.0333666666... seconds and is rounded to the nearest nanosecond,
// ending in 667. The duration leaves no trace, as atoms carry a start but no end.
TEST(WriteMatroskaListTest, WritesAnAtomForEachChapterInTheProjectsOrder) {
  EXPECT_EQ(std::string(kDeclaration) + "<Chapters>\n  <EditionEntry>\n" +
                Atom("00:00:40.000000000", "Chapter 01") +
                Atom("00:00:00.000000000", "Chapter 02") +
                Atom("00:00:00.033366667", "Chapter 03") +
                Atom("19:53:02.788233333", "Chapter 04") + "  </EditionEntry>\n</Chapters>\n",
            Written(WriteMatroskaList, std::vector<Position>{1200000, 0, 1001, 2147483647},
                    {.rate = kPalFrameRate, .duration = 60000}));
}

// The edition entry goes as well, not just the atoms.
TEST(WriteMatroskaListTest, WithoutChaptersIsAnEmptyTree) {
  EXPECT_EQ(std::string(kDeclaration) + "<Chapters/>\n", Written(WriteMatroskaList, {}, {}));
}

// The starts of a written list, taken out of its ChapterTimeStart elements.
std::vector<Position> StartsOf(const std::string& xml) {
  constexpr std::string_view kOpen = "<ChapterTimeStart>";
  std::vector<Position> starts;
  // The search resumes behind the tag just found, so each start is taken once and in document
  // order.
  for (std::size_t at = xml.find(kOpen); at != std::string::npos; at = xml.find(kOpen, at)) {
    at += kOpen.size();
    // "HH:MM:SS.nnnnnnnnn"
    const std::string_view time = std::string_view(xml).substr(at, 18);
    // The fixed offsets rely on two-digit hours, which suffice because the highest position is
    // below 20 hours. value() throws if the clock time is not accepted, so a malformed start fails
    // the test.
    starts.push_back(PositionOfTicks(ClockToTicks({.hours = time.substr(0, 2),
                                                   .minutes = time.substr(3, 2),
                                                   .seconds = time.substr(6, 2),
                                                   .fraction = time.substr(9, 9)})
                                         .value()));
  }
  return starts;
}

// Nanoseconds are finer than units: every position, not only whole frames, reads back exactly.
TEST(WriteMatroskaListTest, StartsReadBackExactly) {
  std::vector<Position> positions = {0, 1, 2, 7, 29, 31, 1001, 29999, 2147483646, 2147483647};
  // Frames run 1, 4, 13, 40 and so on to 797161, whose PAL position 956593200 still fits 32 bits.
  for (Position frame = 1; frame < 1000000; frame = frame * 3 + 1) {
    positions.push_back(frame * 1200);
    positions.push_back(frame * 1001);
  }
  // Reading back has to round: position 7 is written as 0.000233333 seconds, which is 6.99999
  // units and would become 6 if cut off.
  EXPECT_EQ(positions, StartsOf(Written(WriteMatroskaList, positions, {})));
}

TEST(MatroskaFormatTest, RowIsWrittenOnlyAndTakesAnyOrderWithoutSigns) {
  const ChapterFormat& format = FindChapterFormat("matroska");
  EXPECT_EQ(".xml", format.extension);
  EXPECT_TRUE(testutil::ErrorRaisedBy([&format] { RequireReader(format); }));
  // Falling and repeated starts are both allowed here, and the row must give the same bytes as the
  // direct call.
  const std::vector<Position> unordered = {30000, 0, 0};
  EXPECT_EQ(Written(WriteMatroskaList, unordered, {}),
            WriteChapterList(format, testutil::ChaptersAt(unordered), kPalFrameRate));
  // A negative start is refused even in a format that takes any order.
  const auto error = testutil::ErrorRaisedBy([&format] {
    WriteChapterList(format, testutil::ChaptersAt({0, -1}), kPalFrameRate);
  });
  // Stops the test here when nothing was raised, since the next line reads the error.
  ASSERT_TRUE(error);
  EXPECT_EQ(ErrorKind::EConvertError, error->kind);
}

}  // namespace
}  // namespace chapmark::formats
