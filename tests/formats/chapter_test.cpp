/*
 * Pins down the tick arithmetic that chapter times rest on and the fallbacks that chapter lists
 * use. The first test establishes that a tick divides each listed clock exactly; the next ones
 * check rounding to positions, to parts of a second and back, at halves and at range limits. The
 * last two change one list between checks, so the order of their statements matters.
 */
#include "formats/chapter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

// Every clock the formats and editors count in is a whole number of ticks.
TEST(TicksTest, HoldEveryClockExactly) {
  // One part lasts `seconds` / `per` seconds: Clock{24000, 1001} is 1001/24000 s, or
  // 18,393,375,000 ticks.
  struct Clock {
    std::int64_t per;  ///< so many parts of `seconds` seconds
    std::int64_t seconds;
  };
  for (const Clock clock :
       {Clock{30000, 1}, Clock{1000, 1}, Clock{1000000, 1}, Clock{1000000000, 1}, Clock{24, 1},
        Clock{25, 1}, Clock{30, 1}, Clock{50, 1}, Clock{60, 1}, Clock{75, 1}, Clock{24000, 1001},
        Clock{30000, 1001}, Clock{60000, 1001}, Clock{44100, 1}, Clock{48000, 1}}) {
    EXPECT_EQ(0, kTicksPerSecond * clock.seconds % clock.per) << clock.per << '/' << clock.seconds;
  }
  // About 5,800 hours either way.
  EXPECT_EQ(5809, INT64_MAX / kTicksPerSecond / 3600);
}

TEST(PositionOfTicksTest, IsTheNearestPositionHalfAUnitAwayFromZero) {
  // A unit is 441e9 / 30000 = 14,700,000 ticks, an even number, so its half is exact and the
  // checks one tick off sit right at the edge.
  constexpr Ticks kHalf = kTicksPerUnit / 2;
  EXPECT_EQ(0, PositionOfTicks(0));
  EXPECT_EQ(7, PositionOfTicks(TicksOfPosition(7)));
  EXPECT_EQ(1, PositionOfTicks(kHalf));
  EXPECT_EQ(0, PositionOfTicks(kHalf - 1));
  EXPECT_EQ(-1, PositionOfTicks(-kHalf));
  EXPECT_EQ(0, PositionOfTicks(-kHalf + 1));
  EXPECT_EQ(2147483647, PositionOfTicks(TicksOfPosition(2147483647) + kHalf - 1));
  EXPECT_EQ(-2147483647 - 1, PositionOfTicks(TicksOfPosition(-2147483647 - 1)));
  // The limits apply to the rounded position: these would round to 2147483648 and -2147483649,
  // which must raise an error instead of wrapping.
  for (const Ticks outside :
       {TicksOfPosition(2147483647) + kHalf, TicksOfPosition(-2147483647 - 1) - kHalf}) {
    EXPECT_EQ(testutil::IntOverflow(), testutil::ErrorRaisedBy([&] { PositionOfTicks(outside); }))
        << outside;
  }
}

TEST(RoundedPartsTest, RoundsHalfAPartTowardsTheLaterTime) {
  constexpr Ticks kMillisecond = kTicksPerSecond / 1000;
  EXPECT_EQ(3, RoundedParts(3 * kMillisecond, 1000));
  EXPECT_EQ(4, RoundedParts(3 * kMillisecond + kMillisecond / 2, 1000));
  EXPECT_EQ(3, RoundedParts(3 * kMillisecond + kMillisecond / 2 - 1, 1000));
  // -3.5 goes up to -3, where PositionOfTicks would go away from zero; one tick earlier is nearer
  // to -4.
  EXPECT_EQ(-3, RoundedParts(-3 * kMillisecond - kMillisecond / 2, 1000));
  EXPECT_EQ(-4, RoundedParts(-3 * kMillisecond - kMillisecond / 2 - 1, 1000));
  EXPECT_EQ(1001, RoundedParts(kTicksPerSecond * 1001 / 24000, 24000));
}

TEST(TicksOfSecondsTest, IsExactWhereTicksAllowAndRoundsToTheNearestElsewhere) {
  EXPECT_EQ(kTicksPerSecond * 1001 / 24000, TicksOfSeconds(1, 1001, 24000));
  EXPECT_EQ(kTicksPerSecond / 7 * 3, TicksOfSeconds(3, 1, 7));
  // 441e9 / 1024 = 430664062.5
  EXPECT_EQ(430664063, TicksOfSeconds(1, 1, 1024));
  // The whole product is rounded once: 1291992187.5 becomes 1291992188, while three times the
  // rounded single part would be 1291992189.
  EXPECT_EQ(430664062 * 3 + 2, TicksOfSeconds(3, 1, 1024));
  // The largest count of nanoseconds, whose product with the ticks of one is past 64 bits.
  EXPECT_EQ(INT64_MAX / 441 * 441, TicksOfSeconds(INT64_MAX / 441, 1, 1000000000));
  EXPECT_EQ(std::nullopt, TicksOfSeconds(INT64_MAX / 441 + 1, 1, 1000000000));
  // Count, seconds and ticks per second multiply to about 2^133 here, past even 128 bits, and the
  // result must still be nothing.
  EXPECT_EQ(std::nullopt, TicksOfSeconds(INT64_MAX, 2147483647, 1));
}

TEST(ChapterEndTest, IsItsOwnEndElseTheNextStartElseTheFilmsLengthElseItsStart) {
  ChapterList list{
      .chapters = {{.start = 10, .end = 15, .title = {}, .colour = {}, .note = {}},
                   {.start = 20, .end = std::nullopt, .title = {}, .colour = {}, .note = {}},
                   {.start = 30, .end = std::nullopt, .title = {}, .colour = {}, .note = {}}},
      .length = std::nullopt,
      .media = {}};
  EXPECT_EQ(15, ChapterEnd(list, 0));
  EXPECT_EQ(30, ChapterEnd(list, 1));
  EXPECT_EQ(30, ChapterEnd(list, 2));
  list.length = 40;
  EXPECT_EQ(40, ChapterEnd(list, 2));
  list.chapters[2].end = 35;
  EXPECT_EQ(35, ChapterEnd(list, 2));
}

TEST(HasTitlesTest, IsTrueWhenAnyChapterHasOne) {
  ChapterList list{.chapters = {{.start = 0, .end = {}, .title = {}, .colour = {}, .note = {}}},
                   .length = {},
                   .media = {}};
  EXPECT_FALSE(HasTitles(list));
  EXPECT_FALSE(HasTitles({}));
  // Only the second chapter has a title, so looking at the first alone would fail here.
  list.chapters.push_back({.start = 1, .end = {}, .title = "x", .colour = {}, .note = {}});
  EXPECT_TRUE(HasTitles(list));
}

}  // namespace
}  // namespace chapmark::formats
