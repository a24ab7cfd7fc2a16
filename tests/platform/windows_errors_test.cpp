#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "errors/error.h"
#include "platform/platform.h"
#include "support/caught_error.h"
#include "support/printers.h"
#include "support/scoped_temp_dir.h"

// Windows error codes are the program's I/O error codes as they are: 2, 3, 4 and 5 mean what
// the program's texts say, and any other code shows as "E/A-Fehler n".
namespace chapmark::platform {
namespace {

using testutil::ErrorRaisedBy;
using testutil::InOutError;

TEST(WindowsErrorsTest, FileOperationsReportTheWindowsCode) {
  const testutil::ScopedTempDir dir;
  dir.WriteFile("file", "x");
  std::filesystem::create_directory(dir / "folder");
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([&] { ReadWholeFile(dir / "missing"); }));
  // A missing directory on the way is "path not found", 3, where POSIX has ENOENT, 2.
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadWholeFile(dir / "missing/file"); }));
  EXPECT_EQ(testutil::InOutError(3), testutil::ErrorRaisedBy([&] {
              PublishNewFile(dir / "missing/new", "x", std::nullopt);
            }));
  EXPECT_EQ(testutil::InOutError(3),
            testutil::ErrorRaisedBy([&] { MakeEmptyFile(dir / "missing/file"); }));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { ReadWholeFile(dir / "folder"); }));
  EXPECT_EQ(testutil::InOutError(5),
            testutil::ErrorRaisedBy([&] { PublishNewFile(dir / "folder", "x", std::nullopt); }));
  EXPECT_EQ((std::set<std::string>{"file", "folder"}), dir.Names());
}

TEST(WindowsErrorsTest, AnyOtherCodeIsAnIoErrorOfItsOwnNumber) {
  const testutil::ScopedTempDir dir;
  // ERROR_INVALID_NAME: no Windows file name holds a "*".
  EXPECT_EQ(testutil::InOutError(123),
            testutil::ErrorRaisedBy([&] { PublishNewFile(dir / "a*b.txt", "x", std::nullopt); }));
  EXPECT_TRUE(dir.Names().empty());
  const auto raised = ErrorRaisedBy([&] { ReadWholeFile(dir / "a*b.txt"); });
  EXPECT_EQ(InOutError(123), raised);
  ASSERT_TRUE(raised.has_value());
  EXPECT_EQ("E/A-Fehler 123", raised->message);
}

}  // namespace
}  // namespace chapmark::platform
