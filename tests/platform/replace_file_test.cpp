/*
 * Checks ReplaceFile, which puts new contents at a name whether or not a file is there, and
 * answers false where the file system or the kind of the name stands against it. The contents come
 * as bytes or from a function that writes them to a sink piece by piece. An exception from that
 * function passes through to the caller. After a refusal or an exception the tests look for the
 * old state, and several compare the directory's names to find leftover files.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <new>
#include <set>
#include <string>

#include "platform/every_byte.h"
#include "platform/platform.h"
#include "platform/posix_only.h"
#include "platform/scoped_temp_dir.h"
#include "platform/unprivileged.h"

namespace chapmark::platform {
namespace {

using std::filesystem::perms;
using testutil::ContentsOf;

// status follows links, so for a link these would be the bits of its target.
perms PermissionsOf(const std::string& path) {
  return std::filesystem::status(path).permissions();
}

TEST(ReplaceFileTest, ReplacesTheBytesAndKeepsThePermissionBits) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "old contents, longer than the new");
  // 0640 differs from the 0644 that a new file gets under the common umask 022, so on POSIX the
  // comparison can tell bits kept from bits made anew.
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read);
  // All of these bits on POSIX; on Windows, where the file must stay writable, no more than
  // the writable file's bits.
  const perms kept = PermissionsOf(file);
  ASSERT_TRUE(ReplaceFile(file, testutil::EveryByteValue()));
  EXPECT_EQ(testutil::EveryByteValue(), ContentsOf(file));
  EXPECT_EQ(kept, PermissionsOf(file));
  EXPECT_EQ(std::set<std::string>{"movie.wbp"}, dir.Names());
}

// The contents come piece by piece while the temporary file fills; when making them fails
// halfway, the old file must stay as it was and the temporary file go.
TEST(ReplaceFileTest, LeavesTheOldFileAndNoTemporaryWhenTheContentsFail) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "old");
  const auto failHalfway = [](const ByteSink& write) {
    // The sink has taken a piece before the exception comes, so the failure falls in the middle of
    // writing and not before it.
    write("new, first piece");
    throw std::bad_alloc();
  };
  // The exception must arrive as the type it was thrown as, not be turned into a false answer.
  EXPECT_THROW(ReplaceFile(file, failHalfway), std::bad_alloc);
  EXPECT_EQ("old", ContentsOf(file));
  EXPECT_EQ(std::set<std::string>{"movie.wbp"}, dir.Names());
  // The same without an old file: the name must stay free instead of holding the first piece.
  EXPECT_THROW(ReplaceFile(dir / "new.wbp", failHalfway), std::bad_alloc);
  EXPECT_EQ(std::set<std::string>{"movie.wbp"}, dir.Names());
}

TEST(ReplaceFileTest, CreatesAMissingFileWithTheUsualPermissions) {
#ifdef _WIN32
  CHAPMARK_POSIX_ONLY("Windows has no umask and gives every new file the same rights");
#else
  const testutil::ScopedTempDir dir;
  // A known umask makes the expected bits certain: 0666 less 022 is 0644. The mask counts for the
  // whole process, so it is put back before an ASSERT can leave the test.
  const mode_t mask = umask(022);
  const bool replaced = ReplaceFile(dir / "new.wbp", "[Ruler]\r\n");
  umask(mask);
  ASSERT_TRUE(replaced);
  EXPECT_EQ("[Ruler]\r\n", ContentsOf(dir / "new.wbp"));
  EXPECT_EQ(perms::owner_read | perms::owner_write | perms::group_read | perms::others_read,
            PermissionsOf(dir / "new.wbp"));
  EXPECT_EQ(std::set<std::string>{"new.wbp"}, dir.Names());
#endif
}

TEST(ReplaceFileTest, ReplacesTheTargetOfALinkAndKeepsTheLink) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::string real = dir.WriteFile("real.wbp", "old");
  std::filesystem::create_symlink(real, dir / "link.wbp");
  // The bytes must reach the link's target. A rename onto "link.wbp" itself would turn the link
  // into a file and leave "real.wbp" with "old".
  ASSERT_TRUE(ReplaceFile(dir / "link.wbp", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.wbp"));
  EXPECT_EQ("new", ContentsOf(real));
}

TEST(ReplaceFileTest, NeitherFollowsNorReplacesADanglingLink) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  std::filesystem::create_symlink(dir / "elsewhere.wbp", dir / "link.wbp");
  // The link holds the name but leads to no file, so there is nothing to replace and no free name
  // either. The set of names shows that "elsewhere.wbp" was not made through it.
  EXPECT_FALSE(ReplaceFile(dir / "link.wbp", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.wbp"));
  EXPECT_EQ(std::set<std::string>{"link.wbp"}, dir.Names());
}

TEST(ReplaceFileTest, RefusesADirectory) {
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "folder.wbp");
  EXPECT_FALSE(ReplaceFile(dir / "folder.wbp", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.wbp"));
}

TEST(ReplaceFileTest, RefusesAReadOnlyFileAndLeavesItAlone) {
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    const std::string file = dir.WriteFile("movie.wbp", "old");
    // On POSIX a rename over the file asks only for write permission on the directory, so the
    // missing write bit of the file itself has to be what leads to the refusal.
    std::filesystem::permissions(file, perms::owner_read);
    return !ReplaceFile(file, "new") && ContentsOf(file) == "old" &&
           dir.Names() == std::set<std::string>{"movie.wbp"};
  }));
}

TEST(ReplaceFileTest, FailsInADirectoryWithoutWritePermissionAndLeavesTheFileAlone) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    std::filesystem::create_directory(dir / "locked");
    const std::string file = dir.WriteFile("locked/movie.wbp", "old");
    // The file itself stays writable and only its directory is locked. Writing over the old bytes
    // in place would still be possible here, but the answer must be false with "old" untouched.
    std::filesystem::permissions(dir / "locked", perms::owner_read | perms::owner_exec);
    return !ReplaceFile(file, "new") && ContentsOf(file) == "old";
  }));
  // Gives the rights back so that the file inside can be removed.
  std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace chapmark::platform
