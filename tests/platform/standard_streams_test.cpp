/*
 * Checks writing to standard output and standard error, and the question whether each leads to a
 * terminal. A RedirectedStream points one of the two at a file, a pipe or a terminal for as long
 * as it lives, so its scope decides which writes are caught.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "platform/platform.h"
#include "support/posix_only.h"
#include "support/printers.h"
#include "support/pseudo_terminal.h"
#include "support/redirected_stream.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using testutil::RedirectedStream;

TEST(StandardStreamsTest, WriteAllBytesToTheirStreams) {
  const testutil::ScopedTempDir dir;
  {
    const RedirectedStream out(STDOUT_FILENO, dir / "out");
    const RedirectedStream err(STDERR_FILENO, dir / "err");
    // The length is given because a string made from the literal alone would stop at the zero
    // byte.
    EXPECT_TRUE(WriteStandardOutput(std::string("a\r\n\0\xE4", 5)));
    WriteStandardError("report\r\n");
  }
  EXPECT_EQ(std::string("a\r\n\0\xE4", 5), testutil::ContentsOf(dir / "out"));
  EXPECT_EQ("report\r\n", testutil::ContentsOf(dir / "err"));
}

TEST(StandardStreamsTest, AWriteToAFullDeviceFails) {
  CHAPMARK_POSIX_ONLY(testutil::kNoFullDevice);
  // On Linux each write to /dev/full fails as if the disk were full.
  const RedirectedStream out(STDOUT_FILENO, "/dev/full");
  EXPECT_FALSE(WriteStandardOutput("x"));
}

TEST(StandardStreamsTest, AClosedPipeFailsTheWriteInsteadOfEndingTheProcess) {
  // Writing to a pipe without a reader raises SIGPIPE on POSIX, which ends the process by default,
  // so this call has to come before the write.
  PrepareProcess();
  int ends[2];
#ifdef _WIN32
  ASSERT_EQ(0, _pipe(ends, 4096, 0));
#else
  ASSERT_EQ(0, pipe(ends));
#endif
  close(ends[0]);
  bool written = true;
  {
    const RedirectedStream out(STDOUT_FILENO, ends[1]);
    written = WriteStandardOutput("x");
  }
  close(ends[1]);
  // Checked once standard output is back, so that a failure message does not go into the broken
  // pipe.
  EXPECT_FALSE(written);
}

TEST(StandardStreamsTest, AFileIsNoTerminal) {
  const testutil::ScopedTempDir dir;
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  const RedirectedStream err(STDERR_FILENO, dir / "err");
  EXPECT_FALSE(StandardOutputIsTerminal());
  EXPECT_FALSE(StandardErrorIsTerminal());
}

TEST(StandardStreamsTest, EachStreamIsATerminalWhenItLeadsToOne) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPseudoTerminal);
#ifndef _WIN32
  const testutil::PseudoTerminal terminal;
  ASSERT_GE(terminal.Terminal(), 0);
  const testutil::ScopedTempDir dir;
  {
    // Only one stream leads to the terminal at a time, so asking about the wrong descriptor would
    // give a wrong answer.
    const RedirectedStream out(STDOUT_FILENO, terminal.Terminal());
    const RedirectedStream err(STDERR_FILENO, dir / "err");
    EXPECT_TRUE(StandardOutputIsTerminal());
    EXPECT_FALSE(StandardErrorIsTerminal());
  }
  const RedirectedStream out(STDOUT_FILENO, dir / "out");
  const RedirectedStream err(STDERR_FILENO, terminal.Terminal());
  EXPECT_FALSE(StandardOutputIsTerminal());
  EXPECT_TRUE(StandardErrorIsTerminal());
#endif
}

}  // namespace
}  // namespace chapmark::platform
