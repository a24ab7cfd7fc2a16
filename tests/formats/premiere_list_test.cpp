// Premiere's marker list: UTF-16 with and without its mark, a header in any language, drop-frame
// time codes; rows that are none refused by their number.

#include "formats/premiere_list.h"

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

// `utf8` as UTF-16 little-endian, with the mark FF FE first when `mark`.
std::string Utf16(const std::string& utf8, bool mark = true) {
  std::string out = mark ? "\xFF\xFE" : "";
  for (std::size_t index = 0; index < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[index]);
    // The length comes from the lead byte alone: below 0x80 one byte, below 0xE0 two, below 0xF0
    // three, else four. Callers must therefore pass whole, well-formed UTF-8.
    const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    // The mask keeps the lead byte's payload, 0x1F, 0x0F or 0x07 for two, three or four bytes, and
    // each further byte adds six bits. F0 9F 8E AC goes 0x0, 0x1F, 0x7CE, 0x1F3AC.
    std::uint32_t code = length == 1 ? byte : byte & (0x7FU >> length);
    for (std::size_t next = 1; next < length; ++next) {
      code = (code << 6U) | (static_cast<unsigned char>(utf8[index + next]) & 0x3FU);
    }
    index += length;
    // A value must stay below 0x10000, or its high part would not fit the second byte.
    const auto unit = [&out](std::uint32_t value) {
      out += static_cast<char>(value & 0xFFU);
      out += static_cast<char>(value >> 8U);
    };
    if (code >= 0x10000) {
      // A code past 0xFFFF takes two units of ten bits each: 0x1F3AC less 0x10000 is 0xF3AC, which
      // splits into 0x3C and 0x3AC and gives D83C and DFAC.
      unit(0xD800 + ((code - 0x10000) >> 10U));
      unit(0xDC00 + ((code - 0x10000) & 0x3FFU));
    } else {
      unit(code);
    }
  }
  return out;
}

Chapter Marker(FrameRate rate, std::int64_t frame, std::optional<std::int64_t> endFrame,
               std::string title, std::string note) {
  return {.start = frame * rate.ticksPerFrame,
          .end = endFrame ? std::optional(*endFrame * rate.ticksPerFrame) : std::nullopt,
          .title = std::move(title),
          .colour = {},
          .note = std::move(note)};
}

const FrameRate k25 = ReadFrameRate("25");
const FrameRate k5994 = ReadFrameRate("59.94");

// The header of the real export from a Russian Premiere, and the English one.
const std::string kRussian =
    "\xD0\x98\xD0\xBC\xD1\x8F \xD0\xBC\xD0\xB0\xD1\x80\xD0\xBA\xD0\xB5\xD1\x80\xD0\xB0\t"
    "\xD0\x9E\xD0\xBF\xD0\xB8\xD1\x81\xD0\xB0\xD0\xBD\xD0\xB8\xD0\xB5\t\xD0\x92\xD1\x85\xD0\xBE"
    "\xD0\xB4\t\xD0\x92\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4\t\xD0\x94\xD0\xBB\xD0\xB8\xD1\x82\xD0\xB5"
    "\xD0\xBB\xD1\x8C\xD0\xBD\xD0\xBE\xD1\x81\xD1\x82\xD1\x8C\t\xD0\xA2\xD0\xB8\xD0\xBF\t\r\n";
const std::string kEnglish = "Marker Name\tDescription\tIn\tOut\tDuration\tMarker Type\t\r\n";

struct ReadCase {
  const char* what;
  std::string bytes;
  FrameRate rate;
  std::vector<Chapter> chapters;
  // GoogleTest finds this by argument-dependent lookup and prints the description of a failing row
  // instead of the struct's bytes.
  friend void PrintTo(const ReadCase& row, std::ostream* out) { *out << row.what; }
};

class ReadPremiereListTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadPremiereListTest, ReadsEachRow) {
  const ReadCase& row = GetParam();
  EXPECT_EQ(row.chapters, ReadPremiereList(row.bytes, row.rate).chapters);
}

