// Files the program may not read or write. Root passes every permission test, so each check
// runs as an ordinary user (see RunUnprivileged).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "ini/ini_file.h"
#include "platform/caught_error.h"
#include "platform/scoped_temp_dir.h"
#include "platform/unprivileged.h"

namespace chapmark::ini {
namespace {

using std::filesystem::perms;
using testutil::ErrorRaisedBy;
using testutil::RaisedError;
using testutil::RunUnprivileged;
using testutil::ScopedTempDir;

// Every file and folder under `directory` with its contents, to show that nothing changed.
std::map<std::string, std::string> Snapshot(const ScopedTempDir& directory) {
  // The keys are full paths, so a file left behind or gone makes two snapshots differ just as
  // changed contents do.
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory.Path())) {
    entries[entry.path().string()] =
        entry.is_regular_file() ? testutil::ContentsOf(entry.path().string()) : "(folder)";
  }
  return entries;
}

// One way to make a project unwritable. `prepare` is a function because the path depends on the
// temporary directory, which each test creates for itself.
struct FailedWriteCase {
  std::string rule;
  // Prepares the directory and gives the path of the project to write.
  std::function<std::string(const ScopedTempDir&)> prepare;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the rule instead of the
// raw bytes of the row.
void PrintTo(const FailedWriteCase& row, std::ostream* out) {
  *out << row.rule;
}

class FailedWriteTest : public testing::TestWithParam<FailedWriteCase> {};

TEST_P(FailedWriteTest, RaisesTheIniErrorAndLeavesEveryFileAsItWas) {
  const ScopedTempDir directory;
  const std::string path = GetParam().prepare(directory);
  const auto before = Snapshot(directory);
  // All four rows expect the same message, so `rule` in the failure output is what tells them
  // apart.
  const RaisedError expected{ErrorKind::EIniFileException,
                             "In " + path + " kann nicht geschrieben werden"};
  // The IniFile is constructed inside the lambda, so its file access happens as the ordinary user.
  // The error is compared there too, which leaves one bool to hand back.
  EXPECT_TRUE(RunUnprivileged(directory.Path(), [&path, &expected] {
    IniFile project(path);
    // Write and flush stand in one lambda, so the error counts whichever of them raises it.
    return ErrorRaisedBy([&project] {
             project.WriteString("Ruler", "MarkerPosition0", "1200 ");
             project.Flush();
           }) == expected;
  })) << GetParam().rule;
  EXPECT_EQ(before, Snapshot(directory)) << GetParam().rule;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FailedWriteTest,
    testing::Values(
        FailedWriteCase{"a new file in a read-only folder",
                        [](const ScopedTempDir& directory) {
                          const std::filesystem::path folder = directory.Path() / "locked";
                          std::filesystem::create_directory(folder);
                          // Read and execute without write: names in the folder can be looked up,
                          // but movie.wbp cannot be created there.
                          std::filesystem::permissions(
                              folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                          perms::group_exec | perms::others_read |
                                          perms::others_exec);
                          return (folder / "movie.wbp").string();
                        }},
        FailedWriteCase{"a read-only file, although a rename could replace it",
                        [](const ScopedTempDir& directory) {
                          std::string path =
                              directory.WriteFile("movie.wbp", "[Ruler]\r\nMarkerNo=0\r\n");
                          // Just the file loses its write permission. On POSIX systems a rename
                          // needs write permission on the folder and not on the file it replaces,
                          // so this row shows that the file's own mode is respected.
                          std::filesystem::permissions(
                              path, perms::owner_read | perms::group_read | perms::others_read);
                          return path;
                        }},
        FailedWriteCase{"a folder at the path",
                        [](const ScopedTempDir& directory) {
                          // The path exists but names a directory, which cannot be opened as a
                          // file for writing.
                          std::filesystem::create_directory(directory.Path() / "movie.wbp");
                          return directory / "movie.wbp";
                        }},
        FailedWriteCase{"a path under a regular file", [](const ScopedTempDir& directory) {
                          // Here "plain" is a regular file, so nothing can be looked up or created
                          // below it.
                          return directory.WriteFile("plain", "[Ruler]\r\n") + "/movie.wbp";
                        }}));

TEST(UnreadableFileTest, RaisesTheIoErrorOnReadingAndIsIgnoredByDelete) {
  const ScopedTempDir directory;
  const std::string path = directory.WriteFile("movie.wbp", "[Ruler]\r\nMarkerNo=0\r\n");
  std::filesystem::permissions(path, perms::none);
  EXPECT_TRUE(RunUnprivileged(directory.Path(), [&path] {
    IniFile project(path);
    // This call stands outside ErrorRaisedBy, so it has to pass silently; the scan and the write
    // after it must each raise InOutError(5).
    project.DeleteKey("Ruler", "MarkerNo");
    // Stays false when the scan fails before it hands a value to the visitor.
    bool visited = false;
    const auto scanError = ErrorRaisedBy([&project, &visited] {
      project.ReadNumberedKeys("Ruler", "MarkerNo", [&visited](std::string_view /*value*/) {
        visited = true;
        return true;
      });
    });
    return ErrorRaisedBy([&project] { project.WriteString("Ruler", "MarkerNo", "1"); }) ==
               testutil::InOutError(5) &&
           scanError == testutil::InOutError(5) && !visited;
  }));
  // Gives the owner read permission again, without which ContentsOf could not open the file in a
  // test run by an ordinary user.
  std::filesystem::permissions(path, perms::owner_read);
  EXPECT_EQ("[Ruler]\r\nMarkerNo=0\r\n", testutil::ContentsOf(path));
}

// Drops "MarkerNo": an edit that must be written.
class DroppingEditor : public SectionEditor {
 public:
  // The name is ignored because the test files hold no key but MarkerNo.
  KeyEdit EditKey(std::string_view /*name*/) override { return {KeyEdit::Kind::kRemove, {}}; }
  void AddKeys(const AddKey& /*add*/) override {}
};

// A file that cannot be replaced is left to the document's flush, which reports it; one that
// cannot be read raises its read error. Either way nothing is written.
TEST(UnwritableFileTest, LeavesARewriteToTheFlushOrRaisesTheReadError) {
  const ScopedTempDir directory;
  const std::string readOnly = directory.WriteFile("read-only.wbp", "[Ruler]\r\nMarkerNo=0\r\n");
  std::filesystem::permissions(readOnly,
                               perms::owner_read | perms::group_read | perms::others_read);
  const std::string unreadable = directory.WriteFile("unreadable.wbp", "[Ruler]\r\nMarkerNo=0\r\n");
  // Write without read: the file could be opened for writing, but its old contents cannot be
  // learned, so there is nothing to base a rewrite on.
  std::filesystem::permissions(unreadable,
                               perms::owner_write | perms::group_write | perms::others_write);
  const auto before = Snapshot(directory);
  EXPECT_TRUE(RunUnprivileged(directory.Path(), [&readOnly, &unreadable] {
    DroppingEditor editor;
    IniFile readOnlyProject(readOnly);
    IniFile unreadableProject(unreadable);
    // Starts as true, so that the check below needs a real false from RewriteSection; an exception
    // would leave it true.
    bool rewritten = true;
    const std::optional<RaisedError> readOnlyError =
        ErrorRaisedBy([&readOnlyProject, &editor, &rewritten] {
          rewritten = readOnlyProject.RewriteSection("Ruler", editor);
        });
    return !rewritten && !readOnlyError.has_value() &&
           ErrorRaisedBy([&unreadableProject, &editor] {
             unreadableProject.RewriteSection("Ruler", editor);
           }) == testutil::InOutError(5);
  }));
  // One comparison covers both files and also shows that neither attempt left a temporary file
  // behind.
  EXPECT_EQ(before, Snapshot(directory));
}

}  // namespace
}  // namespace chapmark::ini
