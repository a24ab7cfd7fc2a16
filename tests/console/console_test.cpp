/*
 * Checks what the console sends to the two standard streams by pointing them at files, at a device
 * that refuses writes or at a pseudo terminal, and then comparing the bytes that arrived. Lines
 * pass through a buffer shared between calls, so a test decides itself when Flush runs and reads
 * the file back afterwards. The device tests add a pretended kind of device on top of the
 * redirection, which lets the terminal form be checked in a plain file. The redirections, captures
 * and pretences are scoped objects, and their order of creation matters where one builds on
 * another.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "support/caught_error.h"
#include "support/posix_only.h"
#include "support/printers.h"
#include "support/pseudo_terminal.h"
#include "support/redirected_stream.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::console {
namespace {

using testutil::ContentsOf;
using testutil::ErrorRaisedBy;
using testutil::InOutError;
using testutil::RedirectedStream;

// `text` as a console line: followed by the platform's line end.
std::string Line(std::string_view text) {
  return std::string(text) + std::string(platform::ConsoleLineEnd());
}

// The empty user piece between "b" and "c" must leave no trace: "a" and "b" join to "ab", "c" and
// "d" to "cd", and "e" starts a third piece because its origin changes back.
TEST(TextTest, JoinsNeighboursOfOneOriginAndDropsEmptyPieces) {
  Text text("a");
  text.AddWords("b").AddUserBytes("").AddUserBytes("c").AddUserBytes("d").AddWords("e");
  EXPECT_EQ((std::vector<TextPiece>{{console::TextOrigin::kProgram, "ab"},
                                    {console::TextOrigin::kUser, "cd"},
                                    {console::TextOrigin::kProgram, "e"}}),
            text.Pieces());
  EXPECT_EQ("abcde", text.Bytes());
  EXPECT_TRUE(Text("").Pieces().empty());
}

TEST(ConsoleTest, EndsEveryLineWithThePlatformsLineEnd) {
  const CapturedOutput output;
  WriteLine(Text("00:00:01:00"));
  WriteLine(Text());
  // The OEM code page makes no difference here, as the text is plain ASCII.
  WriteLine(Text("Unknown option!"), console::CodePage::kOem);
  EXPECT_EQ(Line("00:00:01:00") + Line("") + Line("Unknown option!"), output.Text());
}

TEST(ConsoleTest, CollectsOutputOffATerminalUntilFlushed) {
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  WriteLine(Text("first"));
  WriteLine(Text("second"));
  // Nothing may have arrived yet; this is the half of the test that tells a buffered line from one
  // written at once.
  EXPECT_EQ("", ContentsOf(dir / "out"));
  Flush();
  EXPECT_EQ(Line("first") + Line("second"), ContentsOf(dir / "out"));
}

TEST(ConsoleTest, WritesOutAFullBufferWithoutBeingAsked) {
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  const std::string line(1000, 'x');
  std::string expected;
  // The buffer's size is not assumed: lines go in until some bytes show up in the file. The limit
  // of 1 MiB ends the loop if that never happens.
  while (ContentsOf(dir / "out").empty() && expected.size() < (std::size_t{1} << 20)) {
    WriteLine(Text(line));
    expected += Line(line);
  }
  Flush();
  // Staying below the limit shows that the loop ended because output appeared. The comparison
  // after it shows that the part written early and the part flushed join without loss or
  // repetition.
  EXPECT_LT(expected.size(), std::size_t{1} << 20);
  EXPECT_EQ(expected, ContentsOf(dir / "out"));
}

TEST(ConsoleTest, WritesStandardOutputOutBeforeTheErrorReport) {
  const testutil::ScopedTempDir dir;
  {
    const RedirectedStream out(STDOUT_FILENO, dir / "both");
    // Standard error is sent to wherever standard output leads at this moment, so this has to come
    // after the line above; both then write to the same file and their order can be seen in it.
    const RedirectedStream err(STDERR_FILENO, STDOUT_FILENO);
    WriteLine(Text("message"));
    // No Flush stands between the two calls: WriteError itself has to bring the waiting line out
    // first. Its text carries its own CR LF and gets no line end added.
    WriteError("Exception EInOutError\r\n");
  }
  EXPECT_EQ(Line("message") + "Exception EInOutError\r\n", ContentsOf(dir / "both"));
}

TEST(ConsoleTest, AFailedWriteRaisesOnceAndEmptiesTheBuffer) {
  CHAPMARK_POSIX_ONLY(testutil::kNoFullDevice);
  // On /dev/full each write fails for want of space. The line is merely collected, so the failure
  // appears at the first Flush; the second finds an empty buffer and raises nothing.
  const RedirectedStream out(STDOUT_FILENO, "/dev/full");
  WriteLine(Text("lost"));
  EXPECT_EQ(InOutError(kStdoutWriteFailed), ErrorRaisedBy([] { Flush(); }));
  EXPECT_EQ(std::nullopt, ErrorRaisedBy([] { Flush(); }));
}

TEST(ConsoleTest, TheErrorReportGoesOutWhenStandardOutputFails) {
  CHAPMARK_POSIX_ONLY(testutil::kNoFullDevice);
  const testutil::ScopedTempDir dir;
  {
    const RedirectedStream out(STDOUT_FILENO, "/dev/full");
    const RedirectedStream err(STDERR_FILENO, dir / "err");
    WriteLine(Text("lost"));
    // The waiting line cannot be written, yet WriteError must not raise for it, or the report of
    // the original error would be lost.
    EXPECT_EQ(std::nullopt, ErrorRaisedBy([] { WriteError("report\r\n"); }));
  }
  EXPECT_EQ("report\r\n", ContentsOf(dir / "err"));
}

TEST(ConsoleTest, AFailedWriteOfDataRaises) {
  CHAPMARK_POSIX_ONLY(testutil::kNoFullDevice);
  const RedirectedStream out(STDOUT_FILENO, "/dev/full");
  // WriteData raises without a Flush, so data does not wait in the buffer as lines do.
  EXPECT_EQ(InOutError(kStdoutWriteFailed), ErrorRaisedBy([] { WriteData("data"); }));
}

// A field that would set the window's title and clear the screen, in a line of the program's.
Text CommandingLine() {
  // Just the middle is user bytes; the quotes are the program's own words. That difference of
  // origin is what the escaping can go by.
  return Text("'").AddUserBytes("1\x1B]0;owned\a\x1B[2J").AddWords("'");
}
constexpr std::string_view kCommandingBytes = "'1\x1B]0;owned\a\x1B[2J'";
// What a terminal gets of it: the control bytes escaped on POSIX, whose terminals obey them.
#ifdef _WIN32
constexpr std::string_view kCommandingOnATerminal = kCommandingBytes;
#else
// ESC becomes \033 and BEL \007, a backslash and three octal digits each, while the printable
// bytes around them stay.
constexpr std::string_view kCommandingOnATerminal = "'1\\033]0;owned\\007\\033[2J'";
#endif

// One combination of what the two streams lead to, with the form that standard output must then
// get.
struct DeviceCase {
  const char* name;
  Device output;
  Device error;
  // What standard output gets of `CommandingLine()`, its line end left off.
  std::string_view outputBytes;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing row by its name instead
// of dumping its bytes, which hold control characters.
void PrintTo(const DeviceCase& row, std::ostream* out) {
  *out << row.name;
}

class ConsoleDeviceTest : public testing::TestWithParam<DeviceCase> {};

// Each stream counts for itself: what standard error leads to changes nothing on standard
// output.
TEST_P(ConsoleDeviceTest, StandardOutputGetsTheFormForWhatItLeadsTo) {
  const DeviceCase& row = GetParam();
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  // Overrides what the streams are taken for, while the bytes still land in the redirected file.
  const PretendedDevices devices(row.output, row.error);
  WriteLine(CommandingLine());
  // A terminal gets each line at once, a file when the buffer is written out.
  EXPECT_EQ(row.output == Device::kTerminal ? Line(row.outputBytes) : "", ContentsOf(dir / "out"));
  Flush();
  EXPECT_EQ(Line(row.outputBytes), ContentsOf(dir / "out"));
  EXPECT_EQ(row.error, StandardErrorDevice());
}

// No stream is redirected here: the capture takes its form from the pretended device. Without a
// pretence it counts as a file, as ACaptureStandsForAFileEvenOnATerminal shows.
TEST_P(ConsoleDeviceTest, ACaptureGetsTheFormForWhatStandardOutputLeadsTo) {
  const DeviceCase& row = GetParam();
  const PretendedDevices devices(row.output, row.error);
  const CapturedOutput output;
  WriteLine(CommandingLine());
  EXPECT_EQ(Line(row.outputBytes), output.Text());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ConsoleDeviceTest,
    testing::Values(
        DeviceCase{"BothFiles", Device::kFileOrPipe, Device::kFileOrPipe, kCommandingBytes},
        DeviceCase{"OutputTerminal", Device::kTerminal, Device::kFileOrPipe,
                   kCommandingOnATerminal},
        DeviceCase{"ErrorTerminal", Device::kFileOrPipe, Device::kTerminal, kCommandingBytes},
        DeviceCase{"BothTerminals", Device::kTerminal, Device::kTerminal, kCommandingOnATerminal}),
    [](const testing::TestParamInfo<DeviceCase>& row) { return std::string(row.param.name); });

// The bytes a test sees do not hang on where its own output goes.
// Data leaves as it came, after the lines before it; while it is on standard output the lines go
// to standard error, in the form for what that leads to.
TEST(ConsoleTest, DataStandsAloneOnStandardOutputWhileLinesGoToStandardError) {
  const testutil::ScopedTempDir dir;
  {
    const RedirectedStream out(STDOUT_FILENO, dir / "out");
    const RedirectedStream err(STDERR_FILENO, dir / "err");
    const PretendedDevices devices(Device::kFileOrPipe, Device::kTerminal);
    WriteLine(Text("before"));
    {
      const MessagesToStandardError messages;
      // The explicit length is needed because the data holds a null byte, which would otherwise
      // end the string early. Nine bytes are the eight spelled out and the literal's closing null.
      WriteData(std::string("1\n2\r\n\x1A\0\x1B", 9));
      WriteLine(CommandingLine());
    }
    WriteLine(Text("after"));
    Flush();
  }
  // "before" was still in the buffer when the data came, so WriteData has to write it out first to
  // keep this order. "after" is back on standard output because `messages` has ended by then.
  EXPECT_EQ(Line("before") + std::string("1\n2\r\n\x1A\0\x1B", 9) + Line("after"),
            ContentsOf(dir / "out"));
  EXPECT_EQ(Line(kCommandingOnATerminal), ContentsOf(dir / "err"));
}

TEST(ConsoleTest, ACaptureStandsForAFileEvenOnATerminal) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPseudoTerminal);
#ifndef _WIN32
  const testutil::PseudoTerminal terminal;
  // A negative descriptor means that no terminal was opened; the assertion stops the test before
  // the stream is redirected to it.
  ASSERT_GE(terminal.Terminal(), 0);
  const RedirectedStream out(STDOUT_FILENO, terminal.Terminal());
  const CapturedOutput output;
  WriteLine(CommandingLine());
  EXPECT_EQ(Line(kCommandingBytes), output.Text());
#endif
}

}  // namespace
}  // namespace chapmark::console
