/*
 * Checks the three outcomes of TestFileExistence: a file, nothing, or an error that leaves the
 * question open. Answer turns the returned FileExistence into one string, so each check compares
 * both of its fields at once. The tests set up real files, links, overlong paths and locked
 * folders, and several are confined to POSIX because they need links or permission bits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "errors/error.h"
#include "platform/platform.h"
#include "platform/unprivileged.h"
#include "support/posix_only.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

// The answer of an existence test in words, so that a wrong one shows what it was.
std::string Answer(std::string_view path) {
  const FileExistence existence = TestFileExistence(path);
  // The error is looked at first, so a result with both fields set reads "found, yet cannot tell:
  // ...", which no test here expects.
  if (existence.unknown) {
    return (existence.found ? "found, yet cannot tell: " : "cannot tell: ") +
           InOutErrorMessage(*existence.unknown);
  }
  return existence.found ? "file" : "nothing";
}

TEST(FileExistenceTest, CountsFilesButNoDirectories) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "");
  std::filesystem::create_directory(dir / "folder.wbp");
  EXPECT_EQ("file", Answer(file));
  EXPECT_EQ("nothing", Answer(dir / "folder.wbp"));
  EXPECT_EQ("nothing", Answer(dir / "missing"));
  EXPECT_EQ("nothing", Answer(dir / "folder.wbp/missing"));
  EXPECT_EQ("nothing", Answer(dir / "missing/movie.wbp"));
  EXPECT_EQ("nothing", Answer(""));
}

TEST(FileExistenceTest, FindsNothingBeyondAFile) {
  // POSIX: ENOTDIR, which leads to no entry as a missing name does.
  const testutil::ScopedTempDir dir;
  dir.WriteFile("movie.wbp", "");
  EXPECT_EQ("nothing", Answer(dir / "movie.wbp/child"));
}

TEST(FileExistenceTest, TakesWildcardsAsOrdinaryCharacters) {
  const testutil::ScopedTempDir dir;
  dir.WriteFile("movie.wbp", "");
  // movie.wbp would match all three patterns, so a lookup that expands wildcards, as FindFirstFile
  // does on Windows, would wrongly answer "file".
  EXPECT_EQ("nothing", Answer(dir / "*.wbp"));
  EXPECT_EQ("nothing", Answer(dir / "movie.wb?"));
  EXPECT_EQ("nothing", Answer(dir / "*"));
}

TEST(FileExistenceTest, CountsLinksToFilesAndLinksThatLeadNowhereButNotLinksToDirectories) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("movie.wbp", "");
  std::filesystem::create_directory(dir / "folder.wbp");
  std::filesystem::create_symlink(file, dir / "link.wbp");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling.wbp");
  // A link can be made before its target exists, so this one names itself; following it ends in
  // ELOOP, yet the name itself is taken and counts as a file.
  std::filesystem::create_symlink(dir / "loop.wbp", dir / "loop.wbp");
  std::filesystem::create_directory_symlink(dir / "folder.wbp", dir / "folderlink.wbp");

  EXPECT_EQ("file", Answer(dir / "link.wbp"));
  EXPECT_EQ("file", Answer(dir / "dangling.wbp"));
  EXPECT_EQ("file", Answer(dir / "loop.wbp"));
  EXPECT_EQ("nothing", Answer(dir / "folderlink.wbp"));
}

// A name the system cannot look at says nothing about what it holds: POSIX tells so, with the
// error of why; Windows has always counted such a name as free.
#ifdef _WIN32
constexpr const char* kTooLongAnswer = "nothing";
#else
// The message is in code page 1252, where the single byte 0xFC is the letter ü.
constexpr const char* kTooLongAnswer =
    "cannot tell: Ung\xFC"
    "ltiger Dateiname";
#endif

TEST(FileExistenceTest, CannotTellForANameLongerThanTheSystemTakes) {
  const testutil::ScopedTempDir dir;
  // 300 characters exceed the 255 that common file systems allow for one name.
  EXPECT_EQ(kTooLongAnswer, Answer(dir / std::string(300, 'x')));
}

TEST(FileExistenceTest, CannotTellForAnExistingFileByAPathLongerThanTheSystemTakes) {
  CHAPMARK_POSIX_ONLY("Windows takes the whole of a long path as a name it cannot look at");
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "sub");
  dir.WriteFile("movie.wbp", "");
  std::string path = dir.Path().string();
  // Each round adds 7 characters that enter sub and come back, so the path still leads to
  // movie.wbp while it grows past Linux's limit of 4096 bytes. The folder sub must exist, because
  // POSIX looks it up before it applies "..".
  while (path.size() <= 5000) {
    path += "/sub/..";
  }
  EXPECT_EQ(kTooLongAnswer, Answer(path + "/movie.wbp"));
  // The same detour taken once is found, which shows that the length and not the ".." causes the
  // answer above.
  EXPECT_EQ("file", Answer(dir / "sub/../movie.wbp"));
}

TEST(FileExistenceTest, CannotTellThroughALoopOfLinks) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory_symlink(dir / "loop", dir / "loop");
  // Here the loop stands in the middle of the path and has to be followed, unlike loop.wbp above,
  // which is the last name. 40 is ELOOP on Linux.
  EXPECT_EQ("cannot tell: E/A-Fehler 40", Answer(dir / "loop/movie.wbp"));
}

TEST(FileExistenceTest, CannotTellInAFolderThatMayNotBeSearched) {
  CHAPMARK_POSIX_ONLY(testutil::kNoPermissionBits);
  const testutil::ScopedTempDir dir;
  // Root passes over permission bits, so the lookup must run without privileges to be refused; the
  // lambda reports its outcome as a bool.
  EXPECT_TRUE(testutil::RunUnprivileged(dir.Path(), [&] {
    std::filesystem::create_directory(dir / "locked");
    dir.WriteFile("locked/movie.wbp", "");
    // Without the execute bit a folder cannot be searched, even though its owner may read and
    // write it.
    std::filesystem::permissions(
        dir / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string answer = Answer(dir / "locked/movie.wbp");
    std::filesystem::permissions(dir / "locked", std::filesystem::perms::owner_all);
    return answer == "cannot tell: Dateizugriff verweigert";
  }));
}

}  // namespace
}  // namespace chapmark::platform
