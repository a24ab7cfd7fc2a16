/*
 * Checks the conversion of a text field to a signed 32-bit integer, in decimal and hexadecimal.
 * Accepted fields are compared by value; rejected ones must raise the very error that ConvertError
 * builds from the raw field. Adding a case to a table is enough, since each table feeds one test
 * body.
 */
#include "formats/field_to_integer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

using testutil::ConvertError;
using testutil::ErrorRaisedBy;

struct FieldCase {
  std::string field;
  std::int32_t value;
};

class FieldToIntegerConverts : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldToIntegerConverts, ToItsValue) {
  EXPECT_EQ(GetParam().value, FieldToInteger(GetParam().field)) << GetParam().field;
}

// Leading blanks, one sign and leading zeros are accepted. The lowest value is spelled -2147483647
// - 1 because 2147483648, before the minus applies, does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Decimal, FieldToIntegerConverts,
                         testing::Values(FieldCase{"0", 0}, FieldCase{"1200", 1200},
                                         FieldCase{"+1200", 1200}, FieldCase{"-30000", -30000},
                                         FieldCase{"-0", 0}, FieldCase{"000012", 12},
                                         FieldCase{" 12", 12}, FieldCase{"   -12", -12},
                                         FieldCase{"2147483647", 2147483647},
                                         FieldCase{"-2147483648", -2147483647 - 1},
                                         FieldCase{"00000000002147483647", 2147483647}));

// Hexadecimal digits give a 32-bit pattern, so $FFFFFFFF is -1 where decimal 4294967296 is
// refused. The sign is applied afterwards and wraps: -$FFFFFFFF is 1, and -$80000000 stays the
// lowest value. $4B0 is 4*256 + 11*16 = 1200.
INSTANTIATE_TEST_SUITE_P(Hexadecimal, FieldToIntegerConverts,
                         testing::Values(FieldCase{"$4B0", 1200}, FieldCase{"x4B0", 1200},
                                         FieldCase{"x4b0", 1200}, FieldCase{"X4B0", 1200},
                                         FieldCase{"0x4B0", 1200}, FieldCase{"0x4b0", 1200},
                                         FieldCase{"0X4B0", 1200}, FieldCase{"+$4B0", 1200},
                                         FieldCase{"-$4B0", -1200}, FieldCase{" $aBc", 2748},
                                         FieldCase{"$FFFFFFFF", -1}, FieldCase{"-$FFFFFFFF", 1},
                                         FieldCase{"$7FFFFFFF", 2147483647},
                                         FieldCase{"$80000000", -2147483647 - 1},
                                         FieldCase{"-$80000000", -2147483647 - 1},
                                         FieldCase{"$0000000000FFFFFFFF", -1}));

class FieldToIntegerRejects : public testing::TestWithParam<std::string> {};

TEST_P(FieldToIntegerRejects, NamingTheFieldUnchanged) {
  EXPECT_EQ(ConvertError(GetParam()), ErrorRaisedBy([] { FieldToInteger(GetParam()); }));
}

// Blanks are allowed only in front of the sign or prefix, and a tab does not count as one. A
// prefix needs digits after it. $100000000 needs 33 bits and is refused, while extra leading zeros
// are not.
INSTANTIATE_TEST_SUITE_P(Malformed, FieldToIntegerRejects,
                         testing::Values("", " ", "+", "-", "12 ", "\t12", "1 2", "+-1", "--1",
                                         "- 1", "12a", "1.0", "$", "x", "0x", "$-1", "$ 1", "0x0x1",
                                         "$G", "2147483648", "-2147483649", "4294967296",
                                         "$100000000", "0x1FFFFFFFF", "\xB9"));

}  // namespace
}  // namespace chapmark::formats
