#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <fcntl.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/unprivileged.h"
#include "support/caught_error.h"
#include "support/every_byte.h"
#include "support/posix_only.h"
#include "support/redirected_stream.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using std::filesystem::perms;
using testutil::ErrorRaisedBy;
using testutil::InOutError;

// A project of `size` bytes or a few more.
std::string LargeProject(std::size_t size) {
  std::string bytes;
  for (int line = 0; bytes.size() < size; ++line) {
    bytes += "MarkerPosition" + std::to_string(line) + "=" + std::to_string(line % 1000 * 30000) +
             "\r\n";
  }
  return bytes;
}

struct ContentsCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const ContentsCase& row, std::ostream* out) {
  *out << row.name;
}

class ReadWholeFileContentsTest : public ::testing::TestWithParam<ContentsCase> {};

TEST_P(ReadWholeFileContentsTest, ReturnsEveryByteUnchanged) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(GetParam().bytes, ReadWholeFile(dir.WriteFile("movie.wbp", GetParam().bytes)).bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadWholeFileContentsTest,
    ::testing::Values(ContentsCase{"empty", ""},
                      ContentsCase{"every byte value",
                                   "[Ruler]\r\nMarkerNo=1\n\x1A" + testutil::EveryByteValue()},
                      ContentsCase{"five megabytes", LargeProject(std::size_t{5} << 20)}));

// Standard input is read as a file is: no line end or byte 26 changed, on Windows neither.
TEST_P(ReadWholeFileContentsTest, ReadsStandardInputUnchanged) {
  const testutil::ScopedTempDir dir;
  const int input = open(dir.WriteFile("movie.wbp", GetParam().bytes).c_str(), O_RDONLY);
  ASSERT_GE(input, 0);
  std::string read;
  {
    const testutil::RedirectedStream redirected(STDIN_FILENO, input);
    read = ReadStandardInput("-").bytes;
  }
  close(input);
  EXPECT_EQ(GetParam().bytes, read);
}

TEST(ReadWholeFileTest, GivesThePermissionBitsOnPosixAndNoneOnWindows) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "x");
  std::filesystem::permissions(file, perms::owner_read | perms::group_read | perms::others_exec);
#ifdef _WIN32
  EXPECT_EQ(0U, ReadWholeFile(file).permissions);
#else
  EXPECT_EQ(0441U, ReadWholeFile(file).permissions);
#endif
}

TEST(ReadWholeFileTest, RaisesNotFoundDeniedAndBadNameWhereNoFileCanBeRead) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("file", "x");
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([&] { ReadWholeFile(dir / "missing"); }));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { ReadWholeFile(dir.Path().string()); }));
  // A file where a directory should be: ENOTDIR on POSIX, "path not found" on Windows.
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadWholeFile(dir / "file/child"); }));
}

TEST(ReadWholeFileTest, RefusesAFileThatSaysItHoldsMoreThanTheLargestInput) {
  // Sparse: it takes no room on the disk, and it is refused before a byte is read.
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("huge.wbp", "");
  std::filesystem::resize_file(file, std::uintmax_t{kLargestInput} + 1);
  EXPECT_EQ(testutil::FileTooLarge(AbsolutePath(file)),
            ErrorRaisedBy([&] { ReadWholeFile(file); }));
}

TEST(ReadWholeFileTest, RaisesAccessDeniedForAnUnreadableFile) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    const std::string file = dir.WriteFile("secret.wbp", "x");
    std::filesystem::permissions(file, perms::owner_write);
    return ErrorRaisedBy([&] { ReadWholeFile(file); }) == InOutError(5);
  }));
}

TEST(ReadWholeFileTest, ReadsTheFileALinkLeadsTo) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("real.wbp", "[Ruler]\r\n");
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
  std::filesystem::create_symlink(file, dir / "link.wbp");
  const FileContents contents = ReadWholeFile(dir / "link.wbp");
  EXPECT_EQ("[Ruler]\r\n", contents.bytes);
  EXPECT_EQ(0600U, contents.permissions);
}

TEST(ReadWholeFileTest, ReadsAFifoWithoutWriterAsEmptyInsteadOfWaiting) {
#ifdef _WIN32
  CHAPMARK_POSIX_ONLY("Windows has no FIFOs in its file systems");
#else
  const testutil::ScopedTempDir dir;
  ASSERT_EQ(0, mkfifo((dir / "fifo").c_str(), 0600));
  // A wrong implementation would wait for a writer for ever; the alarm ends that test run.
  alarm(30);
  EXPECT_EQ("", ReadWholeFile(dir / "fifo").bytes);
  alarm(0);
#endif
}

// A pipe tells no size, so its bytes arrive in more reads than the first guess has room for.
TEST(ReadWholeFileTest, ReadsAPipeOfManyBuffersToItsEnd) {
#ifdef _WIN32
  CHAPMARK_POSIX_ONLY("Windows gives an unnamed pipe no path to open it by");
#else
  if (!std::filesystem::exists("/proc/self/fd")) {
    GTEST_SKIP() << "this system has no /proc/self/fd to open a pipe by its descriptor";
  }
  int ends[2];
  ASSERT_EQ(0, pipe(ends));
  const std::string bytes = LargeProject(std::size_t{1} << 20);
  // A read that stops early would leave the writer waiting for ever; the alarm ends that run.
  alarm(30);
  std::thread writer([&] {
    for (std::string_view rest = bytes; !rest.empty();) {
      const ssize_t written = write(ends[1], rest.data(), rest.size());
      if (written <= 0) {
        break;
      }
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
    close(ends[1]);
  });
  std::string read;
  EXPECT_EQ(std::nullopt, ErrorRaisedBy([&] {
              read = ReadWholeFile("/proc/self/fd/" + std::to_string(ends[0])).bytes;
            }));
  writer.join();
  alarm(0);
  close(ends[0]);
  EXPECT_EQ(bytes, read);
#endif
}

}  // namespace
}  // namespace chapmark::platform
