/*
 * Builds errors at known places and compares the complete report text: kind, module and address on
 * the first line, the message on the second, then an empty line. Message bytes come through
 * unconverted.
 */
#include "errors/error_report.h"

#include <gtest/gtest.h>

#include <regex>

namespace chapmark {
namespace {

Error MakeError(ErrorKind kind, std::string message) {
  return {kind, std::move(message), std::source_location::current()};
}

// Nine characters hold the eight digits and the closing null. The address hangs on the source
// location, so tests work it out from the error instead of spelling it.
std::string HexOf(const Error& error) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", error.Address());
  return digits;
}

TEST(ErrorReportTest, ThreeLinesWithCrLfAndClosingDot) {
  const Error error = MakeError(ErrorKind::EIntOverflow,
                                "Integer\xFC"
                                "berlauf");
  EXPECT_EQ("Exception EIntOverflow in Modul chapmark bei " + HexOf(error) +
                ".\r\nInteger\xFC"
                "berlauf.\r\n\r\n",
            BuildErrorReport(error, "chapmark"));
}

TEST(ErrorReportTest, MessageEndingInDotGetsNoSecondDot) {
  const Error error = MakeError(ErrorKind::EConvertError, "schon.");
  EXPECT_EQ("Exception EConvertError in Modul x.exe bei " + HexOf(error) + ".\r\nschon.\r\n\r\n",
            BuildErrorReport(error, "x.exe"));
}

// The closing dot belongs to a message: without one the second line is empty and gets no dot
// either.
TEST(ErrorReportTest, EmptyMessageStaysEmpty) {
  const Error error = MakeError(ErrorKind::EOutOfMemory, "");
  EXPECT_EQ("Exception EOutOfMemory in Modul m bei " + HexOf(error) + ".\r\n\r\n\r\n",
            BuildErrorReport(error, "m"));
}

TEST(ErrorReportTest, AddressIsEightUpperCaseHexDigits) {
  const std::string report = BuildErrorReport(MakeError(ErrorKind::ERangeError, "x"), "m");
  EXPECT_TRUE(std::regex_match(report, std::regex("Exception ERangeError in Modul m bei "
                                                  "[0-9A-F]{8}\\.\r\nx\\.\r\n\r\n")))
      << report;
}

// The message alone has 2003 bytes, so the limit falls inside it and neither its dot nor the line
// ends after it are left.
TEST(ErrorReportTest, LongReportIsCutAt1024Bytes) {
  const std::string path(2000, 'p');
  const Error error = MakeError(ErrorKind::EIniFileException, "In " + path);
  const std::string report = BuildErrorReport(error, "chapmark");
  EXPECT_EQ(kMaxErrorReportLength, report.size());
  EXPECT_EQ("ppp", report.substr(report.size() - 3)) << "cut inside the message";
}

}  // namespace
}  // namespace chapmark
