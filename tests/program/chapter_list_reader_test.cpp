#include "program/chapter_list_reader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "program/reader_in_pieces.h"

namespace chapmark {
namespace {

struct ReaderCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;  // then only empty lines follow
  friend void PrintTo(const ReaderCase& row, std::ostream* out) { *out << row.name; }
};

class ChapterListReaderTest : public testing::TestWithParam<ReaderCase> {};

// Whatever the pieces: a line cut by the end of one, a CR LF cut between two.
TEST_P(ChapterListReaderTest, GivesTheLinesThenEmptyLinesForever) {
  for (const std::size_t pieceSize :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 30}) {
    SCOPED_TRACE("pieces of " + std::to_string(pieceSize));
    ChapterListReader reader = testutil::ReaderInPieces(GetParam().text, pieceSize);
    for (const std::string& expected : GetParam().lines) {
      EXPECT_EQ(expected, reader.ReadLine());
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ("", reader.ReadLine()) << "after the end";
    }
  }
}

TEST(ChapterListReaderFailureTest, LetsAFailedReadGoOn) {
  int reads = 0;
  ChapterListReader reader([&reads](std::span<char> buffer) -> std::size_t {
    if (++reads > 1) {
      throw std::runtime_error("read failed");
    }
    buffer[0] = 'a';
    buffer[1] = '\n';
    buffer[2] = 'b';
    return 3;
  });
  EXPECT_EQ("a", reader.ReadLine());
  EXPECT_THROW(reader.ReadLine(), std::runtime_error);
}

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
                    ReaderCase{"NulIsOrdinary", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
                    ReaderCase{
                        "LongLine", std::string(1 << 20, '7') + "\n", {std::string(1 << 20, '7')}}),
    [](const testing::TestParamInfo<ReaderCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark
