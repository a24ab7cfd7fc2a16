#include "program/chapter_positions.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ownutils/split_fields.h"
#include "platform/caught_error.h"
#include "program/markers.h"
#include "program/reader_in_pieces.h"

namespace chapmark {
namespace {

using testutil::ErrorRaisedBy;
using testutil::RaisedError;

// The positions of a list, or the error it raises.
using Outcome = std::variant<std::vector<std::uint32_t>, RaisedError>;

// The list read line by line, each line cut into fields and converted the full way, up to the
// first line of fewer than four fields.
Outcome LineByLine(const std::string& text) {
  ChapterListReader reader = testutil::ReaderInPieces(text, text.size() + 1);
  std::vector<std::uint32_t> positions;
  const std::optional<RaisedError> error = ErrorRaisedBy([&reader, &positions] {
    ownUtils::FieldViews fields;
    for (;;) {
      ownUtils::SplitFieldsInto(reader.ReadLine(), ':', false, fields);
      if (fields.size() < 4) {
        return;
      }
      positions.push_back(TimeCodeToPosition(fields));
    }
  });
  return error ? Outcome(*error) : Outcome(positions);
}

Outcome Read(const std::string& text, std::size_t pieceSize, std::uint64_t sizeHint) {
  ChapterListReader reader = testutil::ReaderInPieces(text, pieceSize);
  ownUtils::FieldViews fields;
  std::vector<std::uint32_t> positions;
  const std::optional<RaisedError> error = ErrorRaisedBy([&reader, &fields, &positions, sizeHint] {
    positions = ReadChapterPositions(reader, fields, sizeHint);
  });
  return error ? Outcome(*error) : Outcome(positions);
}

// `count` plain lines, each ended by `lineBreak`, of positions that differ line to line.
std::string PlainLines(int count, const std::string& lineBreak) {
  std::string text;
  for (int line = 0; line < count; ++line) {
    text += PositionToTimeCode(line * 37 * kUnitsPerFrame) + lineBreak;
  }
  return text;
}

struct ListCase {
  const char* name;
  std::string text;
  std::size_t positions;  // read before the end or the error, so a reader of none cannot pass
  friend void PrintTo(const ListCase& row, std::ostream* out) { *out << row.name; }
};

class ReadChapterPositionsTest : public testing::TestWithParam<ListCase> {};

// Plain lines taken straight from the bytes read ahead, the others line by line: whatever
// the pieces cut, the positions and the first error come out as the full way has them.
TEST_P(ReadChapterPositionsTest, ReadsAsLineByLine) {
  const ListCase& row = GetParam();
  const Outcome expected = LineByLine(row.text);
  const auto* positions = std::get_if<std::vector<std::uint32_t>>(&expected);
  EXPECT_EQ(row.positions, positions != nullptr ? positions->size() : 0);
  for (const std::size_t pieceSize :
       {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{13}, row.text.size() + 1}) {
    for (const std::uint64_t sizeHint : {std::uint64_t{0}, std::uint64_t{row.text.size()}}) {
      SCOPED_TRACE("pieces of " + std::to_string(pieceSize) + ", hint " + std::to_string(sizeHint));
      EXPECT_EQ(expected, Read(row.text, pieceSize, sizeHint));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ReadChapterPositionsTest,
    testing::Values(
        ListCase{"Empty", "", 0}, ListCase{"PlainLf", PlainLines(9, "\n"), 9},
        ListCase{"PlainCrLf", PlainLines(9, "\r\n"), 9},
        ListCase{"LastLineWithoutBreak", PlainLines(3, "\n") + "00:00:01:00", 4},
        ListCase{"OtherLinesBetween",
                 PlainLines(2, "\n") + "1:2:3:4\n00:00:01:00\r\r\n" + PlainLines(2, "\r\n") +
                     "00:00:01:00:Intro\n",
                 7},
        ListCase{"EndsAtAShortLine", PlainLines(3, "\n") + "\n" + PlainLines(3, "\n"), 3},
        ListCase{"EndsAtByte26", PlainLines(3, "\n") + "\x1A" + PlainLines(3, "\n"), 3},
        ListCase{"ByteAfterPlainLineIsNoBreak", PlainLines(2, "\n") + "00:00:01:00x\n", 0},
        ListCase{"ConversionErrorAfterPlainLines", PlainLines(4, "\n") + "00:00:01:00 Intro\n", 0},
        ListCase{"OverflowAfterPlainLines", PlainLines(4, "\n") + "99:99:99:99\n", 0},
        // More than the reader's own pieces hold, so that its pieces cut plain lines too.
        ListCase{"LongerThanAPiece", PlainLines(20'000, "\n"), 20'000}),
    [](const testing::TestParamInfo<ListCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark
