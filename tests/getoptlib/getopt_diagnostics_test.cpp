/*
 * Checks the console text the short-option scanner writes for bad input. Every row runs twice,
 * with opterr on and with it off; the returned trace must be the same in both runs, and only the
 * written output may differ. Console output is captured around the scan alone and then compared as
 * a whole, so a missing, extra or reordered line fails the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "console/console.h"
#include "getoptlib/getoptlib.h"
#include "platform/platform.h"
#include "scanner_test_support.h"

namespace chapmark::getoptlib {
namespace {

// The expected lines are written without the program path in front and the CR LF after them.
struct DiagnosticCase {
  // Ends up in the gtest test name, so it must be unique among the rows and hold only letters,
  // digits or underscores.
  const char* name;
  std::string optionString;
  std::string parameters;
  std::string expectedTrace;
  std::vector<std::string> expectedLines;  // with opterr on; nothing at all with it off
  const char* posixlyCorrect = nullptr;
};

// The scanner keeps its position and settings in globals such as optind and opterr, so they are
// reset on both sides of a test to keep rows independent of each other.
class GetoptDiagnosticsTest : public ::testing::TestWithParam<std::tuple<DiagnosticCase, bool>> {
 protected:
  void SetUp() override { testsupport::ResetScanner(); }
  void TearDown() override { testsupport::ResetScanner(); }
};

TEST_P(GetoptDiagnosticsTest, WritesOneExactLinePerErrorOnlyWhenOptErrIsOn) {
  const auto& [row, reporting] = GetParam();
  // Has to be in place before the scan starts, because the variable is read once, at the first
  // call of a scan.
  const testsupport::ScopedPosixlyCorrect environment(row.posixlyCorrect);
  const std::vector<std::string> parameters = testsupport::Words(row.parameters);
  argvarray vector = testsupport::MakeVector(parameters);
  opterr = reporting;

  std::string trace;
  std::string output;
  {
    // The inner block ends the capture before the expectations run, so their own failure messages
    // reach the real console. The text must be copied out while the capture object is still alive.
    const console::CapturedOutput captured;
    trace = testsupport::ScanTrace(vector, testsupport::CountOf(parameters), row.optionString);
    output = captured.Text();
  }

  std::string expectedOutput;  // stays empty with opterr off
  if (reporting) {
    for (const std::string& line : row.expectedLines) {
      // Two errors give two complete lines: "-xry" yields the program path with ": invalid option
      // -- x" and a line end, then the same for y.
      expectedOutput +=
          std::string{testsupport::kProgramPath} + line + std::string(platform::ConsoleLineEnd());
    }
  }
  EXPECT_EQ(row.expectedTrace, trace);
  EXPECT_EQ(expectedOutput, output);
}

// Eight rows times two opterr settings give sixteen tests. POSIXLY_CORRECT turns "invalid" into
// "illegal" but leaves the missing-argument wording alone, and a leading colon changes the
// returned "?b" to ":b" without suppressing the line.
INSTANTIATE_TEST_SUITE_P(
    Rows, GetoptDiagnosticsTest,
    ::testing::Combine(
        ::testing::Values(
            DiagnosticCase{"UnknownLetter", "hrv", "-x", "?x -1", {": invalid option -- x"}},
            DiagnosticCase{"UnknownLetterUnderPosixlyCorrect",
                           "hrv",
                           "-x",
                           "?x -1",
                           {": illegal option -- x"},
                           "1"},
            DiagnosticCase{"Colon", "hrv", "-:", "?: -1", {": invalid option -- :"}},
            DiagnosticCase{"TwoUnknownLettersInOneCluster",
                           "hrv",
                           "-xry",
                           "?x r ?y -1",
                           {": invalid option -- x", ": invalid option -- y"}},
            DiagnosticCase{
                "MissingArgument", "ab:", "-b", "?b -1", {": option requires an argument -- b"}},
            DiagnosticCase{"MissingArgumentUnderPosixlyCorrect",
                           "ab:",
                           "-b",
                           "?b -1",
                           {": option requires an argument -- b"},
                           "1"},
            DiagnosticCase{"LeadingColonDoesNotSilence",
                           ":ab:",
                           "-x -b",
                           "?x :b -1",
                           {": invalid option -- x", ": option requires an argument -- b"}},
            DiagnosticCase{"NoErrorNoLine", "ab:", "-a -bx file", "a b=x -1", {}}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<DiagnosticCase, bool>>& row) {
      // Both opterr runs share the row's name, so the suffix is what keeps the test names unique.
      return std::string{std::get<0>(row.param).name} +
             (std::get<1>(row.param) ? "_OptErrOn" : "_OptErrOff");
    });

}  // namespace
}  // namespace chapmark::getoptlib
