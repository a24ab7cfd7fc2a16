/*
 * Runs CopyProjectFile on real files in temporary directories and looks at the return value, the
 * name the copy ends up with, its bytes and its permission bits. The result is 0 for a copy made
 * and -1 for a source that is missing or is a directory. Where names matter, the whole set of
 * names in the directory is compared, so a stray file fails the test as much as a missing one. The
 * table at the end pairs a wanted target and the files already there with the name the copy must
 * take.
 */
#include "ownutils/copy_project_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>

#include "platform/current_directory.h"
#include "platform/every_byte.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::ownUtils {
namespace {

using testutil::ContentsOf;

constexpr std::string_view kProject = "[Ruler]\r\nMarkerPosition0=30000\r\nMarkerNo=1\r\n";

TEST(CopyProjectFileTest, ReturnsMinusOneAndCopiesNothingForAMissingSource) {
  const testutil::ScopedTempDir dir;
  EXPECT_EQ(-1, CopyProjectFile(dir / "missing.wbp", dir / "copy.wbp"));
  EXPECT_TRUE(dir.Names().empty());
}

TEST(CopyProjectFileTest, ReturnsMinusOneAndCopiesNothingForADirectoryAsSource) {
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "folder.wbp");
  EXPECT_EQ(-1, CopyProjectFile(dir / "folder.wbp", dir / "copy.wbp"));
  EXPECT_EQ(std::set<std::string>{"folder.wbp"}, dir.Names());
}

TEST(CopyProjectFileTest, CopiesTheBytesAndPermissionBits) {
  const testutil::ScopedTempDir dir;
  // The text is followed by all byte values, so a copy that translated line ends or stopped at a
  // zero byte would differ.
  const std::string bytes = std::string(kProject) + testutil::EveryByteValue();
  const std::string source = dir.WriteFile("movie.wbp", bytes);
  // Read-only, so that Windows, which keeps no more than a read-only flag, has a bit to keep.
  const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::group_read;
  std::filesystem::permissions(source, mode);
  // The bits are read back instead of compared with `mode`, because the system may keep fewer than
  // were asked for; the copy is held to what the source really has.
  const auto kept = std::filesystem::status(source).permissions();
  EXPECT_EQ(0, CopyProjectFile(source, dir / "movie_dvdlab.wbp"));
  EXPECT_EQ(bytes, ContentsOf(dir / "movie_dvdlab.wbp"));
  EXPECT_EQ(kept, std::filesystem::status(dir / "movie_dvdlab.wbp").permissions());
}

struct TargetCase {
  std::string target;
  // Files made before the copy, besides movie.wbp; they must keep their names and content.
  std::set<std::string> existing;
  std::string copy;
};

void PrintTo(const TargetCase& row, std::ostream* out) {
  *out << "\"" << row.target << "\" -> \"" << row.copy << "\"";
}

class CopyProjectFileTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(CopyProjectFileTargetTest, CopiesToTheFreeProjectPathOfTheTarget) {
  const TargetCase& row = GetParam();
  const testutil::ScopedTempDir dir;
  // The source stands in the same directory as the targets, so the target "movie.wbp" collides
  // with the source itself and the copy goes to movie-1.wbp.
  const std::string source = dir.WriteFile("movie.wbp", kProject);
  for (const std::string& name : row.existing) {
    dir.WriteFile(name, "existing");
  }
  // Relative targets are taken against the current directory.
  const testutil::ScopedCurrentDirectory cwd(dir.Path());

  EXPECT_EQ(0, CopyProjectFile(source, row.target));

  std::set<std::string> expectedNames = row.existing;
  expectedNames.insert({"movie.wbp", row.copy});
  EXPECT_EQ(expectedNames, dir.Names());
  EXPECT_EQ(kProject, ContentsOf(dir / row.copy));
  for (const std::string& name : row.existing) {
    EXPECT_EQ("existing", ContentsOf(dir / name)) << name;
  }
}

// The extension becomes .wbp before a free name is looked for: "copy.txt" turns into copy.wbp, and
// if that is taken, into copy-1.wbp. With copy-1.wbp taken as well, the number goes on to 2.
INSTANTIATE_TEST_SUITE_P(
    Targets, CopyProjectFileTargetTest,
    ::testing::Values(TargetCase{"copy.wbp", {}, "copy.wbp"}, TargetCase{"copy", {}, "copy.wbp"},
                      TargetCase{"copy.txt", {}, "copy.wbp"},
                      TargetCase{"copy.txt", {"copy.wbp"}, "copy-1.wbp"},
                      TargetCase{"copy.wbp", {"copy.wbp", "copy-1.wbp"}, "copy-2.wbp"},
                      TargetCase{"./sub/../copy.wbp", {}, "copy.wbp"},
                      TargetCase{"movie.wbp", {}, "movie-1.wbp"}));

}  // namespace
}  // namespace chapmark::ownUtils
