#include "program/report_error.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <string_view>

#include "console/console.h"
#include "platform/platform.h"
#include "program/error_report.h"
#include "support/failing_allocation.h"
#include "support/printers.h"
#include "support/redirected_stream.h"
#include "support/scoped_temp_dir.h"

namespace chapmark {
namespace {

using console::Device;
using testutil::FailingAllocation;

constexpr std::string_view kModule = "chapmark";

Error ConvertErrorOf(std::string_view field) {
  try {
    RaiseConvertError(field);
  } catch (const Error& error) {
    return error;
  }
}

// What `action` writes to standard error, which leads to a file meanwhile.
template <typename Action>
std::string StandardErrorOf(Action&& action) {
  const testutil::ScopedTempDir dir;
  {
    const testutil::RedirectedStream err(STDERR_FILENO, dir / "err");
    action();
  }
  return testutil::ContentsOf(dir / "err");
}

struct DeviceCase {
  const char* name;
  Device output;
  Device error;
  // The report on a field that would set the window's title and clear the screen, from a
  // program whose name would clear it too.
  std::string_view report;
};

void PrintTo(const DeviceCase& row, std::ostream* out) {
  *out << row.name;
}

#ifdef _WIN32
// The Windows console reads no escape sequences from a program that has not asked it to.
constexpr std::string_view kReportToAFile =
    "Exception EConvertError in Modul m\x1B[2J bei ........\r\n"
    "'1\x1B]0;owned\a\x1B[2J' ist kein g\x81ltiger Integerwert.\r\n\r\n";
constexpr std::string_view kReportToATerminal = kReportToAFile;
#else
constexpr std::string_view kReportToAFile =
    "Exception EConvertError in Modul m\x1B[2J bei ........\n"
    "'1\x1B]0;owned\a\x1B[2J' ist kein g\xC3\xBCltiger Integerwert.\n\n";
constexpr std::string_view kReportToATerminal =
    "Exception EConvertError in Modul m\\033[2J bei ........\n"
    "'1\\033]0;owned\\007\\033[2J' ist kein g\xC3\xBCltiger Integerwert.\n\n";
#endif

class ReportErrorDeviceTest : public testing::TestWithParam<DeviceCase> {};

// Standard error is asked for itself: what standard output leads to changes nothing.
TEST_P(ReportErrorDeviceTest, WritesTheReportInTheFormForWhatStandardErrorLeadsTo) {
  const DeviceCase& row = GetParam();
  const Error error = ConvertErrorOf("1\x1B]0;owned\a\x1B[2J");
  const console::PretendedDevices devices(row.output, row.error);
  std::string written = StandardErrorOf([&error] { ReportError(error, "m\x1B[2J"); });
  // The address is no concern here.
  written = std::regex_replace(written, std::regex(" bei [0-9A-F]{8}\\."), " bei ........");
  EXPECT_EQ(row.report, written);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ReportErrorDeviceTest,
    testing::Values(
        DeviceCase{"BothFiles", Device::kFileOrPipe, Device::kFileOrPipe, kReportToAFile},
        DeviceCase{"OutputTerminal", Device::kTerminal, Device::kFileOrPipe, kReportToAFile},
        DeviceCase{"ErrorTerminal", Device::kFileOrPipe, Device::kTerminal, kReportToATerminal},
        DeviceCase{"BothTerminals", Device::kTerminal, Device::kTerminal, kReportToATerminal}),
    [](const testing::TestParamInfo<DeviceCase>& row) { return std::string(row.param.name); });

// A field as large as its file is measured and cut where it lies: with no room for a copy of
// it, the report is the one that room enough gives.
TEST(ReportErrorTest, AHugeFieldIsReportedWithoutRoomForACopyOfIt) {
  constexpr std::size_t kFieldLength = std::size_t{4} << 20;
  std::string controlBytes;
  while (controlBytes.size() < kFieldLength) {
    controlBytes += "1\x1B";
  }
  for (const auto& [field, device] :
       {std::pair{std::string(kFieldLength, '7'), Device::kFileOrPipe},
        std::pair{controlBytes, Device::kTerminal}}) {
    const Error error = ConvertErrorOf(field);
    const std::string expected = BuildErrorReport(error, kModule, device);
    const console::PretendedDevices devices(Device::kFileOrPipe, device);
    bool failed = true;
    const std::string written = StandardErrorOf([&error, &failed] {
      const FailingAllocation limit = FailingAllocation::Above(std::size_t{64} << 10);
      ReportError(error, kModule);
      failed = FailingAllocation::Failed();
    });
    EXPECT_FALSE(failed) << "an allocation of more than 64 KiB";
    EXPECT_EQ(expected, written);
    EXPECT_LE(written.size(), kMaxErrorReportLength);
  }
}

// Wherever making the report runs out of memory, the report on the lack of memory stands in.
TEST(ReportErrorTest, RunningOutOfMemoryAnywhereGivesTheOutOfMemoryReport) {
  const Error error = ConvertErrorOf(std::string(5000, '7'));
  const std::string whole = BuildErrorReport(error, kModule, Device::kFileOrPipe);
  const std::string end(platform::ConsoleLineEnd());
  const std::regex outOfMemory("Exception EOutOfMemory in Modul chapmark bei [0-9A-F]{8}\\." + end +
                               "Zu wenig Arbeitsspeicher\\." + end + end);
  std::size_t failures = 0;
  for (std::size_t count = 1;; ++count) {
    ASSERT_LT(count, 1000u) << "the report never came whole";
    bool failed = false;
    const std::string written = StandardErrorOf([&error, &failed, count] {
      const FailingAllocation fault = FailingAllocation::Nth(count);
      ReportError(error, kModule);
      failed = FailingAllocation::Failed();
    });
    if (!failed) {
      EXPECT_EQ(whole, written);
      break;
    }
    EXPECT_TRUE(std::regex_match(written, outOfMemory))
        << "allocation " << count << ": " << written;
    ++failures;
  }
  EXPECT_GT(failures, 0u);
}

}  // namespace
}  // namespace chapmark
