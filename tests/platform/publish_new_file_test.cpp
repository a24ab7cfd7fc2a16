/*
 * Checks how PublishNewFile, and beside it MakeEmptyFile, put a file at a name that must still be
 * free, and what they answer when it is not. Three outcomes are told apart: success, a plain "no"
 * when a file or a link to no directory holds the name, and a raised access-denied error for a
 * directory there or one that cannot be written to. Tests work in a temporary directory of their
 * own, and several list its names afterwards, so that a leftover file would show. Two tables of
 * rows drive the cases for taken names and for permission bits.
 */
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/unprivileged.h"
#include "support/caught_error.h"
#include "support/every_byte.h"
#include "support/posix_only.h"
#include "support/printers.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using std::filesystem::perms;
using testutil::ContentsOf;

// Error 5 is expected both where a directory holds the wanted name and where the directory around
// it takes no new entries.
testutil::RaisedError AccessDenied() {
  return testutil::InOutError(5);
}

TEST(PublishNewFileTest, MakesTheFileWithEveryByteAndNothingElse) {
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(PublishNewFile(dir / "movie_dvdlab.wbp", testutil::EveryByteValue(), std::nullopt));
  EXPECT_TRUE(PublishNewFile(dir / "movie_chapters.txt", "", std::nullopt));
  EXPECT_EQ(testutil::EveryByteValue(), ContentsOf(dir / "movie_dvdlab.wbp"));
  // Kind and size are asked of the file system itself, so that a missing file cannot pass for an
  // empty one.
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "movie_chapters.txt"));
  EXPECT_EQ(0U, std::filesystem::file_size(dir / "movie_chapters.txt"));
  // Comparing the whole set of names also shows a temporary file left beside the two.
  EXPECT_EQ((std::set<std::string>{"movie_chapters.txt", "movie_dvdlab.wbp"}), dir.Names());
}

// What holds the wanted name "out.wbp" before the file is published there; "real.wbp" is
// always a file of its own.
struct TakenNameCase {
  const char* what;
  // Runs once "real.wbp" exists, so that a link to it has a target; it must leave something at
  // "out.wbp".
  std::function<void(const testutil::ScopedTempDir&)> makeHolder;
  bool isLink;
};

// GoogleTest finds this by argument-dependent lookup and names a row by its words instead of
// dumping the bytes of the struct.
void PrintTo(const TakenNameCase& row, std::ostream* out) {
  *out << row.what;
}

class PublishNewFileTakenTest : public ::testing::TestWithParam<TakenNameCase> {};

// A false answer alone would not prove that the holder was left alone, so its kind and the
// directory's names are taken before the two calls and compared after them.
TEST_P(PublishNewFileTakenTest, LeavesANameTakenByAnythingButADirectoryAsItWas) {
  if (GetParam().isLink) {
    CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  }
  const testutil::ScopedTempDir dir;
  dir.WriteFile("real.wbp", "old");
  GetParam().makeHolder(dir);
  // symlink_status looks at the link itself; status would follow it and give the target's kind, or
  // not_found for a link that leads nowhere.
  const auto kind = std::filesystem::symlink_status(dir / "out.wbp").type();
  const std::set<std::string> names = dir.Names();

  EXPECT_FALSE(PublishNewFile(dir / "out.wbp", "new", 0644));
  // Runs against the same holder as the call before it, and answers with an empty optional where
  // PublishNewFile answers false.
  EXPECT_FALSE(MakeEmptyFile(dir / "out.wbp").has_value());
  EXPECT_EQ(kind, std::filesystem::symlink_status(dir / "out.wbp").type());
  // "new" in here would mean that the bytes went through the link into its target.
  EXPECT_EQ("old", ContentsOf(dir / "real.wbp"));
  EXPECT_EQ(names, dir.Names());
}

INSTANTIATE_TEST_SUITE_P(Holders, PublishNewFileTakenTest,
                         ::testing::Values(TakenNameCase{"a file",
                                                         [](const testutil::ScopedTempDir& dir) {
                                                           dir.WriteFile("out.wbp", "x");
                                                         },
                                                         false},
                                           TakenNameCase{"a link to a file",
                                                         [](const testutil::ScopedTempDir& dir) {
                                                           std::filesystem::create_symlink(
                                                               dir / "real.wbp", dir / "out.wbp");
                                                         },
                                                         true},
                                           TakenNameCase{"a link that leads nowhere",
                                                         [](const testutil::ScopedTempDir& dir) {
                                                           // The target is never made, so a check for existence
                                                           // that follows links would take the name for free. A
                                                           // file made through the link would add "missing.wbp"
                                                           // to the names.
                                                           std::filesystem::create_symlink(
                                                               dir / "missing.wbp",
                                                               dir / "out.wbp");
                                                         },
                                                         true}));

// A directory at the name is an error for both functions, not the plain "no" that a file gets.
TEST(PublishNewFileTest, AnswersAccessDeniedForADirectoryOfThatName) {
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "out.wbp");
  EXPECT_EQ(AccessDenied(),
            testutil::ErrorRaisedBy([&] { PublishNewFile(dir / "out.wbp", "new", std::nullopt); }));
  EXPECT_EQ(AccessDenied(), testutil::ErrorRaisedBy([&] { MakeEmptyFile(dir / "out.wbp"); }));
  // Shows that nothing was put inside the directory instead of in its place.
  EXPECT_TRUE(std::filesystem::is_empty(dir / "out.wbp"));
  EXPECT_EQ(std::set<std::string>{"out.wbp"}, dir.Names());
}

