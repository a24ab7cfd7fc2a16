#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

TEST(FileExistsTest, CountsFilesAndLinksToFilesButNoDirectories) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "");
  std::filesystem::create_directory(dir / "folder.wbp");
  std::filesystem::create_symlink(file, dir / "link.wbp");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling.wbp");
  std::filesystem::create_directory_symlink(dir / "folder.wbp", dir / "folderlink.wbp");

  EXPECT_TRUE(FileExists(file));
  EXPECT_TRUE(FileExists(dir / "link.wbp"));
  EXPECT_FALSE(FileExists(dir / "folder.wbp"));
  EXPECT_FALSE(FileExists(dir / "folderlink.wbp"));
  EXPECT_FALSE(FileExists(dir / "dangling.wbp"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_FALSE(FileExists(""));
}

}  // namespace
}  // namespace chapmark::platform
