/*
 * Checks that CopyFileExclusive copies a file whole, permission bits included, and refuses a
 * target name that is already in use. Each test works in a ScopedTempDir of its own and compares
 * the returned CopyResult with what is then on disk. Where a test lists dir.Names(), a stray or
 * half-written file left behind makes it fail.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/every_byte.h"
#include "platform/platform.h"
#include "platform/posix_only.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using std::filesystem::perms;
using testutil::ContentsOf;

TEST(CopyFileExclusiveTest, CopiesTheBytesAndThePermissionBits) {
  const testutil::ScopedTempDir dir;
  std::string bytes = testutil::EveryByteValue();
  // Doubling 256 bytes 13 times gives 2 MiB, still under the 3 MiB bound, so the 14th round ends
  // the loop at 4 MiB.
  while (bytes.size() < (std::size_t{3} << 20)) {
    bytes += bytes;
  }
  const std::string source = dir.WriteFile("movie.wbp", bytes);
  // These bits make 0541, with no write bit for anyone, so a copy that merely got the usual bits
  // of a new file would not match.
  const perms mode = perms::owner_read | perms::owner_exec | perms::group_read | perms::others_exec;
  std::filesystem::permissions(source, mode);
  // All of the bits on POSIX; on Windows the read-only flag that stands for them.
  const perms kept = std::filesystem::status(source).permissions();

  ASSERT_EQ(CopyResult::kCopied, CopyFileExclusive(source, dir / "copy.wbp"));
  EXPECT_EQ(bytes, ContentsOf(dir / "copy.wbp"));
  EXPECT_EQ(kept, std::filesystem::status(dir / "copy.wbp").permissions());
  EXPECT_EQ((std::set<std::string>{"copy.wbp", "movie.wbp"}), dir.Names());
}

TEST(CopyFileExclusiveTest, NeverWritesOverAnExistingFile) {
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "new");
  const std::string target = dir.WriteFile("copy.wbp", "old");
  EXPECT_EQ(CopyResult::kTargetTaken, CopyFileExclusive(source, target));
  EXPECT_EQ("old", ContentsOf(target));
  EXPECT_EQ((std::set<std::string>{"copy.wbp", "movie.wbp"}), dir.Names());
}

TEST(CopyFileExclusiveTest, TreatsADanglingLinkAsTaken) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "new");
  // A check that follows the link, as exists() does, would call copy.wbp free, and writing through
  // it would create elsewhere.wbp.
  std::filesystem::create_symlink(dir / "elsewhere.wbp", dir / "copy.wbp");
  EXPECT_EQ(CopyResult::kTargetTaken, CopyFileExclusive(source, dir / "copy.wbp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.wbp"));
}

TEST(CopyFileExclusiveTest, FailsWithoutTraceForADirectoryOrAMissingSource) {
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "folder.wbp");
  EXPECT_EQ(CopyResult::kFailed, CopyFileExclusive(dir / "folder.wbp", dir / "copy.wbp"));
  EXPECT_EQ(CopyResult::kFailed, CopyFileExclusive(dir / "missing.wbp", dir / "copy.wbp"));
  EXPECT_EQ(std::set<std::string>{"folder.wbp"}, dir.Names());
}

TEST(CopyFileExclusiveTest, FailsForATargetInAMissingDirectory) {
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "x");
  // A missing parent folder is a failure, not a taken name, and the copy must not create that
  // folder.
  EXPECT_EQ(CopyResult::kFailed, CopyFileExclusive(source, dir / "missing/copy.wbp"));
  EXPECT_EQ(std::set<std::string>{"movie.wbp"}, dir.Names());
}

}  // namespace
}  // namespace chapmark::platform