// What the link leads to decides here: the answer is the error for a directory, not the false that
// a link to a file gets. Neither the link nor the directory behind it may change.
TEST(PublishNewFileTest, AnswersAccessDeniedForALinkToADirectory) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "folder");
  std::filesystem::create_directory_symlink(dir / "folder", dir / "out.wbp");
  EXPECT_EQ(AccessDenied(),
            testutil::ErrorRaisedBy([&] { PublishNewFile(dir / "out.wbp", "new", std::nullopt); }));
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "out.wbp"));
  EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

TEST(PublishNewFileTest, LeavesNothingInADirectoryItCannotWriteTo) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  // Permission bits do not hold root back, so the body runs without such rights and hands back a
  // single bool to check.
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    std::filesystem::create_directory(dir / "locked");
    // Read and search permission without write: is_empty can still list the directory, but no
    // entry can be added to it.
    std::filesystem::permissions(dir / "locked", perms::owner_read | perms::owner_exec);
    return testutil::ErrorRaisedBy([&] {
             PublishNewFile(dir / "locked/out.wbp", "new", std::nullopt);
           }) == AccessDenied() &&
           std::filesystem::is_empty(dir / "locked");
  }));
  // Write permission comes back so that a file left inside by a failing run could be removed.
  std::filesystem::permissions(dir / "locked", perms::owner_all);
}

TEST(PublishNewFileTest, NeverMakesAReadOnlyFile) {
  const testutil::ScopedTempDir dir;
  ASSERT_TRUE(PublishNewFile(dir / "out.wbp", "new", 0444));
  // Tests the owner's write bit alone, because the other bits depend on the platform and the
  // umask.
  EXPECT_NE(perms::none,
            std::filesystem::status(dir / "out.wbp").permissions() & perms::owner_write);
}

struct PermissionCase {
  // nullopt asks for the bits of a file made from nothing, which start from 0666.
  std::optional<std::uint32_t> given;
  std::uint32_t umask;
  // The rows follow one rule: take the given bits or 0666, keep those in 0666, drop those in the
  // umask, then add 0200. So 0755 under 022 gives 0644, and 0444 under 0277 gives first 0400 and
  // then 0600.
  std::uint32_t expected;
};

// std::oct stays set on the stream, so all the numbers come out in octal as the table writes them:
// the first row prints "given 640, umask 22 -> 640".
void PrintTo(const PermissionCase& row, std::ostream* out) {
  *out << std::oct << "given ";
  if (row.given.has_value()) {
    *out << *row.given;
  } else {
    *out << "none";
  }
  *out << ", umask " << row.umask << " -> " << row.expected;
}

class PublishNewFilePermissionsTest : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(PublishNewFilePermissionsTest, GivesTheBitsPlusOwnerWriteOrTheUsualOnes) {
#ifdef _WIN32
  CHAPMARK_POSIX_ONLY("Windows has neither permission bits nor a umask");
#else
  const testutil::ScopedTempDir dir;
  const mode_t previous = umask(GetParam().umask);
  const bool made = PublishNewFile(dir / "out.wbp", "new", GetParam().given);
  // An empty file to fill later has the usual bits: it is made from nothing.
  const bool madeEmpty = !GetParam().given.has_value() && MakeEmptyFile(dir / "empty.txt");
  // The umask belongs to the whole process. It is put back before the first ASSERT, which could
  // leave the test early and pass the changed mask on to later tests.
  umask(previous);
  ASSERT_TRUE(made);
  struct stat status {};
  ASSERT_EQ(0, stat((dir / "out.wbp").c_str(), &status));
  // 07777 drops the file type but keeps the set-user-ID, set-group-ID and sticky bits, so that one
  // of them getting through would fail the row with 07755.
  EXPECT_EQ(GetParam().expected, status.st_mode & 07777);
  if (madeEmpty) {
    ASSERT_EQ(0, stat((dir / "empty.txt").c_str(), &status));
    EXPECT_EQ(GetParam().expected, status.st_mode & 07777);
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Bits, PublishNewFilePermissionsTest,
    ::testing::Values(PermissionCase{0640, 022, 0640}, PermissionCase{0444, 022, 0644},
                      PermissionCase{0400, 077, 0600},
                      // Read and write bits only, less the umask: a project from a FAT stick
                      // shows 0777, and its copy is neither a program nor open to all.
                      PermissionCase{0755, 022, 0644}, PermissionCase{0666, 077, 0600},
                      PermissionCase{0777, 077, 0600}, PermissionCase{0777, 0, 0666},
                      // Only permission bits: no set-user-ID, set-group-ID or sticky bit.
                      PermissionCase{07755, 0, 0644},
                      // Write permission for the owner stays, whatever the umask.
                      PermissionCase{0444, 0277, 0600}, PermissionCase{std::nullopt, 022, 0644},
                      PermissionCase{std::nullopt, 027, 0640}));

}  // namespace
}  // namespace chapmark::platform
