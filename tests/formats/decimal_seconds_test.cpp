#include "formats/decimal_seconds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

constexpr Ticks kNanosecond = kTicksPerSecond / 1'000'000'000;
constexpr Ticks kMillisecond = kTicksPerSecond / 1000;
constexpr Ticks kLargest = std::numeric_limits<Ticks>::max();
// A frame at 24000/1001 a second, and a CD frame: times without a finite decimal.
constexpr Ticks kFilmFrame = kTicksPerSecond * 1001 / 24000;
constexpr Ticks kCdFrame = kTicksPerSecond / 75;

struct ReadCase {
  const char* number;
  std::optional<Ticks> time;
};

TEST(DecimalSecondsToTicksTest, ReadsTheDecimalTextExactly) {
  for (const ReadCase& c : {
           ReadCase{"0", 0},
           ReadCase{"-0", 0},
           ReadCase{"-0.0e-5", 0},
           ReadCase{"0e99999999999999999999", 0},
           ReadCase{"12", 12 * kTicksPerSecond},
           ReadCase{"12.5", 12 * kTicksPerSecond + 500 * kMillisecond},
           ReadCase{"-12.5", -(12 * kTicksPerSecond + 500 * kMillisecond)},
           ReadCase{"1.2e2", 120 * kTicksPerSecond},
           ReadCase{"1E+2", 100 * kTicksPerSecond},
           ReadCase{"120e-3", 120 * kMillisecond},
           ReadCase{"0.001", kMillisecond},
           ReadCase{"65.000001", 65 * kTicksPerSecond + kMillisecond / 1000},
           ReadCase{"0.000000001", kNanosecond},
           ReadCase{"1000000000e-18", kNanosecond},
           ReadCase{"0.04", kTicksPerSecond / 25},
           ReadCase{"3600.0000", 3600 * kTicksPerSecond},
           // The largest time, to the last nanosecond that fits, and beyond it.
           ReadCase{"20914675.820532371", 20914675 * kTicksPerSecond + 820532371 * kNanosecond},
       }) {
    EXPECT_EQ(c.time, DecimalSecondsToTicks(c.number)) << c.number;
  }
}

// A tick is 1/441 ns: past nine digits the nearest one counts, half of one away from zero, so
// that what a writer's float arithmetic left behind reads as the time it meant.
TEST(DecimalSecondsToTicksTest, RoundsDigitsBeyondTheTickToTheNearest) {
  for (const ReadCase& c : {
           ReadCase{"0.0000000001", 44},       // 44.1 ticks
           ReadCase{"0.00000000015", 66},      // 66.15
           ReadCase{"0.0000000005", 221},      // 220.5
           ReadCase{"-0.0000000005", -221},    // -220.5
           ReadCase{"0.00000000049999", 220},  // 220.4955...
           ReadCase{"0.000000000001", 0},      // 0.441
           ReadCase{"0.0000000000011338", 1},  // 0.5000058
           ReadCase{"0.0000000000011337", 0},  // 0.4999617
           ReadCase{"1e-12", 0},               // 0.441
           ReadCase{"1e-400", 0},              // no tick, however many zeros
           ReadCase{"1e-99999999999999999999", 0},
           ReadCase{"3.3000000000000003", 3 * kTicksPerSecond + 300 * kMillisecond},
           ReadCase{"0.30000000000000004", 300 * kMillisecond},
           ReadCase{"12.299999999999999", 12 * kTicksPerSecond + 300 * kMillisecond},
           ReadCase{"0.041708333333", kFilmFrame},
           ReadCase{"0.0133333333333333333333333", kCdFrame},
       }) {
    EXPECT_EQ(c.time, DecimalSecondsToTicks(c.number)) << c.number;
  }
}

TEST(DecimalSecondsToTicksTest, TakesOnlyTheShapeOfAJsonNumber) {
  for (const char* number :
       {"",   "-",  "+1",    "01",  "-01",   "00.5", "1.",  ".5",       "1e",  "1e+",  "1E-",
        "1 ", " 1", "1.5.2", "--1", "1e5.5", "0x10", "1,5", "Infinity", "NaN", "1e+-2"}) {
    EXPECT_EQ(std::nullopt, DecimalSecondsToTicks(number)) << number;
  }
}

