/*
 * Checks the conversions between marker text, 32-bit positions and time codes, mostly through
 * tables of inputs with their results. Single fields come first, then whole marker values cut at
 * blanks, then time codes in both directions, and last a round trip that joins the two directions.
 * Failures are compared as an error kind together with its exact message, so the tests also fix
 * which of several possible errors is raised first. A position counts 30000 to the second, and the
 * last field of a time code counts twenty-fifths of a second, 1200 each.
 */
#include "program/markers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "errors/error.h"
#include "ownutils/split_fields.h"
#include "support/caught_error.h"

namespace chapmark {
namespace {

using testutil::ErrorRaisedBy;
using testutil::RaisedError;

// The fields of a chapter line as the conversion cuts them.
std::vector<std::string_view> FieldsOf(std::string_view line) {
  // The fields are views and own no bytes, so the line they were cut from must outlive them.
  return ownUtils::SplitFields(line, ':', false);
}

// The message quotes the field byte for byte, blanks and NUL bytes included. The umlaut is the
// single byte FC, not its UTF-8 form.
RaisedError ConvertError(const std::string& field) {
  return {ErrorKind::EConvertError, "'" + field + "' ist kein g\xFCltiger Integerwert"};
}
// The literal is split after `\xFC` because a hex escape takes in all the hex digits that follow:
// the `b` and `e` of the next letters would join it and make a value too large for a char. The
// range error below is split for its `f`.
RaisedError Overflow() {
  return {ErrorKind::EIntOverflow,
          "Integer\xFC"
          "berlauf"};
}
RaisedError RangeError() {
  return {ErrorKind::ERangeError,
          "Fehler bei Bereichspr\xFC"
          "fung"};
}

struct FieldCase {
  std::string field;
  std::int32_t value;
};

class FieldToIntegerConverts : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldToIntegerConverts, ToItsValue) {
  EXPECT_EQ(GetParam().value, FieldToInteger(GetParam().field)) << GetParam().field;
}

// Leading blanks, one sign and leading zeros are accepted, and the value sets the limit, not the
// number of digits: twenty digits pass if they come to 2147483647. The smallest value is written
// as `-2147483647 - 1` because 2147483648 by itself does not fit an `int`.
INSTANTIATE_TEST_SUITE_P(Decimal, FieldToIntegerConverts,
                         testing::Values(FieldCase{"0", 0}, FieldCase{"1200", 1200},
                                         FieldCase{"+1200", 1200}, FieldCase{"-30000", -30000},
                                         FieldCase{"-0", 0}, FieldCase{"000012", 12},
                                         FieldCase{" 12", 12}, FieldCase{"   -12", -12},
                                         FieldCase{"2147483647", 2147483647},
                                         FieldCase{"-2147483648", -2147483647 - 1},
                                         FieldCase{"00000000002147483647", 2147483647}));

// Hexadecimal digits fill all 32 bits, so `$FFFFFFFF` is -1 and a minus sign turns it into 1.
// `$80000000` is the smallest value, and negating it gives the same value again. $4B0 is 4 * 256 +
// 11 * 16 = 1200.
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

// Blanks may lead but not trail, and a tab is no blank here. A sign comes before the prefix, not
// after it, and a prefix needs digits. 2147483648 is refused in decimal although `$80000000` is
// accepted; in hexadecimal the limit is passed only at `$100000000`, which needs 33 bits.
INSTANTIATE_TEST_SUITE_P(Malformed, FieldToIntegerRejects,
                         testing::Values("", " ", "+", "-", "12 ", "\t12", "1 2", "+-1", "--1",
                                         "- 1", "12a", "1.0", "$", "x", "0x", "$-1", "$ 1", "0x0x1",
                                         "$G", "2147483648", "-2147483649", "4294967296",
                                         "$100000000", "0x1FFFFFFFF", "\xB9"));

TEST(ParseMarkerValueTest, GivesPositionsInOrder) {
  EXPECT_EQ((std::vector<std::int32_t>{1200, 2400}), ParseMarkerValue("1200 2400"));
  // One blank after the last position is allowed and adds no empty field.
  EXPECT_EQ((std::vector<std::int32_t>{1200, 2400}), ParseMarkerValue("1200 2400 "));
  EXPECT_EQ((std::vector<std::int32_t>{1200, -5, 1200}), ParseMarkerValue("+1200 -5 $4B0 "));
  EXPECT_EQ((std::vector<std::int32_t>{1234567890, 12, 99999999, 87654321, 5}),
            ParseMarkerValue("1234567890 0000000012 99999999 87654321 5 "));
  // A sign and seven digits: eight bytes, the first of them no digit.
  EXPECT_EQ((std::vector<std::int32_t>{-1234567, 1234567, 7}),
            ParseMarkerValue("-1234567 +1234567 7"));
  // Plain fields and others mixed.
  EXPECT_EQ((std::vector<std::int32_t>{1200, 2147483647, 7, 2400}),
            ParseMarkerValue("1200 00000000002147483647 +7 2400"));
  // An empty value means no positions, although an empty field within a value is an error.
  EXPECT_TRUE(ParseMarkerValue("").empty());
}

// Numbers of every length up to past the most a 32-bit integer takes, ended by a blank, by
// the end of the value, or by a byte that is no digit.
TEST(ParseMarkerValueTest, ReadsDigitRunsOfEveryLengthHoweverTheyEnd) {
  const std::string after = " 7 7 7 7 7 7 7 7 ";
  for (std::size_t length = 1; length <= 18; ++length) {
    std::string digits;
    for (std::size_t digit = 0; digit < length; ++digit) {
      // The digits run from 1 to 9 and start over, so ten of them give 1234567891, which still
      // fits 32 bits, and eleven give 12345678912, which does not. Lengths 1 to 10 must therefore
      // convert and 11 to 18 must fail.
      digits += static_cast<char>('1' + digit % 9);
    }
    const std::uint64_t magnitude = std::stoull(digits);
    for (const std::string& rest : {after, std::string(" "), std::string()}) {
      const std::string value = digits + rest;
      SCOPED_TRACE(value);
      if (length <= 10 && magnitude <= 2147483647) {
        const std::vector<std::int32_t> positions = ParseMarkerValue(value);
        // The number itself and the eight sevens in `after` make nine positions.
        ASSERT_EQ(rest == after ? 9U : 1U, positions.size());
        EXPECT_EQ(magnitude, static_cast<std::uint64_t>(positions.front()));
      } else {
        EXPECT_EQ(ConvertError(digits), ErrorRaisedBy([&value] { ParseMarkerValue(value); }));
      }
    }
    // In ASCII `/` comes just before `0` and `:` just after `9`, so a digit test that is off by
    // one shows here. The others are bytes above 7F and a NUL, which must not end the field early:
    // only a blank does, so the message names the digits with the odd byte.
    for (const char ending : {':', '/', '\xFA', '\xFF', '\0'}) {
      const std::string field = digits + ending;
      EXPECT_EQ(ConvertError(field),
                ErrorRaisedBy([&field, &after] { ParseMarkerValue(field + after); }))
          << field;
    }
  }
}

TEST(ParseMarkerValueTest, EmptyFieldIsAConversionError) {
  EXPECT_EQ(ConvertError(""), ErrorRaisedBy([] { ParseMarkerValue("1200  2400"); }));
  // `FieldToInteger` takes a leading blank, but here the value is cut at blanks first, which
  // leaves an empty field before the number.
  EXPECT_EQ(ConvertError(""), ErrorRaisedBy([] { ParseMarkerValue(" 1200"); }));
  EXPECT_EQ(ConvertError(""), ErrorRaisedBy([] { ParseMarkerValue("1200  "); }));
  EXPECT_EQ(ConvertError("2147483648"),
            ErrorRaisedBy([] { ParseMarkerValue("1200 2147483648 5"); }));
  EXPECT_EQ(ConvertError("1234567:9"), ErrorRaisedBy([] { ParseMarkerValue("1234567:9"); }));
  EXPECT_EQ(ConvertError("1234-678"), ErrorRaisedBy([] { ParseMarkerValue("1 1234-678"); }));
  // 2 to the 64th plus 5: a sum of its digits in 64 bits would come to 5.
  EXPECT_EQ(ConvertError("18446744073709551621"),
            ErrorRaisedBy([] { ParseMarkerValue("18446744073709551621 "); }));
  EXPECT_EQ(ConvertError("12345678/"), ErrorRaisedBy([] { ParseMarkerValue("12345678/ 1"); }));
  EXPECT_EQ(ConvertError("1x"), ErrorRaisedBy([] { ParseMarkerValue("1200 1x y"); }))
      << "the first bad field is named";
}

struct TimeCodeCase {
  std::int32_t position;
  std::string line;
};

class PositionToTimeCodeTest : public testing::TestWithParam<TimeCodeCase> {};

TEST_P(PositionToTimeCodeTest, FormatsTheLine) {
  EXPECT_EQ(GetParam().line, PositionToTimeCode(GetParam().position));
}

// Each part is cut toward zero: 1234567890 is 11 hours, 25 minutes, 52 seconds and 6 twenty-fifths
// with 690 left over, which is dropped. In a negative position every part that is not zero carries
// its own minus sign, ahead of its two digits.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionToTimeCodeTest,
    testing::Values(TimeCodeCase{0, "00:00:00:00"}, TimeCodeCase{1199, "00:00:00:00"},
                    TimeCodeCase{1200, "00:00:00:01"}, TimeCodeCase{30000, "00:00:01:00"},
                    TimeCodeCase{1800000, "00:01:00:00"}, TimeCodeCase{108000000, "01:00:00:00"},
                    TimeCodeCase{1234567890, "11:25:52:06"},
                    TimeCodeCase{2147483647, "19:53:02:19"}, TimeCodeCase{-1, "00:00:00:00"},
                    TimeCodeCase{-1200, "00:00:00:-01"}, TimeCodeCase{-30000, "00:00:-01:00"},
                    TimeCodeCase{-108000000, "-01:00:00:00"},
                    TimeCodeCase{-2147483647 - 1, "-19:-53:-02:-19"}));

