#include "console/console.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "support/caught_error.h"
#include "support/posix_only.h"
#include "support/printers.h"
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
  WriteLine(Text("Unknown option!"), console::CodePage::kOem);
  EXPECT_EQ(Line("00:00:01:00") + Line("") + Line("Unknown option!"), output.Text());
}

TEST(ConsoleTest, CollectsOutputOffATerminalUntilFlushed) {
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  WriteLine(Text("first"));
  WriteLine(Text("second"));
  EXPECT_EQ("", ContentsOf(dir / "out"));
  Flush();
  EXPECT_EQ(Line("first") + Line("second"), ContentsOf(dir / "out"));
}

TEST(ConsoleTest, WritesOutAFullBufferWithoutBeingAsked) {
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  const std::string line(1000, 'x');
  std::string expected;
  while (ContentsOf(dir / "out").empty() && expected.size() < (std::size_t{1} << 20)) {
    WriteLine(Text(line));
    expected += Line(line);
  }
  Flush();
  EXPECT_LT(expected.size(), std::size_t{1} << 20);
  EXPECT_EQ(expected, ContentsOf(dir / "out"));
}

TEST(ConsoleTest, WritesStandardOutputOutBeforeTheErrorReport) {
  const testutil::ScopedTempDir dir;
  {
    const RedirectedStream out(STDOUT_FILENO, dir / "both");
    const RedirectedStream err(STDERR_FILENO, STDOUT_FILENO);
    WriteLine(Text("message"));
    WriteError("Exception EInOutError\r\n");
  }
  EXPECT_EQ(Line("message") + "Exception EInOutError\r\n", ContentsOf(dir / "both"));
}

TEST(ConsoleTest, AFailedWriteRaisesOnceAndEmptiesTheBuffer) {
  CHAPMARK_POSIX_ONLY(testutil::kNoFullDevice);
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
    EXPECT_EQ(std::nullopt, ErrorRaisedBy([] { WriteError("report\r\n"); }));
  }
  EXPECT_EQ("report\r\n", ContentsOf(dir / "err"));
}

}  // namespace
}  // namespace chapmark::console
