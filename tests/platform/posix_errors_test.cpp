#include "platform/posix_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "platform/caught_error.h"
#include "platform/platform.h"
#include "platform/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using testutil::ErrorRaisedBy;
using testutil::InOutError;

struct ErrorNumberCase {
  int systemError;
  int programCode;
};

void PrintTo(const ErrorNumberCase& row, std::ostream* out) {
  *out << "errno " << row.systemError << " -> " << row.programCode;
}

class ProgramErrorCodeTest : public ::testing::TestWithParam<ErrorNumberCase> {};

TEST_P(ProgramErrorCodeTest, MapsTheErrorNumberToTheProgramsCode) {
  EXPECT_EQ(GetParam().programCode, ProgramErrorCode(GetParam().systemError));
}

INSTANTIATE_TEST_SUITE_P(ErrorNumbers, ProgramErrorCodeTest,
                         ::testing::Values(ErrorNumberCase{ENOENT, 2}, ErrorNumberCase{ENOTDIR, 3},
                                           ErrorNumberCase{ENAMETOOLONG, 3},
                                           ErrorNumberCase{EMFILE, 4}, ErrorNumberCase{ENFILE, 4},
                                           ErrorNumberCase{EACCES, 5}, ErrorNumberCase{EPERM, 5},
                                           ErrorNumberCase{EROFS, 5}, ErrorNumberCase{EISDIR, 5},
                                           ErrorNumberCase{EIO, EIO},
                                           ErrorNumberCase{ENOSPC, ENOSPC},
                                           ErrorNumberCase{EPIPE, EPIPE}));

TEST(RaisedSystemErrorTest, CarriesTheMappedCodesMessage) {
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([] { RaiseSystemError(ENOENT); }));
  EXPECT_EQ(InOutError(ENOSPC), ErrorRaisedBy([] { RaiseSystemError(ENOSPC); }));
}

TEST(RaisedSystemErrorTest, FileOperationsReportTheMappedCode) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("file", "x");
  const std::string longName(300, 'x');
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([&] { ReadWholeFile(dir / "missing"); }));
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadWholeFile(file + "/child"); }));
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadWholeFile(dir / longName); }));
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { ReadWholeFile(dir.Path().string()); }));
  EXPECT_EQ(2, PublishNewFile(dir / "missing/new", "x", std::nullopt));
  EXPECT_EQ(3, PublishNewFile(file + "/new", "x", std::nullopt));
  EXPECT_EQ(3, PublishNewFile(dir / longName, "x", std::nullopt));
  EXPECT_EQ(3, ReplaceEmptyFile(dir / longName, "x"));
  EXPECT_EQ(std::set<std::string>{"file"}, dir.Names());
}

}  // namespace
}  // namespace chapmark::platform
