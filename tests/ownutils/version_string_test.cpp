/*
 * Checks the text GetVersionString makes from a version record: four numbers with dots, followed
 * by a word for each flag it knows. Without a record it gives a fixed text, and without an
 * argument it gives the product's own version.
 */
#include "ownutils/version_string.h"

#include <gtest/gtest.h>

#include <ostream>

namespace chapmark::ownUtils {
namespace {

struct VersionCase {
  platform::VersionRecord record;
  std::string expected;
};

void PrintTo(const VersionCase& row, std::ostream* out) {
  *out << row.expected;
}

class GetVersionStringTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(GetVersionStringTest, WritesTheFileVersionAndItsFlags) {
  EXPECT_EQ(GetParam().expected, GetVersionString(GetParam().record));
}

// Each of the first two values holds two numbers, high half first: 0xFFFF0001 and 0x0002FFFF give
// 65535.1.2.65535. The last value holds the flags: 0x2B is 0x01 debug, 0x02 beta, 0x08 private and
// 0x20 special, while 0x14 adds no word. The third value does not filter them, as the row with
// 0x00 there still gets "beta special".
INSTANTIATE_TEST_SUITE_P(
    Records, GetVersionStringTest,
    ::testing::Values(VersionCase{{0x00000005, 0x00000003, 0x3F, 0x02}, "0.5.0.3 beta"},
                      VersionCase{{0x00000005, 0x00000003, 0x3F, 0x03}, "0.5.0.3 debug beta"},
                      VersionCase{{0x00000005, 0x00000003, 0x3F, 0x2B},
                                  "0.5.0.3 debug beta private special"},
                      VersionCase{{0x00000005, 0x00000003, 0x00, 0x22}, "0.5.0.3 beta special"},
                      VersionCase{{0x00000005, 0x00000003, 0x3F, 0x14}, "0.5.0.3"},
                      VersionCase{{0x00000005, 0x00000003, 0x3F, 0xFFFFFFC0}, "0.5.0.3"},
                      VersionCase{{0, 0, 0, 0}, "0.0.0.0"},
                      VersionCase{{0xFFFF0001, 0x0002FFFF, 0x3F, 0}, "65535.1.2.65535"},
                      VersionCase{{0x000A0000, 0x00000100, 0x3F, 0x08}, "10.0.0.256 private"}));

TEST(GetVersionStringMissingTest, SaysNoVersionInfoWithoutARecord) {
  EXPECT_EQ("NoVersionInfo", GetVersionString(std::nullopt));
}

TEST(GetVersionStringOwnTest, GivesTheProductsVersion) {
  EXPECT_EQ("0.5.0.3 beta", GetVersionString());
}

}  // namespace
}  // namespace chapmark::ownUtils
