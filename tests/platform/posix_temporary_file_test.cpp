#include "platform/posix_temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "platform/platform.h"
#include "support/caught_error.h"
#include "support/printers.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using testutil::ContentsOf;

// Where the system cannot make a file without a name, both operations write through a named
// temporary file instead, and keep the same contract.
class NamedTemporaryTest : public ::testing::Test {
 protected:
  testutil::ScopedTempDir dir_;
};

TEST_F(NamedTemporaryTest, PublishesTheBytesWithTheGivenBitsAndNothingElse) {
  ASSERT_TRUE(PublishNewFileThrough(TemporaryKind::kNamed, dir_ / "out.wbp", "[Ruler]\r\n", 0444));
  EXPECT_EQ("[Ruler]\r\n", ContentsOf(dir_ / "out.wbp"));
  struct stat status {};
  ASSERT_EQ(0, stat((dir_ / "out.wbp").c_str(), &status));
  EXPECT_EQ(0644U, status.st_mode & 07777);
  EXPECT_EQ(std::set<std::string>{"out.wbp"}, dir_.Names());
}

TEST_F(NamedTemporaryTest, LeavesATakenNameAndNoTemporaryFile) {
  dir_.WriteFile("file.wbp", "old");
  std::filesystem::create_symlink(dir_ / "missing.wbp", dir_ / "dangling.wbp");
  std::filesystem::create_directory(dir_ / "folder.wbp");
  const std::set<std::string> names = dir_.Names();
  EXPECT_FALSE(PublishNewFileThrough(TemporaryKind::kNamed, dir_ / "file.wbp", "new", {}));
  EXPECT_FALSE(PublishNewFileThrough(TemporaryKind::kNamed, dir_ / "dangling.wbp", "new", {}));
  EXPECT_EQ(testutil::InOutError(5), testutil::ErrorRaisedBy([&] {
              PublishNewFileThrough(TemporaryKind::kNamed, dir_ / "folder.wbp", "new", {});
            }));
  EXPECT_EQ("old", ContentsOf(dir_ / "file.wbp"));
  EXPECT_EQ(names, dir_.Names());
}

TEST_F(NamedTemporaryTest, ReplacesTheEmptyFileOnlyAndLeavesNoTemporaryFile) {
  const std::string empty = dir_.WriteFile("list.txt", "");
  std::filesystem::permissions(
      empty, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string full = dir_.WriteFile("other.txt", "x");
  EXPECT_EQ(std::nullopt, testutil::ErrorRaisedBy([&] {
              ReplaceEmptyFileThrough(TemporaryKind::kNamed, empty, "00:00:01:00\r\n");
            }));
  EXPECT_EQ(testutil::InOutError(InOutErrorCode::OtherSystemError(EEXIST)),
            testutil::ErrorRaisedBy(
                [&] { ReplaceEmptyFileThrough(TemporaryKind::kNamed, full, "00:00:01:00\r\n"); }));
  EXPECT_EQ("00:00:01:00\r\n", ContentsOf(empty));
  EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::status(empty).permissions());
  EXPECT_EQ("x", ContentsOf(full));
  EXPECT_EQ((std::set<std::string>{"list.txt", "other.txt"}), dir_.Names());
}

TEST_F(NamedTemporaryTest, HasAHiddenNameOnlyUntilItGoes) {
  {
    TemporaryFile temporary(dir_ / "out.wbp");
    ASSERT_EQ(0, temporary.Create(TemporaryKind::kNamed));
    ASSERT_EQ(1U, dir_.Names().size());
    EXPECT_TRUE(dir_.Names().begin()->starts_with(".chapmark-"));
  }
  EXPECT_TRUE(dir_.Names().empty());
}

TEST(UnnamedTemporaryTest, IsInNoDirectoryUntilItTakesItsName) {
#ifndef __linux__
  GTEST_SKIP() << "only Linux makes files without a name";
#endif
  const testutil::ScopedTempDir dir;
  TemporaryFile temporary(dir / "out.wbp");
  ASSERT_EQ(0, temporary.Create(TemporaryKind::kUnnamed));
  ASSERT_EQ(0, temporary.Write("new"));
  EXPECT_TRUE(dir.Names().empty());
  ASSERT_EQ(0, temporary.LinkAsTarget());
  EXPECT_EQ(std::set<std::string>{"out.wbp"}, dir.Names());
  EXPECT_EQ("new", ContentsOf(dir / "out.wbp"));
}

}  // namespace
}  // namespace chapmark::platform