struct PositionCase {
  std::string line;
  std::uint32_t position;
};

class TimeCodeToPositionConverts : public testing::TestWithParam<PositionCase> {};

TEST_P(TimeCodeToPositionConverts, ToThePosition) {
  EXPECT_EQ(GetParam().position, TimeCodeToPosition(FieldsOf(GetParam().line)));
}

// Parts may exceed their usual range and may be negative as long as the sum is not: `00:75:00:30`
// is 4500 * 25 + 30 = 112530 twenty-fifths, times 1200 makes 135036000, and `00:00:-01:30` is -25
// + 30 = 5 of them, or 6000. Fields after the fourth are ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, TimeCodeToPositionConverts,
    testing::Values(PositionCase{"00:00:00:00", 0}, PositionCase{"00:00:01:00", 30000},
                    PositionCase{"00:00:01:00:99", 30000}, PositionCase{"00:00:01:00:", 30000},
                    PositionCase{"00: 00:01:00", 30000}, PositionCase{"00:75:00:30", 135036000},
                    PositionCase{"01:15:01:05", 135036000}, PositionCase{"19:53:02:19", 2147482800},
                    PositionCase{"00:00:-01:30", 6000}, PositionCase{"-1:60:00:00", 0},
                    PositionCase{"$1:0:0:0", 108000000}));

