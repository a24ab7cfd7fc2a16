/*
 * Checks how marker positions are kept in the numbered MarkerPosition keys of an ini document's
 * Ruler section. The tests work outwards: the name of one key, the value of one key, a whole
 * document read key by key, and last a document written, serialized and read again. Failures are
 * compared as whole errors, and a ConvertError carries the text of the field at fault, so a change
 * in which field is blamed shows up as well. The tables feed parameterised tests, one run for each
 * row.
 */
#include "formats/project_markers.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ini/ini_document.h"
#include "support/caught_error.h"

namespace chapmark::formats {
namespace {

using testutil::ConvertError;
using testutil::ErrorRaisedBy;
using testutil::RaisedError;

struct KeyNameCase {
  std::int32_t number;
  const char* name;
};

class MarkerKeyNameTest : public testing::TestWithParam<KeyNameCase> {};

TEST_P(MarkerKeyNameTest, IsThePrefixAndTheNumberInDecimal) {
  EXPECT_EQ(GetParam().name, MarkerKeyName(GetParam().number));
}

// The last number is the largest a 32-bit signed integer holds, and gives the longest name for a
// number that is not negative: 14 letters and 10 digits.
INSTANTIATE_TEST_SUITE_P(Numbers, MarkerKeyNameTest,
                         testing::Values(KeyNameCase{0, "MarkerPosition0"},
                                         KeyNameCase{10, "MarkerPosition10"},
                                         KeyNameCase{255, "MarkerPosition255"},
                                         KeyNameCase{2147483647, "MarkerPosition2147483647"}));

TEST(ParseMarkerValueTest, GivesPositionsInOrder) {
  EXPECT_EQ((std::vector<Position>{1200, 2400}), ParseMarkerValue("1200 2400"));
  // One blank may close the last number without opening another, empty field.
  EXPECT_EQ((std::vector<Position>{1200, 2400}), ParseMarkerValue("1200 2400 "));
  // Signs and hexadecimal after "$" are taken: $4B0 is 4 * 256 + 11 * 16 = 1200. Positions are
  // neither sorted nor freed of duplicates, so 1200 comes back twice.
  EXPECT_EQ((std::vector<Position>{1200, -5, 1200}), ParseMarkerValue("+1200 -5 $4B0 "));
  EXPECT_EQ((std::vector<Position>{1234567890, 12, 99999999, 87654321, 5}),
            ParseMarkerValue("1234567890 0000000012 99999999 87654321 5 "));
  // A sign and seven digits: eight bytes, the first of them no digit.
  EXPECT_EQ((std::vector<Position>{-1234567, 1234567, 7}), ParseMarkerValue("-1234567 +1234567 7"));
  // Plain fields and others mixed.
  EXPECT_EQ((std::vector<Position>{1200, 2147483647, 7, 2400}),
            ParseMarkerValue("1200 00000000002147483647 +7 2400"));
  EXPECT_TRUE(ParseMarkerValue("").empty());
}

// Numbers of every length up to past the most a 32-bit integer takes, ended by a blank, by
// the end of the value, or by a byte that is no digit.
TEST(ParseMarkerValueTest, ReadsDigitRunsOfEveryLengthHoweverTheyEnd) {
  // Eight more fields follow the number under test, so it is also read with plenty of text behind
  // it; together they make the nine positions expected below.
  const std::string after = " 7 7 7 7 7 7 7 7 ";
  for (std::size_t length = 1; length <= 18; ++length) {
    std::string digits;
    for (std::size_t digit = 0; digit < length; ++digit) {
      // The digits run 1 to 9 and start over. Ten of them, 1234567891, still fit 32 bits; eleven,
      // 12345678912, do not, so the loop sees both outcomes. Eighteen digits still fit the 64 bits
      // of std::stoull.
      digits += static_cast<char>('1' + digit % 9);
    }
    const std::uint64_t magnitude = std::stoull(digits);
    for (const std::string& rest : {after, std::string(" "), std::string()}) {
      const std::string value = digits + rest;
      SCOPED_TRACE(value);
      if (length <= 10 && magnitude <= 2147483647) {
        const std::vector<Position> positions = ParseMarkerValue(value);
        ASSERT_EQ(rest == after ? 9U : 1U, positions.size());
        EXPECT_EQ(magnitude, static_cast<std::uint64_t>(positions.front()));
      } else {
        // The error names the number alone, without the blank or the fields after it.
        EXPECT_EQ(ConvertError(digits), ErrorRaisedBy([&value] { ParseMarkerValue(value); }));
      }
    }
    // "/" and ":" are the neighbours of "0" and "9" in ASCII, where a digit test that is off by
    // one would let them in. The others are two bytes above 0x7F and a NUL, which must not end the
    // field early: the error holds it too.
    for (const char ending : {':', '/', '\xFA', '\xFF', '\0'}) {
      const std::string field = digits + ending;
      EXPECT_EQ(ConvertError(field),
                ErrorRaisedBy([&field, &after] { ParseMarkerValue(field + after); }))
          << field;
    }
  }
}

TEST(ParseMarkerValueTest, EmptyFieldIsAConversionError) {
  // A blank separates exactly two fields, so a doubled blank, a leading one or a second one at the
  // end leaves an empty field, and that is an error, not something to skip.
  EXPECT_EQ(ConvertError(""), ErrorRaisedBy([] { ParseMarkerValue("1200  2400"); }));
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

struct ProjectCase {
  const char* name;
  std::string project;
  std::vector<Position> positions;
  std::optional<RaisedError> error;
  friend void PrintTo(const ProjectCase& row, std::ostream* out) { *out << row.name; }
};

class ReadMarkerPositionsTest : public testing::TestWithParam<ProjectCase> {};

TEST_P(ReadMarkerPositionsTest, GivesThePositionsOfTheKeysInTurn) {
  const ProjectCase& row = GetParam();
  const ini::IniDocument project(row.project);
  std::vector<Position> positions;
  // The assignment happens only when the read returns. After an error `positions` is still empty,
  // so a row with an error expects no positions, even if an earlier key was good.
  EXPECT_EQ(row.error,
            ErrorRaisedBy([&project, &positions] { positions = ReadMarkerPositions(project); }));
  EXPECT_EQ(row.positions, positions);
}

// Reading starts at key 0 and counts up until a number is missing or its value is "*"; the order
// of the lines does not matter. An empty value adds nothing but does not stop the count: with key
// 0 empty and key 1 holding 5, the result is 5. Section and key names match in any case, and
// MarkerNo=3 has no effect on a list with a single key.
INSTANTIATE_TEST_SUITE_P(
    Projects, ReadMarkerPositionsTest,
    testing::Values(
        ProjectCase{"KeysInTurn",
                    "[Ruler]\r\nMarkerPosition0=1200 2400 \r\nMarkerPosition1=30000\r\n",
                    {1200, 2400, 30000},
                    {}},
        ProjectCase{
            "ByNumberNotByLine", "[Ruler]\nMarkerPosition1=2 \nMarkerPosition0=1 \n", {1, 2}, {}},
        ProjectCase{"NoRuler", "[View]\nMarkerPosition0=1 \n", {}, {}},
        ProjectCase{"NoFirstKey", "[Ruler]\nMarkerPosition1=1 \n", {}, {}},
        ProjectCase{
            "GapEndsTheMarkers", "[Ruler]\nMarkerPosition0=1 \nMarkerPosition2=3 \n", {1}, {}},
        ProjectCase{"StarEndsTheMarkers",
                    "[Ruler]\nMarkerPosition0=1 \nMarkerPosition1=*\nMarkerPosition2=3 \n",
                    {1},
                    {}},
        ProjectCase{"EmptyKeyGivesNoneAndReadingGoesOn",
                    "[Ruler]\nMarkerPosition0=\nMarkerPosition1=5 \n",
                    {5},
                    {}},
        ProjectCase{"MarkerCountIsNotRead", "[Ruler]\nMarkerNo=3\nMarkerPosition0=1 \n", {1}, {}},
        ProjectCase{"AnyFieldOfTheNumberRule",
                    "[ruler]\nmarkerposition0=-1200 $4B0 2147483647\n",
                    {-1200, 1200, 2147483647},
                    {}},
        ProjectCase{"BadFieldEndsTheRun",
                    "[Ruler]\nMarkerPosition0=1 \nMarkerPosition1=2  3\n",
                    {},
                    ConvertError("")}),
    [](const testing::TestParamInfo<ProjectCase>& row) { return std::string(row.param.name); });

// What the reverse conversion writes, the forward one reads back: every group, the last and
// partial one after the count included.
TEST(ProjectMarkersRoundTripTest, WrittenMarkersReadBack) {
  // With no positions at all, the three old keys below must still vanish from what is read.
  for (const std::size_t count : {0U, 1U, 8U, 17U}) {
    std::vector<Position> positions;
    for (std::size_t i = 0; i < count; ++i) {
      positions.push_back(static_cast<Position>(i) * 30000 + 1200);
    }
    // Keys a shorter list does not reach must not come back with it.
    ini::IniDocument project(
        "[Ruler]\r\nMarkerPosition0=5 \r\nMarkerPosition1=6 \r\nMarkerPosition2=7 \r\n");
    WriteMarkerKeys(project, positions);
    // Going through the serialized bytes and a second document tests the text that would be saved,
    // not just the state in memory.
    const std::string bytes = project.Serialize();
    EXPECT_EQ(positions, ReadMarkerPositions(ini::IniDocument(bytes))) << bytes;
  }
}

}  // namespace
}  // namespace chapmark::formats
