#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

// The kernel copies a project from file to file where it can; a file it cannot copy that way
// (one of another kind of file system, here one that reports no size at all) must still be
// copied whole, through memory.
TEST(PosixCopyFileTest, CopiesAFileTheKernelCannotCopyFromFileToFile) {
  const std::string source = "/proc/version";
  if (!std::filesystem::is_regular_file(source)) {
    GTEST_SKIP() << "this system has no /proc/version";
  }
  const std::string expected = testutil::ContentsOf(source);
  ASSERT_FALSE(expected.empty());
  const testutil::ScopedTempDir dir;

  ASSERT_EQ(CopyResult::kCopied, CopyFileExclusive(source, dir / "copy.wbp"));
  EXPECT_EQ(expected, testutil::ContentsOf(dir / "copy.wbp"));
}

}  // namespace
}  // namespace chapmark::platform
