/*
 * Runs ReadChapterPositions on whole lists and compares both the positions and the error raised. A
 * frame counts 1200 and a second 30000, so 25 frames make a second. A line of fewer than four
 * fields ends the list without an error, while a field that is no number or a position too large
 * raises one.
 */
#include "program/chapter_positions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/caught_error.h"

namespace chapmark {
namespace {

using testutil::ErrorRaisedBy;
using testutil::RaisedError;

struct ListCase {
  const char* name;
  std::string text;
  std::vector<std::uint32_t> positions;
  std::optional<RaisedError> error;
  friend void PrintTo(const ListCase& row, std::ostream* out) { *out << row.name; }
};

// The literal is split because a hex escape takes in every hex digit after it, and "be" would be
// two more.
const RaisedError kOverflow{ErrorKind::EIntOverflow,
                            "Integer\xFC"
                            "berlauf"};
const RaisedError kFramesNotAnInteger{ErrorKind::EConvertError,
                                      "'00 Intro' ist kein g\xFCltiger Integerwert"};

class ReadChapterPositionsTest : public testing::TestWithParam<ListCase> {};

TEST_P(ReadChapterPositionsTest, GivesThePositionsUpToTheEndOfTheList) {
  const ListCase& row = GetParam();
  // Stays empty when the call throws, since the assignment is not reached; rows with an error
  // expect no positions even after a good first line.
  std::vector<std::uint32_t> positions;
  EXPECT_EQ(row.error,
            ErrorRaisedBy([&row, &positions] { positions = ReadChapterPositions(row.text); }));
  EXPECT_EQ(row.positions, positions);
}

// 19:53:02:19 gives 71582 * 30000 + 19 * 1200 = 2147482800; one frame more is 2147484000, past the
// signed 32-bit maximum of 2147483647. Minutes may pass 59: 00:75:00:30 gives 4500 * 30000 + 30 *
// 1200 = 135036000.
INSTANTIATE_TEST_SUITE_P(
    Lists, ReadChapterPositionsTest,
    testing::Values(
        ListCase{"Empty", "", {}, {}},
        ListCase{
            "CrLfLines", "00:00:00:01\r\n00:00:00:02\r\n00:00:01:00\r\n", {1200, 2400, 30000}, {}},
        ListCase{
            "LfLinesAndALastLineWithoutBreak", "00:00:01:00\n01:00:00:00", {30000, 108000000}, {}},
        ListCase{"FieldsPastTheFourthAndUnusualRanges",
                 "00:00:01:00:99\n00:75:00:30\n",
                 {30000, 135036000},
                 {}},
        ListCase{"HeadingHoldsNoTimeCode", "Chapters\r\n00:00:01:00\r\n", {}, {}},
        ListCase{"EmptyLineEndsTheList", "00:00:01:00\n\n00:00:02:00\n", {30000}, {}},
        ListCase{"ThreeFieldsEndTheList", "00:00:01:00\n00:00:01:\n00:00:02:00\n", {30000}, {}},
        ListCase{
            "Byte26EndsTheList", "00:00:01:00\n00:00:02:00\x1A\n00:00:03:00\n", {30000, 60000}, {}},
        ListCase{"ChapterNameIsAConversionError",
                 "00:00:01:00\n00:00:01:00 Intro\n",
                 {},
                 kFramesNotAnInteger},
        ListCase{"OverflowEndsTheRun", "19:53:02:19\n19:53:02:20\n", {}, kOverflow}),
    [](const testing::TestParamInfo<ListCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark
