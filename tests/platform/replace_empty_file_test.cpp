/*
 * Checks the second step of a write in two steps: an empty file is made at a name first, and
 * ReplaceEmptyFile later puts the complete bytes there if the name still holds that file. The
 * EmptyFile value links the two steps. The table of changes alters the name between them and
 * expects false, with whatever is there by then left as it was. A directory that cannot be written
 * to raises error 5 instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/unprivileged.h"
#include "support/caught_error.h"
#include "support/every_byte.h"
#include "support/made_empty_file.h"
#include "support/posix_only.h"
#include "support/printers.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using std::filesystem::perms;
using testutil::ContentsOf;

TEST(ReplaceEmptyFileTest, PutsTheBytesInPlaceAndKeepsThePermissionBits) {
  const testutil::ScopedTempDir dir;
  const EmptyFile file = testutil::MadeEmptyFile(dir / "movie_chapters.txt");
  EXPECT_EQ("", ContentsOf(file.Path()));
  // Its owner's own change of the bits stays.
  std::filesystem::permissions(file.Path(),
                               perms::owner_read | perms::owner_write | perms::group_read);
  // All of these bits on POSIX; on Windows no more than those of a writable file.
  const perms kept = std::filesystem::status(file.Path()).permissions();

  // Starts as the opposite of what is expected, so that only the returned value can make the check
  // pass; the refusal test starts from true for the same reason.
  bool replaced = false;
  ASSERT_EQ(std::nullopt, testutil::ErrorRaisedBy([&] {
              replaced = ReplaceEmptyFile(file, testutil::EveryByteValue());
            }));
  EXPECT_TRUE(replaced);
  EXPECT_EQ(testutil::EveryByteValue(), ContentsOf(file.Path()));
  EXPECT_EQ(kept, std::filesystem::status(file.Path()).permissions());
  // A temporary file used on the way must be gone by now.
  EXPECT_EQ(std::set<std::string>{"movie_chapters.txt"}, dir.Names());
}

// What happens to "list.txt", the empty file made, before the complete list is to take its
// place; "real.txt" is an empty file of its own.
struct ChangeCase {
  const char* what;
  // Runs between the making of the empty file and the call that is to replace it, when "real.txt"
  // is already there.
  std::function<void(const testutil::ScopedTempDir&)> change;
  // Why the case cannot be set up on Windows, or tells nothing there; null where it runs.
  const char* posixOnly;
};

void PrintTo(const ChangeCase& row, std::ostream* out) {
  *out << row.what;
}

// Another process's file at the name, made after the empty file went.
std::function<void(const testutil::ScopedTempDir&)> Replaced(
    const std::function<void(const testutil::ScopedTempDir&)>& make) {
  // `make` is captured by value because the rows outlive the argument, a temporary built from a
  // lambda; a reference would dangle by the time the test runs.
  return [make](const testutil::ScopedTempDir& dir) {
    // Removed first, so that `make` creates a file of its own instead of writing into the one made
    // before.
    std::filesystem::remove(dir / "list.txt");
    make(dir);
  };
}

class ReplaceEmptyFileRefusalTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ReplaceEmptyFileRefusalTest, LeavesWhatIsNoLongerTheEmptyFileAsItWas) {
  if (GetParam().posixOnly != nullptr) {
    CHAPMARK_POSIX_ONLY(GetParam().posixOnly);
  }
  const testutil::ScopedTempDir dir;
  // Left empty so that the link to it leads to a file that looks just like the one made: a check
  // that follows links and asks for the size would be fooled.
  dir.WriteFile("real.txt", "");
  const EmptyFile file = testutil::MadeEmptyFile(dir / "list.txt");
  GetParam().change(dir);
  // symlink_status answers not_found for a missing name instead of throwing, so the rows that
  // remove or rename the file pass through the same checks. It also sees a link as a link.
  const auto kind = std::filesystem::symlink_status(dir / "list.txt").type();
  const auto bits = std::filesystem::symlink_status(dir / "list.txt").permissions();
  // Only a regular file is read here. A directory or a missing name has no contents to compare,
  // and a link's target is checked through "real.txt".
  const std::string contents =
      kind == std::filesystem::file_type::regular ? ContentsOf(dir / "list.txt") : "";
  const std::set<std::string> names = dir.Names();

  bool replaced = true;
  // A changed name is an ordinary answer, not an error, so nothing may be raised.
  ASSERT_EQ(std::nullopt,
            testutil::ErrorRaisedBy([&] { replaced = ReplaceEmptyFile(file, "00:00:01:00\r\n"); }));
  EXPECT_FALSE(replaced);
  EXPECT_EQ(kind, std::filesystem::symlink_status(dir / "list.txt").type());
  EXPECT_EQ(bits, std::filesystem::symlink_status(dir / "list.txt").permissions());
  if (kind == std::filesystem::file_type::regular) {
    EXPECT_EQ(contents, ContentsOf(dir / "list.txt"));
  }
  EXPECT_EQ("", ContentsOf(dir / "real.txt"));
  // Where "list.txt" is gone, this also shows that the call did not bring the name back.
  EXPECT_EQ(names, dir.Names());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ReplaceEmptyFileRefusalTest,
    ::testing::Values(
        ChangeCase{"written to",
                   [](const testutil::ScopedTempDir& dir) { dir.WriteFile("list.txt", "mine"); },
                   nullptr},
        ChangeCase{
            "removed",
            [](const testutil::ScopedTempDir& dir) { std::filesystem::remove(dir / "list.txt"); },
            nullptr},
        ChangeCase{"renamed",
                   [](const testutil::ScopedTempDir& dir) {
                     // The empty file lives on as "moved.txt", but the claim is to the name: the
                     // bytes must neither follow the file nor appear at the old name.
                     std::filesystem::rename(dir / "list.txt", dir / "moved.txt");
                   },
                   nullptr},
        // Another user's empty file, open to everybody: it keeps its bits and stays.
        ChangeCase{"replaced by another empty file",
                   Replaced([](const testutil::ScopedTempDir& dir) {
                     // With all nine permission bits set, a new file put in this one's place with
                     // narrower bits would show in the comparison of the bits.
                     std::filesystem::permissions(dir.WriteFile("list.txt", ""), perms::all);
                   }),
                   "Windows tells the empty file by its name alone"},
        ChangeCase{"replaced by a file with contents",
                   Replaced([](const testutil::ScopedTempDir& dir) {
                     dir.WriteFile("list.txt", "theirs");
                   }),
                   nullptr},
        ChangeCase{"replaced by a directory", Replaced([](const testutil::ScopedTempDir& dir) {
                     std::filesystem::create_directory(dir / "list.txt");
                   }),
                   nullptr},
        ChangeCase{"replaced by a link to an empty file",
                   Replaced([](const testutil::ScopedTempDir& dir) {
                     std::filesystem::create_symlink(dir / "real.txt", dir / "list.txt");
                   }),
                   testutil::kNoSymbolicLinks}));

TEST(ReplaceEmptyFileTest, LeavesTheFileAndNothingElseInADirectoryItCannotWriteTo) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    std::filesystem::create_directory(dir / "locked");
    // Made while the directory still takes new entries, so that only the second step meets the
    // lock.
    const EmptyFile file = testutil::MadeEmptyFile(dir / "locked/list.txt");
    // Read and search permission stay, because the checks after the call list the directory and
    // read the file in it.
    std::filesystem::permissions(dir / "locked", perms::owner_read | perms::owner_exec);
    // Three things must hold together: the error is access denied, the file is still empty, and
    // the directory has exactly one entry, so no temporary file stayed behind.
    return testutil::ErrorRaisedBy([&] { ReplaceEmptyFile(file, "00:00:01:00\r\n"); }) ==
               testutil::InOutError(5) &&
           ContentsOf(file.Path()).empty() &&
           std::distance(std::filesystem::directory_iterator(dir / "locked"),
                         std::filesystem::directory_iterator()) == 1;
  }));
  // An entry can be removed only from a directory that may be written to, so the owner's rights
  // come back before the test ends.
  std::filesystem::permissions(dir / "locked", perms::owner_all);
}

}  // namespace
}  // namespace chapmark::platform
