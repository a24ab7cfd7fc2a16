#include "formats/clock_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace chapmark::formats {
namespace {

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
  EXPECT_EQ(row.hours, fields ? std::optional<std::string>(fields->hours) : std::nullopt);
  if (fields) {
    EXPECT_EQ(row.minutes, fields->minutes);
    EXPECT_EQ(row.seconds, fields->seconds);
    EXPECT_EQ("", fields->fraction);
  }
}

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
