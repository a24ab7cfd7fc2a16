/*
 * Checks the bytes a POSIX console receives, first for single runs of text through ConsoleBytes
 * and ConsoleLength, then for whole lines through LineBytes. What decides the form is the origin
 * of the text and, for the user's bytes, the device; the code page must make no difference, so
 * each check is repeated for both. The line cases mix words and user bytes in one console::Text,
 * so that each part has to keep its own treatment.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
#include "platform/platform.h"
#include "support/code_page_table.h"
#include "support/every_byte.h"
#include "support/printers.h"

// A POSIX console gets the program's words in UTF-8 and the user's bytes as they came, in
// every line alike, each line ended by LF; a terminal gets the control bytes among the user's
// escaped.
namespace chapmark::platform {
namespace {

using console::Device;

constexpr console::CodePage kBothCodePages[] = {console::CodePage::kAnsi, console::CodePage::kOem};
constexpr Device kBothDevices[] = {Device::kFileOrPipe, Device::kTerminal};

TEST(PosixConsoleTest, TurnsEveryByteOfTheProgramsWordsIntoUtf8OnEitherDevice) {
  // One expected string serves both code pages and both devices, so neither may change how the
  // program's own words come out.
  const std::string expected = testutil::EveryByteThroughTable("cp1252-to-utf8.txt");
  for (const console::CodePage codePage : kBothCodePages) {
    for (const Device device : kBothDevices) {
      EXPECT_EQ(expected, ConsoleBytes(testutil::EveryByteValue(), console::TextOrigin::kProgram,
                                       codePage, device));
    }
  }
}

TEST(PosixConsoleTest, PassesEveryByteOfTheUsersButLineBreaksAsItIsToAFileOrPipe) {
  const std::string every = testutil::EveryByteValue();
  // '\n' is 10 and '\r' is 13, so the pieces are bytes 0 to 9, bytes 11 and 12, and bytes 14 to
  // 255. With two escapes of four characters in place of two bytes, 256 bytes become 262.
  const std::string expected = every.substr(0, '\n') + "\\012" +
                               every.substr('\n' + 1, '\r' - '\n' - 1) + "\\015" +
                               every.substr('\r' + 1);
  for (const console::CodePage codePage : kBothCodePages) {
    EXPECT_EQ(expected,
              ConsoleBytes(every, console::TextOrigin::kUser, codePage, Device::kFileOrPipe));
    // ConsoleLength has to count the escapes as written, 262 here and not the 256 bytes that went
    // in.
    EXPECT_EQ(expected.size(),
              ConsoleLength(every, console::TextOrigin::kUser, codePage, Device::kFileOrPipe));
  }
}

TEST(PosixConsoleTest, ShowsTheControlBytesOfTheUsersAsOctalEscapesOnATerminal) {
  std::string expected;
  // Every control byte gets three octal digits, the first of them 0 because the values stay below
  // 64: 27 gives 3 and 3, hence \033.
  for (int value = 0; value < 0x20; ++value) {
    expected += "\\0" + std::to_string(value / 8) + std::to_string(value % 8);
  }
  expected += testutil::EveryByteValue().substr(0x20, 0x7F - 0x20);
  // DEL, 0x7F, is 177 in octal and the one control byte above the printable ASCII range.
  expected += "\\177";
  // Bytes from 0x80 up pass unchanged even on a terminal, since they may be parts of UTF-8
  // characters in a path.
  expected += testutil::EveryByteValue().substr(0x80);
  for (const console::CodePage codePage : kBothCodePages) {
    EXPECT_EQ(expected, ConsoleBytes(testutil::EveryByteValue(), console::TextOrigin::kUser,
                                     codePage, Device::kTerminal));
  }
}

// One line and the exact bytes expected for it, closing line feed included. The name becomes part
// of the test's name, so GoogleTest requires it to be unique and made of letters, digits or
// underscores.
struct LineCase {
  const char* name;
  console::Text line;
  Device device;
  std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LineCase; without it a failure would dump the object's raw bytes.
void PrintTo(const LineCase& row, std::ostream* out) {
  *out << row.name;
}

class PosixConsoleLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(PosixConsoleLineTest, ShowsTheLineInUtf8EndedByLineFeed) {
  for (const console::CodePage codePage : kBothCodePages) {
    EXPECT_EQ(GetParam().bytes, console::LineBytes(GetParam().line, codePage, GetParam().device));
  }
}

// A field that would set the window's title and clear the screen.
constexpr std::string_view kCommandingField = "1\x1B]0;owned\a\x1B[2J";

// The same byte 0xE4 shows both treatments: in the program's "gehängt" it becomes C3 A4, in the
// user's field '1\xE4' it stays one byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, PosixConsoleLineTest,
    testing::Values(
        LineCase{"Empty", console::Text(), Device::kTerminal, "\n"},
        LineCase{"UsageLine", console::Text("      wird eine Nummer an den Namen geh\xE4ngt"),
                 Device::kFileOrPipe, "      wird eine Nummer an den Namen geh\xC3\xA4ngt\n"},
        // A folder "Übung" as a UTF-8 system names it, and a field in code page 1252.
        LineCase{"PathAndFieldStayTheUsers",
                 console::Text("In ")
                     .AddUserBytes("/home/\xC3\x9C"
                                   "bung/a.wbp '1\xE4'")
                     .AddWords(" kann nicht geschrieben werden."),
                 Device::kTerminal,
                 "In /home/\xC3\x9C"
                 "bung/a.wbp '1\xE4' kann nicht geschrieben werden.\n"},
        LineCase{"Umlauts",
                 console::Text("Ung\xFCltig ge\xF6"
                               "ffnet \xDF"),
                 Device::kTerminal,
                 "Ung\xC3\xBCltig ge\xC3\xB6"
                 "ffnet \xC3\x9F\n"},
        LineCase{"ControlBytesReachAFileAsTheyCame",
                 console::Text("'").AddUserBytes(kCommandingField).AddWords("'"),
                 Device::kFileOrPipe, "'1\x1B]0;owned\a\x1B[2J'\n"},
        // The program's own line feed stays one; a backslash of the user's is no control byte.
        LineCase{"ControlBytesReachATerminalEscaped",
                 console::Text("'").AddUserBytes(kCommandingField).AddWords("'\n"),
                 Device::kTerminal, "'1\\033]0;owned\\007\\033[2J'\n\n"},
        LineCase{"ABackslashOfTheUsersStaysOne", console::Text().AddUserBytes("a\\033\x7F"),
                 Device::kTerminal, "a\\033\\177\n"}),
    [](const testing::TestParamInfo<LineCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace chapmark::platform
