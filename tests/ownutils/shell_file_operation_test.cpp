/*
 * Checks the copy operation of ShellFileOperation on real files: zero means success, and any other
 * value a failure. With kFofRenameOnCollision a taken target sends the copy to the next numbered
 * name; without it the call fails. The tests also look at the files that were there before, since
 * neither outcome may change them.
 */
#include "ownutils/shell_file_operation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/posix_only.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::ownUtils {
namespace {

using testutil::ContentsOf;

TEST(ShellFileOperationTest, CopiesTheFile) {
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "project");
  EXPECT_EQ(0, ShellFileOperation(kFoCopy, source, dir / "copy.wbp", kFofRenameOnCollision));
  EXPECT_EQ("project", ContentsOf(dir / "copy.wbp"));
}

TEST(ShellFileOperationTest, TakesTheNextFreeNameWhenTheTargetIsTaken) {
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "project");
  dir.WriteFile("copy.wbp", "first");
  dir.WriteFile("copy-1.wbp", "second");
  // copy.wbp and copy-1.wbp are both taken, so the copy must land in copy-2.wbp.
  EXPECT_EQ(0, ShellFileOperation(kFoCopy, source, dir / "copy.wbp", kFofRenameOnCollision));
  EXPECT_EQ("first", ContentsOf(dir / "copy.wbp"));
  EXPECT_EQ("second", ContentsOf(dir / "copy-1.wbp"));
  EXPECT_EQ("project", ContentsOf(dir / "copy-2.wbp"));
}

TEST(ShellFileOperationTest, PassesANameThatIsTakenByADanglingLink) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "project");
  // The link points to a file that does not exist. A check that follows links would take the name
  // for free, and writing there could create elsewhere.wbp through the link.
  std::filesystem::create_symlink(dir / "elsewhere.wbp", dir / "copy.wbp");
  EXPECT_EQ(0, ShellFileOperation(kFoCopy, source, dir / "copy.wbp", kFofRenameOnCollision));
  EXPECT_EQ("project", ContentsOf(dir / "copy-1.wbp"));
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.wbp"));
}

TEST(ShellFileOperationTest, FailsOnATakenTargetWithoutTheRenameFlag) {
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "project");
  dir.WriteFile("copy.wbp", "first");
  // No flags are set, so the taken name is an error and must not be overwritten; the set of names
  // below shows that no numbered copy was made either.
  EXPECT_NE(0, ShellFileOperation(kFoCopy, source, dir / "copy.wbp", 0));
  EXPECT_EQ("first", ContentsOf(dir / "copy.wbp"));
  EXPECT_EQ((std::set<std::string>{"copy.wbp", "movie.wbp"}), dir.Names());
}

TEST(ShellFileOperationTest, FailsForAMissingSourceAndForOtherOperations) {
  const testutil::ScopedTempDir dir;
  const std::string source = dir.WriteFile("movie.wbp", "project");
  constexpr std::uint16_t kFoMove = 1;
  EXPECT_NE(0,
            ShellFileOperation(kFoCopy, dir / "missing", dir / "copy.wbp", kFofRenameOnCollision));
  EXPECT_NE(0, ShellFileOperation(kFoMove, source, dir / "copy.wbp", kFofRenameOnCollision));
  // Both calls must leave the directory as it was: no copy.wbp from either of them, and the source
  // still in place after the refused move.
  EXPECT_EQ(std::set<std::string>{"movie.wbp"}, dir.Names());
}

}  // namespace
}  // namespace chapmark::ownUtils
