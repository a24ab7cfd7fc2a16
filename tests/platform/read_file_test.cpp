/*
 * Checks the ways to read a file: whole, by repeated reads through an InputFile, and in pieces
 * handed to a callback, as well as asking for its size alone. Two helpers join the reads and the
 * pieces into one string, so that the same bytes can be compared whichever way they came. A
 * missing file is an empty optional for the whole and the piecewise way, error 2 when opened, and
 * 0 as a size. A folder raises error 5, except from FileSizeHint, which gives 0 there too.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <filesystem>
#include <memory>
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

// Everything the file at `path` holds, read through an InputFile 4 KiB at a time.
std::string ReadThroughInputFile(const std::string& path) {
  const std::unique_ptr<InputFile> file = OpenInputFile(path);
  std::string contents;
  std::array<char, 4096> buffer{};
  // Only a count of 0 ends the loop. A read may fill just part of the buffer, so no more than
  // `count` bytes are appended.
  for (std::size_t count = file->Read(buffer); count != 0; count = file->Read(buffer)) {
    contents.append(buffer.data(), count);
  }
  return contents;
}

TEST(ReadFileTest, ReturnsEveryByteUnchanged) {
  const testutil::ScopedTempDir dir;
  // Byte 26 and the mixed line ends are what reading in text mode would change on Windows, where
  // byte 26 can end the file early.
  const std::string bytes = "[Ruler]\r\nMarkerNo=1\n\x1A" + EveryByteValue();
  EXPECT_EQ(bytes, ReadThroughInputFile(dir.WriteFile("movie.wbp", bytes)));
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
        // An empty file must lead to no call at all, not to a call with an empty piece.
        EXPECT_FALSE(piece.empty());
        joined += piece;
      })) {
    // Keeps a missing file apart from an empty one, which comes back as an empty string.
    return std::nullopt;
  }
  return joined;
}

TEST(ReadFileTest, ReadsAFileLargerThanOneReadWhole) {
  const testutil::ScopedTempDir dir;
  // 5 << 20 is 5242880 bytes, so the reads of 4096 bytes have to go round at least 1280 times.
  const std::string bytes = LargeProject(std::size_t{5} << 20);
  EXPECT_EQ(bytes, ReadFileIfPresent(dir.WriteFile("big.wbp", bytes)));
  EXPECT_EQ(bytes, ReadThroughInputFile(dir / "big.wbp"));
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
  EXPECT_EQ("", ReadFileIfPresent(dir.WriteFile("empty.txt", "")));
  EXPECT_EQ("", ReadThroughInputFile(dir / "empty.txt"));
}

TEST(ReadFileTest, ReadsAFifoWithoutWriterAsEmptyInsteadOfWaiting) {
#ifdef _WIN32
  CHAPMARK_POSIX_ONLY("Windows has no FIFOs in its file systems");
#else
  const testutil::ScopedTempDir dir;
  ASSERT_EQ(0, mkfifo((dir / "fifo").c_str(), 0600));
  // A wrong implementation would wait for a writer for ever; the alarm ends that test run.
  alarm(30);
  // A FIFO opened without blocking and without a writer gives 0 bytes at once, which the loop
  // takes for the end.
  EXPECT_EQ("", ReadThroughInputFile(dir / "fifo"));
  EXPECT_EQ(0U, FileSizeHint(dir / "fifo")) << "a FIFO has no size to tell";
  // Calls the alarm off, which would otherwise end the process during a later test.
  alarm(0);
#endif
}

TEST(FileSizeHintTest, GivesTheSizeOfAFileAndNoneWithoutOne) {
  const testutil::ScopedTempDir dir;
  const std::string bytes = LargeProject(std::size_t{1} << 20);
  EXPECT_EQ(bytes.size(), FileSizeHint(dir.WriteFile("big.wbp", bytes)));
  EXPECT_EQ(0U, FileSizeHint(dir.WriteFile("empty.wbp", "")));
  // The hint raises nothing here: 0 stands for a missing file and a folder as well as for an empty
  // file, so it cannot tell them apart.
  EXPECT_EQ(0U, FileSizeHint(dir / "missing.wbp"));
  EXPECT_EQ(0U, FileSizeHint(dir.Path().string())) << "a folder";
}

TEST(ReadFileTest, OpeningRaisesNotFoundForAMissingFileAndDeniedForAFolder) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([&] { OpenInputFile(dir / "missing"); }));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { OpenInputFile(dir.Path().string()); }));
}

TEST(ReadFileIfPresentTest, ReturnsNothingForAMissingFileOnly) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(std::nullopt, ReadFileIfPresent(dir / "missing"));
  // A missing directory on the way counts as a missing file too.
  EXPECT_EQ(std::nullopt, ReadFileIfPresent(dir / "missing/child"));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { ReadFileIfPresent(dir.Path().string()); }));
  const std::string file = dir.WriteFile("file", "");
#ifdef _WIN32
  // Windows names a file on the way as it names a missing directory there: "path not found".
  EXPECT_EQ(std::nullopt, ReadFileIfPresent(file + "\\child"));
#else
  // POSIX tells a file used as a directory from a name that is not there, and only the latter
  // counts as absence.
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadFileIfPresent(file + "/child"); }));
#endif
}

TEST(ReadFileIfPresentTest, RaisesAccessDeniedForAnUnreadableFile) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    // The body makes the file itself, so the owner's bits set next are the ones that apply to its
    // own reads.
    const std::string file = dir.WriteFile("secret.wbp", "x");
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    // The file exists, so both ways must raise an error; nullopt would pass it off as missing.
    return ErrorRaisedBy([&] { ReadFileIfPresent(file); }) == InOutError(5) &&
           ErrorRaisedBy([&] { JoinedPieces(file); }) == InOutError(5);
  }));
}

}  // namespace
}  // namespace chapmark::platform
