/*
 * Checks FileExists, which gives a plain yes or no, against files, directories, wildcards and
 * symbolic links made in a temporary folder. The answer concerns the last name of the path: a link
 * counts unless it leads to a directory.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "support/posix_only.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

TEST(FileExistsTest, CountsFilesButNoDirectories) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "");
  std::filesystem::create_directory(dir / "folder.wbp");
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir / "folder.wbp"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_FALSE(FileExists(dir / "folder.wbp/missing"));
  EXPECT_FALSE(FileExists(""));
}

TEST(FileExistsTest, TakesWildcardsAsOrdinaryCharacters) {
  const testutil::ScopedTempDir dir;
  dir.WriteFile("movie.wbp", "");
  // The pattern would match movie.wbp if it were expanded, so a false here shows that the name is
  // taken literally.
  EXPECT_FALSE(FileExists(dir / "*.wbp"));
  EXPECT_FALSE(FileExists(dir / "movie.wb?"));
  EXPECT_FALSE(FileExists(dir / "*"));
}

TEST(FileExistsTest, CountsLinksToFilesAndLinksThatLeadNowhereButNotLinksToDirectories) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "");
  std::filesystem::create_directory(dir / "folder.wbp");
  std::filesystem::create_symlink(file, dir / "link.wbp");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling.wbp");
  std::filesystem::create_symlink(dir / "loop.wbp", dir / "loop.wbp");
  std::filesystem::create_directory_symlink(dir / "folder.wbp", dir / "folderlink.wbp");

  EXPECT_TRUE(FileExists(dir / "link.wbp"));
  // Following this link finds no entry, so a test built on the link's target alone would answer
  // false; the link itself already occupies the name.
  EXPECT_TRUE(FileExists(dir / "dangling.wbp"));
  EXPECT_TRUE(FileExists(dir / "loop.wbp"));
  EXPECT_FALSE(FileExists(dir / "folderlink.wbp"));
}

}  // namespace
}  // namespace chapmark::platform