struct FailureCase {
  std::string line;
  RaisedError raised;
  // The quotes make a blank at the end of the line visible in a failure message.
  friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << '"' << row.line << '"'; }
};

class TimeCodeToPositionFails : public testing::TestWithParam<FailureCase> {};

TEST_P(TimeCodeToPositionFails, WithTheFirstErrorOfItsSteps) {
  const auto fields = FieldsOf(GetParam().line);
  EXPECT_EQ(GetParam().raised, ErrorRaisedBy([&fields] { TimeCodeToPosition(fields); }))
      << GetParam().line;
}

// Each step is checked for overflow before the next field is read, so 596524 hours fail ahead of
// the malformed minutes. 596523 * 3600 + 848 = 2147483648 is one too many. `19:53:02:20` would be
// 2147484000, past the largest position, while one twenty-fifth less still converts. A negative
// sum is a range error, as is a line with fewer than four fields.
INSTANTIATE_TEST_SUITE_P(
    Lines, TimeCodeToPositionFails,
    testing::Values(FailureCase{"00::01:00", ConvertError("")},
                    FailureCase{"00:00:01:00 ", ConvertError("00 ")},
                    FailureCase{"00:00:01:00 Intro", ConvertError("00 Intro")},
                    FailureCase{"19:53:02:20", Overflow()},
                    FailureCase{"00:00:-01:00", RangeError()},
                    FailureCase{"596524:00:00:00", Overflow()},      // hours x 3600
                    FailureCase{"00:35791395:00:00", Overflow()},    // minutes x 60 alone
                    FailureCase{"596523:00:848:00", Overflow()},     // + seconds
                    FailureCase{"23861:00:00:00", Overflow()},       // x 25
                    FailureCase{"00:00:00:2147483647", Overflow()},  // x 1200
                    FailureCase{"596524:zz:00:00", Overflow()},  // overflow beats malformed minutes
                    FailureCase{"aa:zz:00:00", ConvertError("aa")},
                    FailureCase{"-1:00:00:00", RangeError()},
                    FailureCase{"00:00:00", RangeError()}));

TEST(TimeCodeRoundTripTest, NormalTimeCodesComeBackUnchanged) {
  for (const char* line :
       {"00:00:00:00", "00:00:00:24", "00:59:59:24", "01:02:03:04", "12:34:56:07", "19:53:02:19"}) {
    const auto position = TimeCodeToPosition(FieldsOf(line));
    // The cast loses nothing, since the largest position here, from `19:53:02:19`, is 2147482800.
    // These lines come back unchanged because their parts stay within the usual ranges and two
    // digits.
    EXPECT_EQ(line, PositionToTimeCode(static_cast<std::int32_t>(position)));
  }
}

}  // namespace
}  // namespace chapmark
