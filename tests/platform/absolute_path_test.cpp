#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/platform.h"
#include "support/current_directory.h"
#include "support/posix_only.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

struct AbsolutePathCase {
  std::string path;
  // "~" at the start stands for the current directory.
  std::string expected;
};

void PrintTo(const AbsolutePathCase& row, std::ostream* out) {
  *out << '"' << row.path << "\" -> \"" << row.expected << '"';
}

class AbsolutePathTest : public ::testing::TestWithParam<AbsolutePathCase> {
 protected:
  AbsolutePathTest() {
    std::filesystem::create_directories(here_);
    cwd_.emplace(here_);
  }

  testutil::ScopedTempDir dir_;
  // The real path, so that the expected texts hold even when the temporary directory is
  // reached through a link.
  std::filesystem::path here_ = std::filesystem::canonical(dir_.Path()) / "one" / "two";
  std::optional<testutil::ScopedCurrentDirectory> cwd_;
};

TEST_P(AbsolutePathTest, MakesThePathAbsoluteAgainstTheCurrentDirectory) {
  std::string expected = GetParam().expected;
  if (expected.starts_with('~')) {
    expected.replace(0, 1, here_.string());
  }
  EXPECT_EQ(expected, AbsolutePath(GetParam().path));
}

#ifdef _WIN32
// The absolute form holds backslashes only; a last name loses its trailing dots, as Windows has
// it.
INSTANTIATE_TEST_SUITE_P(
    Paths, AbsolutePathTest,
    ::testing::Values(AbsolutePathCase{"movie.wbp", "~\\movie.wbp"},
                      AbsolutePathCase{".\\movie.wbp", "~\\movie.wbp"},
                      AbsolutePathCase{"sub\\..\\movie.wbp", "~\\movie.wbp"},
                      AbsolutePathCase{"sub/../movie.wbp", "~\\movie.wbp"},
                      AbsolutePathCase{"missing\\file", "~\\missing\\file"},
                      AbsolutePathCase{".", "~"}, AbsolutePathCase{"sub\\", "~\\sub\\"},
                      AbsolutePathCase{"sub\\\\x", "~\\sub\\x"},
                      AbsolutePathCase{"C:\\x\\.\\y\\..\\z", "C:\\x\\z"},
                      AbsolutePathCase{"C:/x//y", "C:\\x\\y"}, AbsolutePathCase{"C:\\..", "C:\\"},
                      AbsolutePathCase{"C:\\", "C:\\"}, AbsolutePathCase{"C:\\..\\..\\x", "C:\\x"},
                      AbsolutePathCase{"C:\\a b\\c.d.", "C:\\a b\\c.d"}));
#else
// ".." stays for the kernel to resolve; "." and repeated "/" go.
INSTANTIATE_TEST_SUITE_P(
    Paths, AbsolutePathTest,
    ::testing::Values(AbsolutePathCase{"movie.wbp", "~/movie.wbp"},
                      AbsolutePathCase{"./movie.wbp", "~/movie.wbp"},
                      AbsolutePathCase{"sub/../movie.wbp", "~/sub/../movie.wbp"},
                      AbsolutePathCase{"../movie.wbp", "~/../movie.wbp"},
                      AbsolutePathCase{"missing/file", "~/missing/file"}, AbsolutePathCase{"", "~"},
                      AbsolutePathCase{".", "~"}, AbsolutePathCase{"sub/", "~/sub/"},
                      AbsolutePathCase{"sub/.", "~/sub"}, AbsolutePathCase{"sub//x", "~/sub/x"},
                      AbsolutePathCase{"/x/./y/../z", "/x/y/../z"},
                      AbsolutePathCase{"//x//y", "/x/y"}, AbsolutePathCase{"/..", "/.."},
                      AbsolutePathCase{"/", "/"}, AbsolutePathCase{"/./", "/"},
                      AbsolutePathCase{"/a b/c.d.", "/a b/c.d."}));
#endif

// "link/.." is the parent of the link's target, not the directory that holds the link: the
// absolute path must name the file that the kernel opens for the path as given.
TEST(AbsolutePathLinkTest, NamesWhatTheKernelOpensAfterALink) {
  CHAPMARK_POSIX_ONLY(testutil::kNoSymbolicLinks);
  const testutil::ScopedTempDir dir;
  const std::filesystem::path base = std::filesystem::canonical(dir.Path());
  std::filesystem::create_directories(base / "real" / "deep");
  std::filesystem::create_directory_symlink(base / "real" / "deep", base / "link");
  dir.WriteFile("real/movie.wbp", "beside the target");
  dir.WriteFile("movie.wbp", "beside the link");
  const testutil::ScopedCurrentDirectory cwd(base);
  EXPECT_EQ("beside the target", testutil::ContentsOf(AbsolutePath("link/../movie.wbp")));
}

TEST(AbsolutePathParentTest, ClimbsAboveTheCurrentDirectory) {
  const testutil::ScopedTempDir dir;
  const std::filesystem::path base = std::filesystem::canonical(dir.Path());
  std::filesystem::create_directory(base / "sub");
  dir.WriteFile("x.txt", "above");
  const testutil::ScopedCurrentDirectory cwd(base / "sub");
  const std::string path = AbsolutePath("../x.txt");
  EXPECT_TRUE(std::filesystem::path(path).is_absolute());
  EXPECT_EQ("above", testutil::ContentsOf(path));
}

// A removed current directory has no name: the path names its file as well as it can, as given.
TEST(AbsolutePathFallbackTest, IsThePathAsGivenWhereTheCurrentDirectoryHasNoName) {
  CHAPMARK_POSIX_ONLY("Windows removes no directory that a process works in");
  const testutil::ScopedTempDir dir;
  std::filesystem::create_directory(dir / "gone");
  const testutil::ScopedCurrentDirectory cwd(dir / "gone");
  std::filesystem::remove(dir / "gone");
  EXPECT_EQ("sub/./movie.wbp", AbsolutePath("sub/./movie.wbp"));
  // An absolute path needs no current directory.
  EXPECT_EQ("/x/y", AbsolutePath("/x/./y"));
}

TEST(WorkingPathTest, IsThePathAsGivenOnPosixAndTheAbsoluteFormOnWindows) {
  const testutil::ScopedTempDir dir;
  const std::filesystem::path base = std::filesystem::canonical(dir.Path());
  const testutil::ScopedCurrentDirectory cwd(base);
#ifdef _WIN32
  EXPECT_EQ((base / "movie.wbp").string(), WorkingPath("sub/../movie.wbp."));
#else
  EXPECT_EQ("sub/../movie.wbp.", WorkingPath("sub/../movie.wbp."));
#endif
}

}  // namespace
}  // namespace chapmark::platform