// An In equal to its Out is a point and has no end; differing codes give a range. At 25 fps
// 01:00:10:05 is 3610 * 25 + 5 = 90255 and 01:00:12:00 is 3612 * 25 = 90300; the leading hour is
// kept, not taken off. The drop-frame row comes to 34104 - 36, frame 34068. The UTF-8 row also
// lacks the type column and still reads.
INSTANTIATE_TEST_SUITE_P(
    Exports, ReadPremiereListTest,
    testing::Values(
        ReadCase{"the real Russian export: drop frame at 59.94, no name",
                 Utf16(kRussian + "\t\t00;09;28;24\t00;09;28;24\t00;00;00;00\t"
                                  "\xD0\x9A\xD0\xBE\xD0\xBC\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\t\r\n"),
                 k5994,
                 // 9 min 28 s 24 labels, less 4 labels of each of minutes 1 to 9.
                 {Marker(k5994, (9 * 60 + 28) * 60 + 24 - 4 * 9, std::nullopt, "", "")}},
        ReadCase{"English, an hour in, a range, a note and a title with every script",
                 Utf16(kEnglish + "Intro\t\t01:00:00:00\t01:00:00:00\t00:00:00:00\tComment\t\r\n"
                                  "Gr\xC3\xB6\xC3\x9F"
                                  "e \xF0\x9F\x8E\xAC\tcheck\t01:00:10:05\t01:00:12:00\t"
                                  "00:00:01:20\tChapter\t\r\n"),
                 k25,
                 {Marker(k25, 90000, std::nullopt, "Intro", ""), Marker(k25, 90255, 90300,
                                                                        "Gr\xC3\xB6\xC3\x9F"
                                                                        "e \xF0\x9F\x8E\xAC",
                                                                        "check")}},
        ReadCase{"UTF-16 without its mark",
                 Utf16(kEnglish + "A\t\t00:00:01:00\t00:00:01:00\t"
                                  "00:00:00:00\tComment\t\r\n",
                       false),
                 k25,
                 {Marker(k25, 25, std::nullopt, "A", "")}},
        ReadCase{"saved again as UTF-8",
                 kEnglish + "A\t\t00:00:01:00\t00:00:01:00\t00:00:00:00\n",
                 k25,
                 {Marker(k25, 25, std::nullopt, "A", "")}},
        ReadCase{"a header alone", Utf16(kEnglish), k25, {}}));

TEST(ReadPremiereListTest, RefusesARowThatIsNoneByItsNumber) {
  const std::string bytes = Utf16(kEnglish + "\r\nA\tB\t00:00:01\t00:00:01:00\t00:00:00:00\t\r\n");
  EXPECT_EQ(testutil::InvalidInput(
                "Zeile 3: 'A\tB\t00:00:01\t00:00:01:00\t00:00:00:00\t' ist keine g\xFCltige Zeile "
                "dieser Kapitelliste; eine Zeile sieht so aus: "
                "Name<TAB>Beschreibung<TAB>01;00;00;00<TAB>01;00;00;00<TAB>00;00;00;00<TAB>"
                "Comment<TAB>"),
            testutil::ErrorRaisedBy([&bytes] { ReadPremiereList(bytes, k25); }));
  // Frame 25 at 25 fps has the right shape but is out of range, since frames run from 00 to 24;
  // the message then gives the rule on frames instead of a sample row.
  EXPECT_EQ(testutil::InvalidInput(
                "Zeile 2: 'A\t\t00:00:01:25\t00:00:02:00\t00:00:00:00\t' ist keine g\xFCltige "
                "Zeile dieser Kapitelliste; die Bilder z\xE4hlen von 00 bis unter die Bildrate"),
            testutil::ErrorRaisedBy([] {
              ReadPremiereList(Utf16(kEnglish + "A\t\t00:00:01:25\t00:00:02:00\t00:00:00:00\t\r\n"),
                               k25);
            }));
  EXPECT_TRUE(testutil::ErrorRaisedBy([] { ReadPremiereList(Utf16(kEnglish) + "x", k25); }));
  // Four bytes are the mark and the first half of the surrogate pair, 3C D8, with its partner cut
  // off. Just the raising of an error is checked, not its text.
  EXPECT_TRUE(testutil::ErrorRaisedBy(
      [] { ReadPremiereList(Utf16("\xF0\x9F\x8E\xAC").substr(0, 4), k25); }));
}

// Recognised by its shape, in any language; other lists that hold tabs are not it.
TEST(LooksLikePremiereListTest, KnowsTheShapeNotTheWords) {
  const std::string row = "A\t\t00;00;01;00\t00;00;01;00\t00;00;00;00\tComment\t\r\n";
  EXPECT_TRUE(LooksLikePremiereList(Utf16(kRussian + row)));
  EXPECT_TRUE(LooksLikePremiereList(Utf16(kEnglish + row, false)));
  // Recognition asks for UTF-16, although the reader itself also takes this text as UTF-8.
  EXPECT_FALSE(LooksLikePremiereList(kEnglish + row));
  // Without a header the shape is wrong: here the first line already holds time codes.
  EXPECT_FALSE(LooksLikePremiereList(Utf16(row + row)));
  EXPECT_FALSE(LooksLikePremiereList(Utf16("0.000000\t1.000000\tlabel\n")));
  EXPECT_EQ("premiere", RecognizeFormat(Utf16(kEnglish + row), ".csv").name);
}

}  // namespace
}  // namespace chapmark::formats
