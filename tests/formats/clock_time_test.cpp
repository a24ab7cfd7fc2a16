/*
 * Checks the path of a clock time between text and ticks, and the cutting of a list into lines.
 * SplitClock cuts a written time into fields, ClockToTicks turns such fields into ticks, and two
 * writers go the other way. Malformed input comes back as nothing, while a well-formed time too
 * large for ticks raises an error. ListLines is tested alone, on line ends and the byte order
 * mark.
 */
#include "formats/clock_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "formats/list_lines.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

constexpr Position kLargest = std::numeric_limits<Position>::max();

TEST(ClockTest, WritesMillisecondsRoundedHalfUpAndNanosecondsToTheNearest) {
  struct Case {
    Position position;
    const char* milliseconds;
    const char* nanoseconds;
  };
  // At 30000 positions a second, a millisecond is 30 of them: 14 is 0.467 ms and rounds down, 15
  // is exactly half and rounds up.
  for (const Case& c : {
           Case{0, "00:00:00.000", "00:00:00.000000000"},
           Case{14, "00:00:00.000", "00:00:00.000466667"},
           Case{15, "00:00:00.001", "00:00:00.000500000"},
           Case{1001, "00:00:00.033", "00:00:00.033366667"},
           Case{1200, "00:00:00.040", "00:00:00.040000000"},
           Case{108000000, "01:00:00.000", "01:00:00.000000000"},
           Case{kLargest, "19:53:02.788", "19:53:02.788233333"},
       }) {
    EXPECT_EQ(c.milliseconds, MillisecondClock(TicksOfPosition(c.position))) << c.position;
    EXPECT_EQ(c.nanoseconds, NanosecondClock(TicksOfPosition(c.position))) << c.position;
  }
}

// Each written clock reads back to the same position: nanoseconds always, milliseconds within
// half of one.
TEST(ClockTest, ReadsBackWhatItWrites) {
  for (const Position position : {0, 1, 7, 14, 15, 29, 31, 1001, 1200, 3003, 123456789, kLargest}) {
    // Cuts at fixed columns, hours at 0, minutes at 3, seconds at 6 and the fraction from 9 on,
    // which serves three and nine digits alike.
    const auto read = [](const std::string& clock) {
      const std::optional<Ticks> time = ClockToTicks({.hours = clock.substr(0, 2),
                                                      .minutes = clock.substr(3, 2),
                                                      .seconds = clock.substr(6, 2),
                                                      .fraction = clock.substr(9)});
      return time ? std::optional(PositionOfTicks(*time)) : std::nullopt;
    };
    // Rounding to a nanosecond moves the time by at most 220 ticks, far below the 7,350,000 of
    // half a position, so the position survives.
    EXPECT_EQ(position, read(NanosecondClock(TicksOfPosition(position))));
    const std::optional<Position> fromMilliseconds =
        read(MillisecondClock(TicksOfPosition(position)));
    ASSERT_TRUE(fromMilliseconds);
    // Position 15 is written as 00:00:00.001 and reads back as 30, the full 15 away.
    EXPECT_LE(std::abs(*fromMilliseconds - position), 15) << position;
    if (position % 30 == 0) {
      EXPECT_EQ(position, fromMilliseconds);
    }
  }
}

// A tick is 1/441 ns, so every clock of up to nine fraction digits is exact.
TEST(ClockToTicksTest, HoldsEveryFractionExactly) {
  constexpr Ticks kNanosecond = kTicksPerSecond / 1000000000;
  struct Case {
    ClockFields fields;
    std::optional<Ticks> time;
  };
  for (const Case& c : {
           // Hours may be empty and count as zero, unlike minutes and seconds. The fraction is
           // read from the left, so "5" is five tenths.
           Case{{"", "0", "1", "5"}, 3 * kTicksPerSecond / 2},
           Case{{"0", "0", "0", "000016666"}, 16666 * kNanosecond},
           Case{{"0", "0", "0", "000000001"}, kNanosecond},
           Case{{"1", "2", "3", "4"}, 3723 * kTicksPerSecond + 4 * kTicksPerSecond / 10},
           Case{{"00", "60", "00", "0"}, std::nullopt},
           Case{{"00", "00", "60", "0"}, std::nullopt},
           Case{{"00", "", "00", "0"}, std::nullopt},
           Case{{"00", "00", "", "0"}, std::nullopt},
           Case{{"0x", "00", "00", "0"}, std::nullopt},
           Case{{"00", "00", "00", "1234567890"}, std::nullopt},
           Case{{"00", "00", "0-", "0"}, std::nullopt},
       }) {
    EXPECT_EQ(c.time, ClockToTicks(c.fields)) << c.fields.hours << ':' << c.fields.minutes << ':'
                                              << c.fields.seconds << '.' << c.fields.fraction;
  }
}

