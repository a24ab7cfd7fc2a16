/*
 * Checks the checked 32-bit arithmetic at the edges of its range: the last result that passes and
 * the first that raises, for adding, subtracting and multiplying, and likewise for conversion to
 * unsigned and index checks.
 */
#include "errors/checked_int.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace chapmark {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The return after the failure satisfies the compiler, as ADD_FAILURE lets the function go on. Its
// value is a kind that no test here expects.
ErrorKind KindRaisedBy(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const Error& error) {
    return error.Kind();
  }
  ADD_FAILURE() << "nothing was raised";
  return ErrorKind::EOutOfMemory;
}

TEST(CheckedIntTest, ResultsInsideTheRangePass) {
  EXPECT_EQ(kMax, CheckedAdd(kMax - 1, 1));
  EXPECT_EQ(kMin, CheckedAdd(kMin + 1, -1));
  EXPECT_EQ(kMin, CheckedSubtract(-1, kMax));
  EXPECT_EQ(kMin, CheckedMultiply(-65536, 32768));
  // 1789569 * 1200 = 2147482800 still fits below 2147483647; one more, 1789570 * 1200 =
  // 2147484000, is 353 too large and overflows in the next test.
  EXPECT_EQ(2147482800, CheckedMultiply(1789569, 1200));
  EXPECT_EQ(0u, CheckedToUnsigned(0));
  EXPECT_EQ(2147483647u, CheckedToUnsigned(kMax));
}

TEST(CheckedIntTest, ResultsOutsideTheRangeOverflow) {
  EXPECT_EQ(ErrorKind::EIntOverflow, KindRaisedBy([] { CheckedAdd(kMax, 1); }));
  EXPECT_EQ(ErrorKind::EIntOverflow, KindRaisedBy([] { CheckedAdd(kMin, -1); }));
  EXPECT_EQ(ErrorKind::EIntOverflow, KindRaisedBy([] { CheckedSubtract(kMin, 1); }));
  // The negation of the smallest value is 2147483648, one past the largest, and so is the product
  // with -1 below.
  EXPECT_EQ(ErrorKind::EIntOverflow, KindRaisedBy([] { CheckedSubtract(0, kMin); }));
  EXPECT_EQ(ErrorKind::EIntOverflow, KindRaisedBy([] { CheckedMultiply(kMin, -1); }));
  EXPECT_EQ(ErrorKind::EIntOverflow, KindRaisedBy([] { CheckedMultiply(1789570, 1200); }));
}

TEST(CheckedIntTest, NegativeStoreAndOutOfBoundsIndexAreRangeErrors) {
  EXPECT_EQ(ErrorKind::ERangeError, KindRaisedBy([] { CheckedToUnsigned(-1); }));
  // Both bounds belong to the range: 64 passes, 65 does not.
  EXPECT_EQ(ErrorKind::ERangeError, KindRaisedBy([] { CheckIndex(65, 0, 64); }));
  EXPECT_EQ(ErrorKind::ERangeError, KindRaisedBy([] { CheckIndex(-1, 0, 64); }));
  EXPECT_NO_THROW(CheckIndex(64, 0, 64));
  EXPECT_NO_THROW(CheckIndex(0, 0, 64));
}

}  // namespace
}  // namespace chapmark
