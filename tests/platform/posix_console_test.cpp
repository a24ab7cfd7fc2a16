#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "support/code_page_table.h"
#include "support/every_byte.h"
#include "support/printers.h"

// A POSIX console gets the program's words in UTF-8 and the user's bytes as they came, in
// every line alike, each line ended by LF.
namespace chapmark::platform {
namespace {

constexpr console::CodePage kBothCodePages[] = {console::CodePage::kAnsi, console::CodePage::kOem};

TEST(PosixConsoleTest, TurnsEveryByteOfTheProgramsWordsIntoUtf8) {
  const std::string expected = testutil::EveryByteThroughTable("cp1252-to-utf8.txt");
  for (const console::CodePage codePage : kBothCodePages) {
    EXPECT_EQ(expected,
              ConsoleBytes(testutil::EveryByteValue(), console::TextOrigin::kProgram, codePage));
  }
}

TEST(PosixConsoleTest, PassesEveryByteOfTheUsersAsItIs) {
  for (const console::CodePage codePage : kBothCodePages) {
    EXPECT_EQ(testutil::EveryByteValue(),
              ConsoleBytes(testutil::EveryByteValue(), console::TextOrigin::kUser, codePage));
  }
}

struct LineCase {
  const char* name;
  console::Text line;
  std::string bytes;
};

void PrintTo(const LineCase& row, std::ostream* out) {
  *out << row.name;
}

class PosixConsoleLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PosixConsoleLineTest, ShowsTheLineInUtf8EndedByLineFeed) {
  for (const console::CodePage codePage : kBothCodePages) {
    EXPECT_EQ(GetParam().bytes, console::LineBytes(GetParam().line, codePage));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PosixConsoleLineTest,
    testing::Values(LineCase{"Empty", console::Text(), "\n"},
                    LineCase{"UsageLine",
                             console::Text("      wird eine Nummer an den Namen geh\xE4ngt"),
                             "      wird eine Nummer an den Namen geh\xC3\xA4ngt\n"},
                    // A folder "Übung" as a UTF-8 system names it, and a field in code page 1252.
                    LineCase{"PathAndFieldStayTheUsers",
                             console::Text("In ")
                                 .AddUserBytes("/home/\xC3\x9C"
                                               "bung/a.wbp '1\xE4'")
                                 .AddWords(" kann nicht geschrieben werden."),
                             "In /home/\xC3\x9C"
                             "bung/a.wbp '1\xE4' kann nicht geschrieben werden.\n"},
                    LineCase{"Umlauts",
                             console::Text("Ung\xFCltig ge\xF6"
                                           "ffnet \xDF"),
                             "Ung\xC3\xBCltig ge\xC3\xB6"
                             "ffnet \xC3\x9F\n"}),
    [](const testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark::platform
