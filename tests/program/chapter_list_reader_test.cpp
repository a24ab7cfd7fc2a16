/*
 * Feeds whole lists to a ChapterListReader and compares what it gives line by line. A row holds
 * the text and the lines expected of it; the one test body reads those and then goes on past the
 * end. ReadLine gives an empty line there, just as it does for an empty line inside the list, so
 * the line alone does not tell the two apart.
 */
#include "program/chapter_list_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace chapmark {
namespace {

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;  // then only empty lines follow
  friend void PrintTo(const ReaderCase& row, std::ostream* out) { *out << row.name; }
};

class ChapterListReaderTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(ChapterListReaderTest, GivesTheLinesThenEmptyLinesForever) {
  ChapterListReader reader(GetParam().text);
  for (const std::string& expected : GetParam().lines) {
    EXPECT_EQ(expected, reader.ReadLine());
  }
  // Three reads show that the end lasts: after a byte 26 the rest, such as "cd" and "ef", must not
  // come back.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ("", reader.ReadLine()) << "after the end";
  }
}

// LF breaks a line and CR is dropped wherever it stands: "a\rb\r\nc\rd" gives "ab" and "cd". A
// byte order mark is dropped only at the start of the list; the one on the second line stays.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ChapterListReaderTest,
    testing::Values(ReaderCase{"Empty", "", {}}, ReaderCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    ReaderCase{"Lf", "a\nb\n", {"a", "b"}},
                    ReaderCase{"LastLineWithoutBreak", "a\nb", {"a", "b"}},
                    ReaderCase{"EmptyLinesInside", "\n\r\na\n", {"", "", "a"}},
                    ReaderCase{"LoneCrIsDropped", "a\rb\nc\r", {"ab", "c"}},
                    ReaderCase{"SeveralCrBeforeLf", "a\r\r\nb", {"a", "b"}},
                    ReaderCase{"CrInsideLines", "a\rb\r\nc\rd", {"ab", "cd"}},
                    ReaderCase{"Byte26EndsLineAndList",
                               std::string("ab\x1A"
                                           "cd\nef\n"),
                               {"ab"}},
                    ReaderCase{"Byte26AtLineStart",
                               std::string("a\n\x1A"
                                           "b\n"),
                               {"a"}},
                    ReaderCase{"ByteOrderMarkBelongsToNoLine",
                               "\xEF\xBB\xBF"
                               "00:00:01:00\r\n\xEF\xBB\xBF\r\n",
                               {"00:00:01:00", "\xEF\xBB\xBF"}},
                    ReaderCase{"NulIsOrdinary", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
                    ReaderCase{
                        "LongLine", std::string(1 << 20, '7') + "\n", {std::string(1 << 20, '7')}}),
    [](const testing::TestParamInfo<ReaderCase>& row) { return std::string(row.param.name); });

// The list is the view it is given, not the text around it: a last line cut off there ends
// where the view does.
TEST(ChapterListReaderViewTest, ReadsNoByteBeyondTheList) {
  const std::string_view bytes = "a\r\nbc\r\nd";
  // The first four bytes are a, CR, LF and b, so the c behind them must not show.
  ChapterListReader reader(bytes.substr(0, 4));
  EXPECT_EQ("a", reader.ReadLine());
  EXPECT_EQ("b", reader.ReadLine());
  EXPECT_EQ("", reader.ReadLine());
}

}  // namespace
}  // namespace chapmark
