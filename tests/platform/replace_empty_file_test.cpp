#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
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

// What ReplaceEmptyFile answers for a name that no longer holds an empty file.
#ifdef _WIN32
const testutil::RaisedError kNoLongerEmpty = testutil::InOutError(80);  // ERROR_FILE_EXISTS
#else
const testutil::RaisedError kNoLongerEmpty =
    testutil::InOutError(InOutErrorCode::OtherSystemError(EEXIST));
#endif

TEST(ReplaceEmptyFileTest, PutsTheBytesInPlaceAndKeepsThePermissionBits) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie_chapters.txt", "");
  std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read);
  // All of these bits on POSIX; on Windows no more than those of a writable file.
  const perms kept = std::filesystem::status(file).permissions();

  ASSERT_EQ(std::nullopt,
            testutil::ErrorRaisedBy([&] { ReplaceEmptyFile(file, testutil::EveryByteValue()); }));
  EXPECT_EQ(testutil::EveryByteValue(), ContentsOf(file));
  EXPECT_EQ(kept, std::filesystem::status(file).permissions());
  EXPECT_EQ(std::set<std::string>{"movie_chapters.txt"}, dir.Names());
}

// What "list.txt" is when the complete list is to take its place; "real.txt" is an empty
// file of its own.
struct NotEmptyCase {
  const char* what;
  std::function<void(const testutil::ScopedTempDir&)> makeHolder;
  bool isLink;
};

void PrintTo(const NotEmptyCase& row, std::ostream* out) {
  *out << row.what;
}

class ReplaceEmptyFileRefusalTest : public ::testing::TestWithParam<NotEmptyCase> {};

TEST_P(ReplaceEmptyFileRefusalTest, LeavesWhatIsNoLongerTheEmptyFileAsItWas) {
  if (GetParam().isLink) {
    CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  }
  const testutil::ScopedTempDir dir;
  dir.WriteFile("real.txt", "");
  GetParam().makeHolder(dir);
  const auto kind = std::filesystem::symlink_status(dir / "list.txt").type();
  const std::set<std::string> names = dir.Names();

  EXPECT_EQ(kNoLongerEmpty, testutil::ErrorRaisedBy(
                                [&] { ReplaceEmptyFile(dir / "list.txt", "00:00:01:00\r\n"); }));
  EXPECT_EQ(kind, std::filesystem::symlink_status(dir / "list.txt").type());
  EXPECT_EQ("", ContentsOf(dir / "real.txt"));
  EXPECT_EQ(names, dir.Names());
}

INSTANTIATE_TEST_SUITE_P(Holders, ReplaceEmptyFileRefusalTest,
                         ::testing::Values(NotEmptyCase{"a file with contents",
                                                        [](const testutil::ScopedTempDir& dir) {
                                                          dir.WriteFile("list.txt", "x");
                                                        },
                                                        false},
                                           NotEmptyCase{"a directory",
                                                        [](const testutil::ScopedTempDir& dir) {
                                                          std::filesystem::create_directory(
                                                              dir / "list.txt");
                                                        },
                                                        false},
                                           NotEmptyCase{"a link to an empty file",
                                                        [](const testutil::ScopedTempDir& dir) {
                                                          std::filesystem::create_symlink(
                                                              dir / "real.txt", dir / "list.txt");
                                                        },
                                                        true}));

TEST(ReplaceEmptyFileTest, AnswersNotFoundWhenTheFileIsGone) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(testutil::InOutError(2), testutil::ErrorRaisedBy([&] {
              ReplaceEmptyFile(dir / "list.txt", "00:00:01:00\r\n");
            }));
  EXPECT_TRUE(dir.Names().empty());
}

TEST(ReplaceEmptyFileTest, LeavesTheFileAndNothingElseInADirectoryItCannotWriteTo) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    std::filesystem::create_directory(dir / "locked");
    const std::string file = dir.WriteFile("locked/list.txt", "");
    std::filesystem::permissions(dir / "locked", perms::owner_read | perms::owner_exec);
    return testutil::ErrorRaisedBy([&] { ReplaceEmptyFile(file, "00:00:01:00\r\n"); }) ==
               testutil::InOutError(5) &&
           ContentsOf(file).empty() &&
           std::distance(std::filesystem::directory_iterator(dir / "locked"),
                         std::filesystem::directory_iterator()) == 1;
  }));
  std::filesystem::permissions(dir / "locked", perms::owner_all);
}

}  // namespace
}  // namespace chapmark::platform
