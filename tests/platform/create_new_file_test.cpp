/*
 * Checks how CreateNewFile claims a name and how the OutputFile it returns behaves until it is
 * closed. A name held by a file or a link gives an empty optional, while a directory of that name
 * or a locked parent raises an error, which ErrorRaisedBy catches for comparison. The OutputFile
 * tests then show that a closed or moved-from object raises kFileNotOpen when used.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/caught_error.h"
#include "platform/platform.h"
#include "platform/posix_only.h"
#include "platform/scoped_temp_dir.h"
#include "platform/unprivileged.h"

namespace chapmark::platform {
namespace {

using testutil::ContentsOf;
using testutil::ErrorRaisedBy;
using testutil::InOutError;

TEST(CreateNewFileTest, CreatesTheFileAndWritesItsBytes) {
  const testutil::ScopedTempDir dir;
  std::optional<OutputFile> file = CreateNewFile(dir / "out.txt");
  ASSERT_TRUE(file.has_value());
  file->Write("00:00:01:00\r\n");
  // The length is given because the first byte is NUL, which would end a plain C string at once.
  file->Write(std::string("\0\xFF", 2));
  file->Close();
  // 11 characters of time code, CR LF and the two raw bytes make 15; a text-mode write on Windows
  // would add a CR before the LF.
  EXPECT_EQ(std::string("00:00:01:00\r\n\0\xFF", 15), ContentsOf(dir / "out.txt"));
}

TEST(CreateNewFileTest, LeavesAnExistingFileAloneAndReturnsNothing) {
  const testutil::ScopedTempDir dir;
  const std::string existing = dir.WriteFile("out.txt", "old");
  EXPECT_FALSE(CreateNewFile(existing).has_value());
  EXPECT_EQ("old", ContentsOf(existing));
}

TEST(CreateNewFileTest, DoesNotWriteThroughALink) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::string existing = dir.WriteFile("real.txt", "old");
  std::filesystem::create_symlink(existing, dir / "link.txt");
  EXPECT_FALSE(CreateNewFile(dir / "link.txt").has_value());
  EXPECT_EQ("old", ContentsOf(existing));
}

TEST(CreateNewFileTest, RaisesAccessDeniedForADirectoryOfThatName) {
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "out.txt");
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { CreateNewFile(dir / "out.txt"); }));
}

TEST(CreateNewFileTest, RaisesAccessDeniedInADirectoryWithoutWritePermission) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    std::filesystem::create_directory(dir / "locked");
    // Read and search without write lets the path be followed but no entry be added, so creating
    // out.txt is what fails.
    std::filesystem::permissions(
        dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    return ErrorRaisedBy([&] { CreateNewFile(dir / "locked/out.txt"); }) == InOutError(5);
  }));
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

TEST(OutputFileTest, ClosingTwiceRaisesFileNotOpen) {
  const testutil::ScopedTempDir dir;
  std::optional<OutputFile> file = CreateNewFile(dir / "out.txt");
  ASSERT_TRUE(file.has_value());
  file->Close();
  EXPECT_EQ(InOutError(kFileNotOpen), ErrorRaisedBy([&] { file->Close(); }));
  EXPECT_EQ(InOutError(kFileNotOpen), ErrorRaisedBy([&] { file->Write("x"); }));
}

TEST(OutputFileTest, AMovedFileWritesThroughItsNewOwnerOnly) {
  const testutil::ScopedTempDir dir;
  std::optional<OutputFile> first = CreateNewFile(dir / "out.txt");
  ASSERT_TRUE(first.has_value());
  // The optional still holds a value after the move, so first-> remains a valid access and reaches
  // the moved-from OutputFile.
  OutputFile second = std::move(*first);
  second.Write("kept");
  // This runs while second is open: had the old owner closed the shared file, second.Close() would
  // raise and fail the test.
  EXPECT_EQ(InOutError(kFileNotOpen), ErrorRaisedBy([&] { first->Close(); }));
  second.Close();
  EXPECT_EQ("kept", ContentsOf(dir / "out.txt"));
}

}  // namespace
}  // namespace chapmark::platform
