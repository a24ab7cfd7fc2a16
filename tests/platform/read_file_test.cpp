#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/caught_error.h"
#include "platform/every_byte.h"
#include "platform/platform.h"
#include "platform/posix_only.h"
#include "platform/scoped_temp_dir.h"
#include "platform/unprivileged.h"

namespace chapmark::platform {
namespace {

using testutil::ErrorRaisedBy;
using testutil::EveryByteValue;
using testutil::InOutError;

TEST(ReadFileTest, ReturnsEveryByteUnchanged) {
  const testutil::ScopedTempDir dir;
  const std::string bytes = "[Ruler]\r\nMarkerNo=1\n\x1A" + EveryByteValue();
  EXPECT_EQ(bytes, ReadFile(dir.WriteFile("movie.wbp", bytes)));
  EXPECT_EQ(bytes, ReadFileIfPresent(dir / "movie.wbp"));
}

// A project of `size` bytes or a few more, larger than any one read or piece.
std::string LargeProject(std::size_t size) {
  std::string bytes;
  for (int line = 0; bytes.size() < size; ++line) {
    bytes += "MarkerPosition" + std::to_string(line) + "=" + std::to_string(line % 1000 * 30000) +
             "\r\n";
  }
  return bytes;
}

// All the pieces of the file at `path`, joined, or nothing when it reports no file.
std::optional<std::string> JoinedPieces(const std::string& path) {
  std::string joined;
  if (!ReadFileInPieces(path, [&joined](std::string_view piece) {
        EXPECT_FALSE(piece.empty());
        joined += piece;
      })) {
    return std::nullopt;
  }
  return joined;
}

TEST(ReadFileTest, ReadsAFileLargerThanOneReadWhole) {
  const testutil::ScopedTempDir dir;
  const std::string bytes = LargeProject(std::size_t{5} << 20);
  EXPECT_EQ(bytes, ReadFile(dir.WriteFile("big.wbp", bytes)));
}

TEST(ReadFileInPiecesTest, GivesEveryByteInOrder) {
  const testutil::ScopedTempDir dir;
  const std::string small = "[Ruler]\r\n\x1A" + EveryByteValue();
  EXPECT_EQ(small, JoinedPieces(dir.WriteFile("small.wbp", small)));
  const std::string large = LargeProject(std::size_t{3} << 20);
  EXPECT_EQ(large, JoinedPieces(dir.WriteFile("large.wbp", large)));
  EXPECT_EQ("", JoinedPieces(dir.WriteFile("empty.wbp", "")));
}

TEST(ReadFileInPiecesTest, ReportsAMissingFileAndRaisesForWhatCannotBeRead) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(std::nullopt, JoinedPieces(dir / "missing"));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { JoinedPieces(dir.Path().string()); }));
}

TEST(ReadFileTest, ReadsAnEmptyFileAsEmpty) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ("", ReadFile(dir.WriteFile("empty.txt", "")));
}

TEST(ReadFileTest, ReadsAFifoWithoutWriterAsEmptyInsteadOfWaiting) {
#ifdef _WIN32
  CHAPMARK_POSIX_ONLY("Windows has no FIFOs in its file systems");
#else
  const testutil::ScopedTempDir dir;
  ASSERT_EQ(0, mkfifo((dir / "fifo").c_str(), 0600));
  // A wrong implementation would wait for a writer for ever; the alarm ends that test run.
  alarm(30);
  EXPECT_EQ("", ReadFile(dir / "fifo"));
  alarm(0);
#endif
}

TEST(ReadFileTest, RaisesNotFoundForAMissingFile) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([&] { ReadFile(dir / "missing"); }));
}

TEST(ReadFileIfPresentTest, ReturnsNothingForAMissingFileOnly) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(std::nullopt, ReadFileIfPresent(dir / "missing"));
  EXPECT_EQ(std::nullopt, ReadFileIfPresent(dir / "missing/child"));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { ReadFileIfPresent(dir.Path().string()); }));
  const std::string file = dir.WriteFile("file", "");
#ifdef _WIN32
  // Windows names a file on the way as it names a missing directory there: "path not found".
  EXPECT_EQ(std::nullopt, ReadFileIfPresent(file + "\\child"));
#else
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadFileIfPresent(file + "/child"); }));
#endif
}

TEST(ReadFileIfPresentTest, RaisesAccessDeniedForAnUnreadableFile) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    const std::string file = dir.WriteFile("secret.wbp", "x");
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    return ErrorRaisedBy([&] { ReadFileIfPresent(file); }) == InOutError(5) &&
           ErrorRaisedBy([&] { JoinedPieces(file); }) == InOutError(5);
  }));
}

}  // namespace
}  // namespace chapmark::platform
