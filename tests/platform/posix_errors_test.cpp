/*
 * Checks how system error numbers become the program's own error codes and messages. The table
 * test takes each errno through MapErrorNumber, RaiseSystemError and InOutErrorMessage, so that
 * the code, the raised error and the text agree. The later tests provoke real failures in file
 * operations and expect the same mapping to come out at the far end.
 */
#include "platform/posix_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "platform/platform.h"
#include "support/caught_error.h"
#include "support/printers.h"
#include "support/scoped_temp_dir.h"

namespace chapmark::platform {
namespace {

using testutil::ErrorRaisedBy;
using testutil::InOutError;

struct ErrorNumberCase {
  int systemError;
  InOutErrorCode code;
  std::string message;
};

// The row is named by errno and message in GoogleTest's output, so that a failing mapping can be
// told from its neighbours that share a code.
void PrintTo(const ErrorNumberCase& row, std::ostream* out) {
  *out << "errno " << row.systemError << " -> " << row.message;
}

class MapErrorNumberTest : public ::testing::TestWithParam<ErrorNumberCase> {};

TEST_P(MapErrorNumberTest, GivesTheCodeThatMeansWhatTheErrorMeans) {
  EXPECT_EQ(GetParam().code, MapErrorNumber(GetParam().systemError));
  // The lambda needs no capture because GetParam() is a static member of the fixture.
  EXPECT_EQ(InOutError(GetParam().code),
            ErrorRaisedBy([] { RaiseSystemError(GetParam().systemError); }));
  EXPECT_EQ(GetParam().message, InOutErrorMessage(MapErrorNumber(GetParam().systemError)));
}

ErrorNumberCase Mapped(int systemError, int code, std::string message) {
  return {systemError, InOutErrorCode::ProgramCode(code), std::move(message)};
}

// Any other number is shown as itself, also where it equals a mapped code: on Linux EIO is 5
// and EINTR 4, which must not read as "access denied" and "too many open files".
ErrorNumberCase Unmapped(int systemError) {
  // EIO thus becomes OtherSystemError(5) with the text "E/A-Fehler 5", whereas EACCES becomes
  // ProgramCode(5) with "Dateizugriff verweigert".
  return {systemError, InOutErrorCode::OtherSystemError(systemError),
          "E/A-Fehler " + std::to_string(systemError)};
}

// Several numbers share a code: ENOTDIR and ENAMETOOLONG both give 3, and EACCES, EPERM, EROFS and
// EISDIR all give 5. A number that gains a mapping has to move from Unmapped to Mapped here.
INSTANTIATE_TEST_SUITE_P(ErrorNumbers, MapErrorNumberTest,
                         ::testing::Values(Mapped(ENOENT, 2, "Datei nicht gefunden"),
                                           Mapped(ENOTDIR, 3, "Ung\xFCltiger Dateiname"),
                                           Mapped(ENAMETOOLONG, 3, "Ung\xFCltiger Dateiname"),
                                           Mapped(EMFILE, 4,
                                                  "Zu viele ge\xF6"
                                                  "ffnete Dateien"),
                                           Mapped(ENFILE, 4,
                                                  "Zu viele ge\xF6"
                                                  "ffnete Dateien"),
                                           Mapped(EACCES, 5, "Dateizugriff verweigert"),
                                           Mapped(EPERM, 5, "Dateizugriff verweigert"),
                                           Mapped(EROFS, 5, "Dateizugriff verweigert"),
                                           Mapped(EISDIR, 5, "Dateizugriff verweigert"),
                                           Unmapped(EIO), Unmapped(EINTR), Unmapped(ENOSPC),
                                           Unmapped(EPIPE)));

TEST(RaisedSystemErrorTest, AReadErrorIsNoAccessDenied) {
  // Reading a process's memory at address 0, where nothing is mapped, fails with EIO.
  if (!std::filesystem::exists("/proc/self/mem")) {
    GTEST_SKIP() << "this system has no /proc/self/mem";
  }
  // The expected error is spelled out because InOutError(5) stands for access denied, the very
  // reading that a raw EIO of 5 must not get.
  EXPECT_EQ((testutil::RaisedError{ErrorKind::EInOutError, "E/A-Fehler " + std::to_string(EIO)}),
            ErrorRaisedBy([] { ReadWholeFile("/proc/self/mem"); }));
}

TEST(RaisedSystemErrorTest, FileOperationsReportTheMappedCode) {
  const testutil::ScopedTempDir dir;
  const std::string file = dir.WriteFile("file", "x");
  const std::string longName(300, 'x');
  EXPECT_EQ(InOutError(2), ErrorRaisedBy([&] { ReadWholeFile(dir / "missing"); }));
  // A regular file used as a folder gives ENOTDIR, hence 3, while the missing name above gives
  // ENOENT, hence 2.
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadWholeFile(file + "/child"); }));
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { ReadWholeFile(dir / longName); }));
  // Reading a directory as if it were a file gives EISDIR, which maps to 5.
  EXPECT_EQ(InOutError(5), ErrorRaisedBy([&] { ReadWholeFile(dir.Path().string()); }));
  // The missing part here is the parent folder; that too is ENOENT and so 2, not the 3 of an
  // invalid name.
  EXPECT_EQ(InOutError(2),
            ErrorRaisedBy([&] { PublishNewFile(dir / "missing/new", "x", std::nullopt); }));
  EXPECT_EQ(InOutError(3),
            ErrorRaisedBy([&] { PublishNewFile(file + "/new", "x", std::nullopt); }));
  EXPECT_EQ(InOutError(3),
            ErrorRaisedBy([&] { PublishNewFile(dir / longName, "x", std::nullopt); }));
  EXPECT_EQ(InOutError(3), ErrorRaisedBy([&] { MakeEmptyFile(dir / longName); }));
  // None of the failed calls may leave an entry behind, neither the file asked for nor a temporary
  // one.
  EXPECT_EQ(std::set<std::string>{"file"}, dir.Names());
}

}  // namespace
}  // namespace chapmark::platform
