#include "program/markers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "errors/error.h"
#include "ownutils/split_fields.h"

namespace chapmark {
namespace {

// The fields of a chapter line as the conversion cuts them.
ownUtils::FieldViews FieldsOf(std::string_view line) {
  ownUtils::FieldViews fields;
  ownUtils::SplitFieldsInto(line, ':', false, fields);
  return fields;
}

// The kind and message an operation raised, or nothing when it returned.
struct Raised {
  ErrorKind kind;
  std::string message;
  bool operator==(const Raised&) const = default;
  friend void PrintTo(const Raised& raised, std::ostream* out) {
    *out << ErrorKindName(raised.kind) << " \"" << raised.message << '"';
  }
};

template <typename Operation>
std::optional<Raised> RaisedBy(Operation operation) {
  try {
    operation();
  } catch (const Error& error) {
    return Raised{error.Kind(), error.Message()};
  }
  return std::nullopt;
}

Raised ConvertError(const std::string& field) {
  return {ErrorKind::EConvertError, "'" + field + "' ist kein g\xFCltiger Integerwert"};
}
const Raised kOverflow{ErrorKind::EIntOverflow,
                       "Integer\xFC"
                       "berlauf"};
const Raised kRange{ErrorKind::ERangeError,
                    "Fehler bei Bereichspr\xFC"
                    "fung"};

struct FieldCase {
  std::string field;
  std::int32_t value;
};

class FieldToIntegerConverts : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldToIntegerConverts, ToItsValue) {
  EXPECT_EQ(GetParam().value, FieldToInteger(GetParam().field)) << GetParam().field;
}

INSTANTIATE_TEST_SUITE_P(Decimal, FieldToIntegerConverts,
                         testing::Values(FieldCase{"0", 0}, FieldCase{"1200", 1200},
                                         FieldCase{"+1200", 1200}, FieldCase{"-30000", -30000},
                                         FieldCase{"-0", 0}, FieldCase{"000012", 12},
                                         FieldCase{" 12", 12}, FieldCase{"   -12", -12},
                                         FieldCase{"2147483647", 2147483647},
                                         FieldCase{"-2147483648", -2147483647 - 1},
                                         FieldCase{"00000000002147483647", 2147483647}));

INSTANTIATE_TEST_SUITE_P(Hexadecimal, FieldToIntegerConverts,
                         testing::Values(FieldCase{"$4B0", 1200}, FieldCase{"x4b0", 1200},
                                         FieldCase{"X4B0", 1200}, FieldCase{"0x4b0", 1200},
                                         FieldCase{"0X4B0", 1200}, FieldCase{"+$4B0", 1200},
                                         FieldCase{"-$4B0", -1200}, FieldCase{" $aBc", 2748},
                                         FieldCase{"$FFFFFFFF", -1}, FieldCase{"-$FFFFFFFF", 1},
                                         FieldCase{"$7FFFFFFF", 2147483647},
                                         FieldCase{"$80000000", -2147483647 - 1},
                                         FieldCase{"-$80000000", -2147483647 - 1},
                                         FieldCase{"$0000000000FFFFFFFF", -1}));

class FieldToIntegerRejects : public testing::TestWithParam<std::string> {};

TEST_P(FieldToIntegerRejects, NamingTheFieldUnchanged) {
  EXPECT_EQ(ConvertError(GetParam()), RaisedBy([] { FieldToInteger(GetParam()); }));
}

INSTANTIATE_TEST_SUITE_P(Malformed, FieldToIntegerRejects,
                         testing::Values("", " ", "+", "-", "12 ", "\t12", "1 2", "+-1", "--1",
                                         "- 1", "12a", "1.0", "$", "x", "0x", "$-1", "$ 1", "0x0x1",
                                         "$G", "2147483648", "-2147483649", "4294967296",
                                         "$100000000", "0x1FFFFFFFF", "\xB9"));

TEST(ParseMarkerValueTest, GivesPositionsInOrder) {
  EXPECT_EQ((std::vector<std::int32_t>{1200, 2400}), ParseMarkerValue("1200 2400"));
  EXPECT_EQ((std::vector<std::int32_t>{1200, 2400}), ParseMarkerValue("1200 2400 "));
  EXPECT_EQ((std::vector<std::int32_t>{1200, -5, 1200}), ParseMarkerValue("+1200 -5 $4B0 "));
  EXPECT_EQ((std::vector<std::int32_t>{1234567890, 12, 99999999, 87654321, 5}),
            ParseMarkerValue("1234567890 0000000012 99999999 87654321 5 "));
  // Eight bytes that pass a test for "at most 9 above a 0x?0" without all being digits.
  EXPECT_EQ((std::vector<std::int32_t>{-1234567, 1234567, 7}),
            ParseMarkerValue("-1234567 +1234567 7"));
  // Plain fields, then others from the middle of the value on.
  EXPECT_EQ((std::vector<std::int32_t>{1200, 2147483647, 7, 2400}),
            ParseMarkerValue("1200 00000000002147483647 +7 2400"));
  EXPECT_TRUE(ParseMarkerValue("").empty());
}

// Numbers of every length up to two words and more, ended in every way, with and without
// enough bytes after them for whole words to be read: as the full way reads each field.
TEST(ParseMarkerValueTest, ReadsDigitRunsOfEveryLengthHoweverTheyEnd) {
  const std::string after = " 7 7 7 7 7 7 7 7 ";
  for (std::size_t length = 1; length <= 18; ++length) {
    std::string digits;
    for (std::size_t digit = 0; digit < length; ++digit) {
      digits += static_cast<char>('1' + digit % 9);
    }
    const std::uint64_t magnitude = std::stoull(digits);
    for (const std::string& rest : {after, std::string(" "), std::string()}) {
      const std::string value = digits + rest;
      SCOPED_TRACE(value);
      if (length <= 10 && magnitude <= 2147483647) {
        const std::vector<std::int32_t> positions = ParseMarkerValue(value);
        ASSERT_EQ(rest == after ? 9U : 1U, positions.size());
        EXPECT_EQ(magnitude, static_cast<std::uint64_t>(positions.front()));
      } else {
        EXPECT_EQ(ConvertError(digits), RaisedBy([&value] { ParseMarkerValue(value); }));
      }
    }
    for (const char ending : {':', '/', '\xFA', '\xFF', '\0'}) {
      const std::string field = digits + ending;
      EXPECT_EQ(ConvertError(field),
                RaisedBy([&field, &after] { ParseMarkerValue(field + after); }))
          << field;
    }
  }
}

TEST(ParseMarkerValueTest, EmptyFieldIsAConversionError) {
  EXPECT_EQ(ConvertError(""), RaisedBy([] { ParseMarkerValue("1200  2400"); }));
  EXPECT_EQ(ConvertError(""), RaisedBy([] { ParseMarkerValue(" 1200"); }));
  EXPECT_EQ(ConvertError(""), RaisedBy([] { ParseMarkerValue("1200  "); }));
  EXPECT_EQ(ConvertError("2147483648"), RaisedBy([] { ParseMarkerValue("1200 2147483648 5"); }));
  EXPECT_EQ(ConvertError("1234567:9"), RaisedBy([] { ParseMarkerValue("1234567:9"); }));
  EXPECT_EQ(ConvertError("1234-678"), RaisedBy([] { ParseMarkerValue("1 1234-678"); }));
  // 2 to the 64th plus 5: a sum of its digits in 64 bits would come to 5.
  EXPECT_EQ(ConvertError("18446744073709551621"),
            RaisedBy([] { ParseMarkerValue("18446744073709551621 "); }));
  EXPECT_EQ(ConvertError("12345678/"), RaisedBy([] { ParseMarkerValue("12345678/ 1"); }));
  EXPECT_EQ(ConvertError("1x"), RaisedBy([] { ParseMarkerValue("1200 1x y"); }))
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

INSTANTIATE_TEST_SUITE_P(
    Lines, TimeCodeToPositionConverts,
    testing::Values(PositionCase{"00:00:00:00", 0}, PositionCase{"00:00:01:00", 30000},
                    PositionCase{"00:00:01:00:99", 30000}, PositionCase{"00:00:01:00:", 30000},
                    PositionCase{"00: 00:01:00", 30000}, PositionCase{"00:75:00:30", 135036000},
                    PositionCase{"01:15:01:05", 135036000}, PositionCase{"19:53:02:19", 2147482800},
                    PositionCase{"00:00:-01:30", 6000}, PositionCase{"-1:60:00:00", 0},
                    PositionCase{"$1:0:0:0", 108000000}));

// What the quick way gives a line, as an optional to compare.
std::optional<std::uint32_t> QuickOf(std::string_view line) {
  const QuickPosition quick = QuickTimeCodeToPosition(line);
  return quick.taken ? std::optional(quick.position) : std::nullopt;
}

struct QuickCase {
  std::string line;
  std::optional<std::uint32_t> position;
};

class QuickTimeCodeToPositionTest : public testing::TestWithParam<QuickCase> {};

// The quick way takes the plain time codes and leaves every other one, errors included, to the
// full way; what it does take comes out as the full way has it.
TEST_P(QuickTimeCodeToPositionTest, TakesOnlyPlainLines) {
  const auto& [line, position] = GetParam();
  EXPECT_EQ(position, QuickOf(line)) << line;
  if (position) {
    EXPECT_EQ(*position, TimeCodeToPosition(FieldsOf(line))) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, QuickTimeCodeToPositionTest,
    testing::Values(QuickCase{"00:00:00:00", 0}, QuickCase{"00:00:01:00", 30000},
                    QuickCase{"1:2:3:4", std::nullopt}, QuickCase{"00:75:00:30", 135036000},
                    QuickCase{"0a:00:00:00", std::nullopt}, QuickCase{"00:0x:00:00", std::nullopt},
                    QuickCase{"00:00:x0:00", std::nullopt}, QuickCase{"00:00:00:0x", std::nullopt},
                    QuickCase{"00;00:00:00", std::nullopt}, QuickCase{"01:15:01:05", 135036000},
                    QuickCase{"19:53:02:19", 2147482800}, QuickCase{"99:99:99:99", std::nullopt},
                    QuickCase{"19:53:02:20", std::nullopt}, QuickCase{"001:00:00:00", std::nullopt},
                    QuickCase{"00:00:01:00:", std::nullopt}, QuickCase{"00:00:01", std::nullopt},
                    QuickCase{"00::01:00", std::nullopt}, QuickCase{":00:00:01:00", std::nullopt},
                    QuickCase{"00: 00:01:00", std::nullopt}, QuickCase{"00:00:-1:00", std::nullopt},
                    QuickCase{"00:00:01:00 ", std::nullopt}, QuickCase{"+1:00:00:00", std::nullopt},
                    QuickCase{"$1:0:0:0", std::nullopt}, QuickCase{"", std::nullopt}));

struct PlainLinesCase {
  std::string bytes;
  std::size_t taken;
  std::vector<std::uint32_t> positions;
};

class AppendPlainLinePositionsTest : public testing::TestWithParam<PlainLinesCase> {};

// Only whole plain lines, each with the line break of the first, and none after the first
// other one.
TEST_P(AppendPlainLinePositionsTest, TakesTheWholePlainLinesAtTheStart) {
  const auto& [bytes, taken, positions] = GetParam();
  // After what the list held before.
  std::vector<std::uint32_t> appended{7};
  EXPECT_EQ(taken, AppendPlainLinePositions(bytes, appended)) << bytes;
  std::vector<std::uint32_t> expected{7};
  expected.insert(expected.end(), positions.begin(), positions.end());
  EXPECT_EQ(expected, appended) << bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AppendPlainLinePositionsTest,
    testing::Values(
        PlainLinesCase{"00:00:01:00\r\n00:00:02:00\r\n00:00:03:00\n", 26, {30000, 60000}},
        PlainLinesCase{"00:00:01:00\n00:00:02:00\r\n00:00:03:00\n", 12, {30000}},
        PlainLinesCase{"00:00:01:00\n00:00:02:00", 12, {30000}},
        PlainLinesCase{"00:00:01:00\r", 0, {}}, PlainLinesCase{"00:00:01:00\r\r\n", 0, {}},
        PlainLinesCase{"00:00:01:00\n1:2:3:4\n00:00:02:00\n", 12, {30000}},
        PlainLinesCase{"00:00:01:00 \n", 0, {}}, PlainLinesCase{"19:53:02:20\n", 0, {}},
        PlainLinesCase{"\n00:00:01:00\n", 0, {}}, PlainLinesCase{"", 0, {}}));

// The position the full way gives a line, or nothing where it raises an error.
std::optional<std::uint32_t> PositionOrNothing(std::string_view line) {
  std::optional<std::uint32_t> position;
  if (RaisedBy([&position, line] { position = TimeCodeToPosition(FieldsOf(line)); })) {
    return std::nullopt;
  }
  return position;
}

// Every byte value in every place of a plain line: the quick way takes no line that is not
// digits and colons where a plain line has them, and any other one as the full way does, one
// whose position the full way refuses (20 hours and more) included.
TEST(QuickTimeCodeToPositionTest, TestsEveryByteInEveryPlace) {
  const std::string plain = "12:34:56:12";
  for (std::size_t place = 0; place < plain.size(); ++place) {
    for (int value = 0; value < 256; ++value) {
      std::string line = plain;
      line[place] = static_cast<char>(value);
      const bool colonPlace = place % 3 == 2;
      const bool stillPlain = colonPlace ? value == ':' : value >= '0' && value <= '9';
      const std::optional<std::uint32_t> expected =
          stillPlain ? PositionOrNothing(line) : std::nullopt;
      ASSERT_EQ(expected, QuickOf(line)) << "byte " << value << " at " << place;
    }
  }
}

struct FailureCase {
  std::string line;
  Raised raised;
  friend void PrintTo(const FailureCase& row, std::ostream* out) { *out << '"' << row.line << '"'; }
};

class TimeCodeToPositionFails : public testing::TestWithParam<FailureCase> {};

TEST_P(TimeCodeToPositionFails, WithTheFirstErrorOfItsSteps) {
  const auto fields = FieldsOf(GetParam().line);
  EXPECT_EQ(GetParam().raised, RaisedBy([&fields] { TimeCodeToPosition(fields); }))
      << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TimeCodeToPositionFails,
    testing::Values(FailureCase{"00::01:00", ConvertError("")},
                    FailureCase{"00:00:01:00 ", ConvertError("00 ")},
                    FailureCase{"00:00:01:00 Intro", ConvertError("00 Intro")},
                    FailureCase{"19:53:02:20", kOverflow}, FailureCase{"00:00:-01:00", kRange},
                    FailureCase{"596524:00:00:00", kOverflow},      // hours x 3600
                    FailureCase{"00:35791395:00:00", kOverflow},    // minutes x 60 alone
                    FailureCase{"596523:00:848:00", kOverflow},     // + seconds
                    FailureCase{"23861:00:00:00", kOverflow},       // x 25
                    FailureCase{"00:00:00:2147483647", kOverflow},  // x 1200
                    FailureCase{"596524:zz:00:00", kOverflow},  // overflow beats malformed minutes
                    FailureCase{"aa:zz:00:00", ConvertError("aa")},
                    FailureCase{"-1:00:00:00", kRange}, FailureCase{"00:00:00", kRange}));

// Around every power of ten, where the number of digits changes, the largest values and a
// spread of others: the same text as the standard library writes.
TEST(WriteDecimalTest, WritesWhatToStringWrites) {
  std::vector<std::uint32_t> values{0, 4'294'967'295u, 2'147'483'647u, 1'000'000'800u};
  for (std::uint64_t power = 1; power <= 1'000'000'000; power *= 10) {
    for (std::uint64_t near = power - 1; near <= power + 1; ++near) {
      values.push_back(static_cast<std::uint32_t>(near));
    }
  }
  for (std::uint32_t value = 12'345; value < 4'294'000'000u; value += 3'999'971u) {
    values.push_back(value);
  }
  for (const std::uint32_t value : values) {
    std::array<char, kLongestDecimal> text{};
    char* const end = WriteDecimal(text.data(), value);
    ASSERT_EQ(std::to_string(value), std::string(text.data(), end));
  }
}

TEST(TimeCodeRoundTripTest, NormalTimeCodesComeBackUnchanged) {
  for (const char* line :
       {"00:00:00:00", "00:00:00:24", "00:59:59:24", "01:02:03:04", "12:34:56:07", "19:53:02:19"}) {
    const auto position = TimeCodeToPosition(FieldsOf(line));
    EXPECT_EQ(line, PositionToTimeCode(static_cast<std::int32_t>(position)));
  }
}

}  // namespace
}  // namespace chapmark
