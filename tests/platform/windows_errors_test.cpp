#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "errors/error.h"
#include "platform/caught_error.h"
#include "platform/platform.h"
#include "platform/scoped_temp_dir.h"

// Windows error codes are the program's I/O error codes as they are: 2, 3, 4 and 5 mean what
// the program's texts say, and any other code shows as "E/A-Fehler n".
namespace chapmark::platform {
namespace {

using testutil::ErrorRaisedBy;
using testutil::InOutError;

TEST(WindowsErrorsTest, FileOperationsReportTheWindowsCode) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("file", "x");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([&] { OpenInputFile(dir / "missing"); }));
  // A missing directory on the way is "path not found", 3, where POSIX has ENOENT, 2.
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { OpenInputFile(dir / "missing/file"); }));
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { CreateNewFile(dir / "missing/new"); }));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { OpenInputFile(dir / "folder"); }));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { CreateNewFile(dir / "folder"); }));
}

TEST(WindowsErrorsTest, AnyOtherCodeIsAnIoErrorOfItsOwnNumber) {
  const testutil::ScopedTempDir dir;
  // ERROR_INVALID_NAME: no Windows file name holds a "*".
  const auto raised = ErrorRaisedBy([&] { CreateNewFile(dir / "a*b.txt"); });
  EXPECT_EQ(InOutError(123), raised);
  ASSERT_TRUE(raised.has_value());
  EXPECT_EQ("E/A-Fehler 123", raised->message);
}

}  // namespace
}  // namespace chapmark::platform
