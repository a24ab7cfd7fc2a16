/*
 * Checks the console output layer: line ends, buffering, and the order and failure of writes to
 * the two standard streams. Lines for standard output that is not a terminal wait in a buffer
 * until it fills, Flush is called, or an error report is written. The tests see this by
 * redirecting the real descriptors to files.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "platform/caught_error.h"
#include "platform/posix_only.h"
#include "platform/redirected_stream.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::console {
namespace {

using testutil::ContentsOf;
using testutil::ErrorRaisedBy;
using testutil::InOutError;
using testutil::RedirectedStream;

TEST(ConsoleTest, EndsEveryLineWithCarriageReturnAndLineFeed) {
  const CapturedOutput output;
  WriteLine("00:00:01:00");
  WriteLine("");
  WriteLine("\xE4");
  EXPECT_EQ("00:00:01:00\r\n\r\n\xE4\r\n", output.Text());
}

TEST(ConsoleTest, CollectsOutputOffATerminalUntilFlushed) {
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  WriteLine("first");
  WriteLine("second");
  EXPECT_EQ("", ContentsOf(dir / "out"));
  Flush();
  EXPECT_EQ("first\r\nsecond\r\n", ContentsOf(dir / "out"));
}

TEST(ConsoleTest, WritesOutAFullBufferWithoutBeingAsked) {
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  const std::string line(1000, 'x');
  std::string expected;
  // The limit of 1 MiB ends the loop if the buffer is never written out; the size check after it
  // then fails.
  while (ContentsOf(dir / "out").empty() && expected.size() < (std::size_t{1} << 20)) {
    WriteLine(line);
    expected += line + "\r\n";
  }
  Flush();
  EXPECT_LT(expected.size(), std::size_t{1} << 20);
  EXPECT_EQ(expected, ContentsOf(dir / "out"));
}

TEST(ConsoleTest, WritesStandardOutputOutBeforeTheErrorReport) {
  const testutil::ScopedTempDir dir;
  {
    const RedirectedStream out(STDOUT_FILENO, dir / "both");
    // Has to follow `out`: standard error is pointed at wherever standard output goes by then, so
    // both end up in one file and their order can be read from it.
    const RedirectedStream err(STDERR_FILENO, STDOUT_FILENO);
    WriteLine("message");
    WriteError("Exception EInOutError\r\n");
  }
  EXPECT_EQ("message\r\nException EInOutError\r\n", ContentsOf(dir / "both"));
}

TEST(ConsoleTest, AFailedWriteRaisesOnceAndEmptiesTheBuffer) {
  CHAPMARK_POSIX_ONLY(testutil::kNoFullDevice);
  const RedirectedStream out(STDOUT_FILENO, "/dev/full");
  WriteLine("lost");
  // /dev/full can be opened but fails writes for lack of space. WriteLine only fills the buffer,
  // so the error appears at the flush; the second flush finds nothing left to write and raises
  // nothing.
  EXPECT_EQ(InOutError(kStdoutWriteFailed), ErrorRaisedBy([] { Flush(); }));
  EXPECT_EQ(std::nullopt, ErrorRaisedBy([] { Flush(); }));
}

TEST(ConsoleTest, TheErrorReportGoesOutWhenStandardOutputFails) {
  CHAPMARK_POSIX_ONLY(testutil::kNoFullDevice);
  const testutil::ScopedTempDir dir;
  {
    const RedirectedStream out(STDOUT_FILENO, "/dev/full");
    const RedirectedStream err(STDERR_FILENO, dir / "err");
    WriteLine("lost");
    // WriteError writes out the waiting line first. That fails here, but the failure must not
    // escape or keep the report from standard error.
    EXPECT_EQ(std::nullopt, ErrorRaisedBy([] { WriteError("report\r\n"); }));
  }
  EXPECT_EQ("report\r\n", ContentsOf(dir / "err"));
}

}  // namespace
}  // namespace chapmark::console
