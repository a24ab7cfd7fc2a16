/*
 * Checks how SplitFields cuts a text at a delimiter, with and without trimming. One parameterized
 * test compares the fields with the expected ones and then makes sure that they point into the
 * text that was passed in, so callers must keep that text alive while they use the fields.
 */
#include "ownutils/split_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace chapmark::ownUtils {
namespace {

struct SplitCase {
  std::string text;
  char delimiter;
  bool trim;
  std::vector<std::string_view> expected;
};

class SplitFieldsTest : public testing::TestWithParam<SplitCase> {};

// The fields in order, each a view of its own bytes in the text.
TEST_P(SplitFieldsTest, GivesTheFieldsInOrderAsViewsIntoTheText) {
  const SplitCase& row = GetParam();
  const std::string_view text = row.text;
  const std::vector<std::string_view> fields = SplitFields(text, row.delimiter, row.trim);
  EXPECT_EQ(row.expected, fields) << "text \"" << text << "\"";
  for (const std::string_view field : fields) {
    // Equal content would also be found in views of a copy, so the addresses are compared. An
    // empty field may sit at the very end of the text.
    EXPECT_TRUE(field.data() >= text.data() &&
                field.data() + field.size() <= text.data() + text.size())
        << "text \"" << text << "\"";
  }
}

// A delimiter ends a field, and nothing after the last delimiter means no further field: "1 "
// gives one field, "1  " gives "1" and an empty one, and the empty text gives none. Delimiters in
// a row are not merged.
INSTANTIATE_TEST_SUITE_P(
    WithoutTrim, SplitFieldsTest,
    testing::Values(SplitCase{"", ' ', false, {}}, SplitCase{"1200", ' ', false, {"1200"}},
                    SplitCase{"1 2 3", ' ', false, {"1", "2", "3"}},
                    SplitCase{"1  2", ' ', false, {"1", "", "2"}},
                    SplitCase{" 1", ' ', false, {"", "1"}}, SplitCase{"1 ", ' ', false, {"1"}},
                    SplitCase{"1  ", ' ', false, {"1", ""}}, SplitCase{" ", ' ', false, {""}},
                    SplitCase{"  ", ' ', false, {"", ""}},
                    SplitCase{"00:01:02:03", ':', false, {"00", "01", "02", "03"}},
                    SplitCase{"00:01:02:", ':', false, {"00", "01", "02"}},
                    SplitCase{"00:01:02::", ':', false, {"00", "01", "02", ""}},
                    SplitCase{" +0x1F :-a\t", ':', false, {" +0x1F ", "-a\t"}}));

// Trimming takes control characters such as 0x01 and 0x1F as well as spaces off both ends, but
// keeps 0x7F and 0xA0. It comes after the cut: in " : " the space behind the colon still counts as
// a field, which then becomes empty.
INSTANTIATE_TEST_SUITE_P(
    WithTrim, SplitFieldsTest,
    testing::Values(SplitCase{" : ", ':', true, {"", ""}},
                    SplitCase{"\t01 :\x01 02\x1F: 03", ':', true, {"01", "02", "03"}},
                    SplitCase{"a:\x7F", ':', true, {"a", "\x7F"}},
                    SplitCase{"a: \xA0", ':', true, {"a", "\xA0"}}));

}  // namespace
}  // namespace chapmark::ownUtils
