#include "program/chapter_list_reader.h"

#include <gtest/gtest.h>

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
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ("", reader.ReadLine()) << "after the end";
  }
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, ChapterListReaderTest,
    testing::Values(ReaderCase{"Empty", "", {}}, ReaderCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                    ReaderCase{"Lf", "a\nb\n", {"a", "b"}},
                    ReaderCase{"LastLineWithoutBreak", "a\nb", {"a", "b"}},
                    ReaderCase{"EmptyLinesInside", "\n\r\na\n", {"", "", "a"}},
                    ReaderCase{"LoneCrIsDropped", "a\rb\nc\r", {"ab", "c"}},
                    ReaderCase{"SeveralCrBeforeLf", "a\r\r\nb", {"a", "b"}},
                    ReaderCase{"Byte26EndsLineAndList",
                               std::string("ab\x1A"
                                           "cd\nef\n"),
                               {"ab"}},
                    ReaderCase{"Byte26AtLineStart",
                               std::string("a\n\x1A"
                                           "b\n"),
                               {"a"}},
                    ReaderCase{"NulIsOrdinary", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
                    ReaderCase{
                        "LongLine", std::string(1 << 20, '7') + "\n", {std::string(1 << 20, '7')}}),
    [](const testing::TestParamInfo<ReaderCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark
