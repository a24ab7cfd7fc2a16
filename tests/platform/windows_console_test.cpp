#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "support/code_page_table.h"
#include "support/every_byte.h"
#include "support/printers.h"

// The Windows console gets the bytes it has always got: messages in the ANSI code page as they
// are, the usage text and the error report converted to the OEM code page 850 whatever their
// origin, each line ended by CR LF. A console reads no escape sequences from a program that
// has not asked it to, so a terminal gets what a file gets.
namespace chapmark::platform {
namespace {

constexpr console::Device kBothDevices[] = {console::Device::kFileOrPipe,
                                            console::Device::kTerminal};

// `bytes` as the user's bytes show in a line: CR and LF escaped, so that a line stays one.
std::string WithLineBreaksEscaped(const std::string& bytes) {
  std::string escaped;
  for (const char byte : bytes) {
    escaped += byte == '\n' ? "\\012" : byte == '\r' ? "\\015" : std::string(1, byte);
  }
  return escaped;
}

TEST(WindowsConsoleTest, ConvertsEveryByteOfAnOemLineAsCharToOemDoes) {
  const std::string expected = testutil::EveryByteThroughTable("cp1252-to-cp850.txt");
  for (const console::Device device : kBothDevices) {
    EXPECT_EQ(expected, ConsoleBytes(testutil::EveryByteValue(), console::TextOrigin::kProgram,
                                     console::CodePage::kOem, device));
    EXPECT_EQ(WithLineBreaksEscaped(expected),
              ConsoleBytes(testutil::EveryByteValue(), console::TextOrigin::kUser,
                           console::CodePage::kOem, device));
  }
}

TEST(WindowsConsoleTest, PassesEveryByteOfAnAnsiLineAsItIsButTheUsersLineBreaks) {
  const std::string every = testutil::EveryByteValue();
  for (const console::Device device : kBothDevices) {
    EXPECT_EQ(every,
              ConsoleBytes(every, console::TextOrigin::kProgram, console::CodePage::kAnsi, device));
    const std::string users =
        ConsoleBytes(every, console::TextOrigin::kUser, console::CodePage::kAnsi, device);
    EXPECT_EQ(WithLineBreaksEscaped(every), users);
    EXPECT_EQ(users.size(),
              ConsoleLength(every, console::TextOrigin::kUser, console::CodePage::kAnsi, device));
  }
}

struct LineCase {
  const char* name;
  console::Text line;
  console::CodePage codePage;
  std::string bytes;
};

void PrintTo(const LineCase& row, std::ostream* out) {
  *out << row.name;
}

class WindowsConsoleLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(WindowsConsoleLineTest, ShowsTheLineInItsCodePageEndedByCrLf) {
  for (const console::Device device : kBothDevices) {
    EXPECT_EQ(GetParam().bytes, console::LineBytes(GetParam().line, GetParam().codePage, device));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WindowsConsoleLineTest,
    testing::Values(
        LineCase{"Empty", console::Text(), console::CodePage::kOem, "\r\n"},
        LineCase{"UsageLine", console::Text("      wird eine Nummer an den Namen geh\xE4ngt"),
                 console::CodePage::kOem, "      wird eine Nummer an den Namen geh\x84ngt\r\n"},
        // The program name and a quoted field go through the conversion with their line.
        LineCase{"ReportLineConvertsTheUsersBytesToo",
                 console::Text("'").AddUserBytes("1\xE4").AddWords("' ist kein g\xFCltiger"),
                 console::CodePage::kOem, "'1\x84' ist kein g\x81ltiger\r\n"},
        LineCase{"ControlBytesOfTheUsersStayAsTheyCame",
                 console::Text("'").AddUserBytes("1\x1B]0;owned\a\x1B[2J").AddWords("'"),
                 console::CodePage::kOem, "'1\x1B]0;owned\a\x1B[2J'\r\n"},
        LineCase{"MessageStaysAnsi",
                 console::Text("Datei ").AddUserBytes("\xDC"
                                                      "bung"),
                 console::CodePage::kAnsi,
                 "Datei \xDC"
                 "bung\r\n"}),
    [](const testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark::platform