TEST(DecimalSecondsToTicksTest, RaisesAnOverflowPastTheTickRange) {
  for (const char* number : {"20914676", "-20914676", "20914675.82053238", "1e30",
                             "1e99999999999999999999", "99999999999999999999999999999"}) {
    EXPECT_EQ(testutil::IntOverflow(),
              testutil::ErrorRaisedBy([number] { DecimalSecondsToTicks(number); }))
        << number;
  }
}

TEST(TicksToDecimalSecondsTest, WritesTheShortestTextOfTheTime) {
  struct Case {
    Ticks time;
    const char* text;
  };
  for (const Case& c : {
           Case{0, "0"},
           Case{kTicksPerSecond, "1"},
           Case{12 * kTicksPerSecond + 500 * kMillisecond, "12.5"},
           Case{kMillisecond, "0.001"},
           Case{kTicksPerSecond / 25, "0.04"},
           Case{kNanosecond, "0.000000001"},
           Case{3600 * kTicksPerSecond + kNanosecond * 10, "3600.00000001"},
           // No finite decimal: the fewest digits that name the tick.
           Case{1, "0.000000000002"},
           Case{44, "0.0000000001"},
           Case{kFilmFrame, "0.041708333333"},
           Case{kCdFrame, "0.013333333333"},
           Case{kLargest, "20914675.820532371444"},
       }) {
    EXPECT_EQ(c.text, TicksToDecimalSeconds(c.time)) << c.time;
  }
}

// The decimal with `digits` digits of fraction (at most 11) at or just below `time`, and the
// one above it.
std::vector<std::string> DecimalsAround(Ticks time, int digits) {
  std::int64_t scale = 1;
  for (int digit = 0; digit < digits; ++digit) {
    scale *= 10;
  }
  // The parts of a second of `scale` to a second at or below the ticks of the fraction, counted
  // without leaving 64 bits: 10^9 parts are whole nanoseconds, of 441 ticks each.
  const Ticks fraction = time % kTicksPerSecond;
  const std::int64_t parts = digits <= 9 ? fraction / (kTicksPerSecond / scale)
                                         : fraction * (scale / 1'000'000'000) / kNanosecond;
  std::vector<std::string> decimals;
  for (const std::int64_t count :
       {time / kTicksPerSecond * scale + parts, time / kTicksPerSecond * scale + parts + 1}) {
    std::string decimal = std::to_string(count / scale);
    if (digits > 0) {
      const std::string part = std::to_string(count % scale);
      decimal.append(".").append(static_cast<std::size_t>(digits) - part.size(), '0').append(part);
    }
    decimals.push_back(decimal);
  }
  return decimals;
}

// Every time comes back from its text, and no decimal with fewer digits would: at frames of
// every common rate, the ticks near them, the first ticks and the last.
TEST(TicksToDecimalSecondsTest, ReadsBackAsTheSameTimeAndNoShorterTextDoes) {
  std::vector<Ticks> times;
  for (Ticks tick = 0; tick < 2000; ++tick) {
    times.push_back(tick);
  }
  for (const Ticks frame : {kTicksPerSecond / 25, kTicksPerSecond * 1001 / 30000, kFilmFrame,
                            kTicksPerSecond * 1001 / 60000, kCdFrame, kTicksPerSecond / 48000}) {
    for (const Ticks count : {Ticks{1}, Ticks{7}, Ticks{1234}, Ticks{98765}}) {
      for (const Ticks near : {Ticks{-1}, Ticks{0}, Ticks{1}}) {
        times.push_back(frame * count + near);
      }
    }
  }
  for (Ticks tick = kLargest - 1000; tick < kLargest; ++tick) {
    times.push_back(tick);
  }
  times.push_back(kLargest);
  for (const Ticks time : times) {
    const std::string text = TicksToDecimalSeconds(time);
    ASSERT_EQ(time, DecimalSecondsToTicks(text)) << text;
    const std::size_t point = text.find('.');
    const int digits = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    for (int fewer = 0; fewer < digits; ++fewer) {
      for (const std::string& shorter : DecimalsAround(time, fewer)) {
        // Past the last tick, the decimal above is past the tick range.
        std::optional<Ticks> back;
        testutil::ErrorRaisedBy([&shorter, &back] { back = DecimalSecondsToTicks(shorter); });
        EXPECT_NE(std::optional(time), back) << text << " is longer than " << shorter;
      }
    }
  }
}

}  // namespace
}  // namespace chapmark::formats
