/*
 * Checks two functions on the first bytes of a text: one drops a complete UTF-8 mark and leaves
 * other text as it is, the other tells whether a UTF-16 mark of either byte order comes first.
 */
#include "ownutils/byte_order_mark.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace chapmark::ownUtils {
namespace {

using std::string_literals::operator""s;

// `name` becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct MarkCase {
  const char* name;
  std::string text;
  std::string withoutUtf8Mark;
  bool utf16;
};

void PrintTo(const MarkCase& row, std::ostream* out) {
  *out << row.name;
}

class ByteOrderMarkTest : public testing::TestWithParam<MarkCase> {};

// Both functions run on every row, so a UTF-16 mark must be reported and also left in place. The
// UTF-32 little-endian row counts as UTF-16 because its mark begins with the same bytes, FF FE.
TEST_P(ByteOrderMarkTest, SkipsTheUtf8MarkAndTellsUtf16) {
  EXPECT_EQ(GetParam().withoutUtf8Mark, WithoutByteOrderMark(GetParam().text));
  EXPECT_EQ(GetParam().utf16, StartsWithUtf16ByteOrderMark(GetParam().text));
}

// "[R" in each encoding, as an editor saves it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ByteOrderMarkTest,
    testing::Values(
        MarkCase{"Empty", "", "", false}, MarkCase{"Ansi", "[R", "[R", false},
        MarkCase{"Utf8", "\xEF\xBB\xBF[R", "[R", false},
        MarkCase{"Utf8MarkAlone", "\xEF\xBB\xBF", "", false},
        MarkCase{"HalfAUtf8Mark", "\xEF\xBB[R", "\xEF\xBB[R", false},
        MarkCase{"Utf16LittleEndian", "\xFF\xFE[\0R\0"s, "\xFF\xFE[\0R\0"s, true},
        MarkCase{"Utf16BigEndian", "\xFE\xFF\0[\0R"s, "\xFE\xFF\0[\0R"s, true},
        MarkCase{"Utf16MarkAlone", "\xFF\xFE", "\xFF\xFE", true},
        MarkCase{"Utf32LittleEndian", "\xFF\xFE\0\0[\0\0\0"s, "\xFF\xFE\0\0[\0\0\0"s, true},
        // Only the start holds a mark: later, the bytes are text ("ÿþ" in code page 1252).
        MarkCase{"MarkBytesLater", "[R\xFF\xFE", "[R\xFF\xFE", false},
        MarkCase{"HalfAUtf16Mark", "\xFF[R", "\xFF[R", false}),
    [](const testing::TestParamInfo<MarkCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark::ownUtils