// Lists are bounded by the ticks alone: past a project's last position, up to about 5,800 hours.
TEST(ClockToTicksTest, ATimePastTheTicksIsAnOverflow) {
  EXPECT_EQ(20 * 3600 * kTicksPerSecond, ClockToTicks({"20", "0", "0", ""}));
  EXPECT_EQ(5808 * 3600 * kTicksPerSecond, ClockToTicks({"5808", "0", "0", ""}));
  for (const ClockFields& fields :
       {ClockFields{"5810", "0", "0", ""}, ClockFields{"99999999999999999999", "0", "0", ""}}) {
    // 5810 hours are 20,916,000 s against the 20,914,675 s that ticks can hold; the second value
    // is past 64 bits before any multiplication.
    EXPECT_EQ(testutil::IntOverflow(), testutil::ErrorRaisedBy([&] { ClockToTicks(fields); }));
  }
}

TEST(ListLinesTest, EndsLinesAtEveryLineEndAndDropsTheByteOrderMark) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(Lines{}, ListLines(""));
  EXPECT_EQ(Lines{}, ListLines("\xEF\xBB\xBF"));
  // CR LF ends one line but LF CR ends two, hence the empty line before "c". The literal is split
  // because an "a" right after \xBF would be read as another hex digit.
  EXPECT_EQ((Lines{"a", "b", "", "c", "d"}), ListLines("\xEF\xBB\xBF"
                                                       "a\r\nb\n\rc\rd"));
  EXPECT_EQ((Lines{"a", ""}), ListLines("a\n\n"));
  // Only the mark at the very start is not text.
  EXPECT_EQ((Lines{"",
                   "\xEF\xBB\xBF"
                   "a"}),
            ListLines("\n\xEF\xBB\xBF"
                      "a"));
}

struct SplitCase {
  std::string time;
  std::optional<std::string> hours;  ///< nothing: the time is not split
  std::string minutes;
  std::string seconds;
  friend void PrintTo(const SplitCase& row, std::ostream* out) { *out << '"' << row.time << '"'; }
};

class SplitClockTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitClockTest, CutsTwoOrThreeFields) {
  const SplitCase& row = GetParam();
  const std::optional<ClockFields> fields = SplitClock(row.time);
  // An empty string means the time was split but had no hours, which must stay distinct from a
  // time that was not split.
  EXPECT_EQ(row.hours, fields ? std::optional<std::string>(fields->hours) : std::nullopt);
  if (fields) {
    EXPECT_EQ(row.minutes, fields->minutes);
    EXPECT_EQ(row.seconds, fields->seconds);
    // The fraction is left empty even for "001:2:3.5", whose seconds stay "3.5".
    EXPECT_EQ("", fields->fraction);
  }
}

// One colon gives minutes and seconds, two give all three fields. A leading colon is accepted with
// one colon but refused with two, and three colons are refused.
INSTANTIATE_TEST_SUITE_P(
    Times, SplitClockTest,
    testing::Values(SplitCase{"1:02", "", "1", "02"}, SplitCase{"1:02:03", "1", "02", "03"},
                    SplitCase{"001:2:3.5", "001", "2", "3.5"},
                    // Empty minutes and seconds are kept for ClockToPosition to refuse.
                    SplitCase{":5", "", "", "5"}, SplitCase{"1:2:", "1", "2", ""},
                    SplitCase{"1::3", "1", "", "3"}, SplitCase{"", std::nullopt, "", ""},
                    SplitCase{"12", std::nullopt, "", ""}, SplitCase{":1:2", std::nullopt, "", ""},
                    SplitCase{"1:2:3:4", std::nullopt, "", ""},
                    SplitCase{"1:2:3:", std::nullopt, "", ""}));

}  // namespace
}  // namespace chapmark::formats
