/*
 * Checks what the scanner remembers from one call to the next: its place inside a cluster, optarg,
 * optind and the ordering mode chosen at the start of a scan. The fixture keeps one argument
 * vector alive so that a test can make single calls, change a global or the environment, and then
 * let ScanTrace carry on from that point. A second, parameterized group feeds counts and indexes
 * that do not fit the vector and expects a range error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "errors/error.h"
#include "getoptlib/getoptlib.h"
#include "platform/platform.h"
#include "scanner_test_support.h"

namespace chapmark::getoptlib {
namespace {

using testsupport::CountOf;
using testsupport::MakeVector;
using testsupport::ScanTrace;

class GetoptStateTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetScanner(); }
  void TearDown() override { testsupport::ResetScanner(); }

  // Makes exactly one call on the stored vector, which the scanner may reorder in place.
  std::int32_t Next(const std::string& optionString = "hrv") {
    return getopt(CountOf(parameters_), vector_, kHighestArgumentIndex, optionString);
  }
  // Replaces the vector but leaves the scanner's globals alone, so it belongs before the first
  // call of a scan.
  void Use(const std::vector<std::string>& parameters) {
    parameters_ = parameters;
    vector_ = MakeVector(parameters);
  }

  // Kept beside the vector because the count comes from here; the vector has a fixed size and does
  // not show how many entries are in use.
  std::vector<std::string> parameters_;
  argvarray vector_;
  // Keeps a POSIXLY_CORRECT of the surrounding environment from changing the results; tests that
  // need the variable set it in their own scope.
  const testsupport::ScopedPosixlyCorrect absent_{nullptr};
};

// While letters of "-rv" remain, optind stays on that entry, so it cannot be used to tell whether
// a call returned an option.
TEST_F(GetoptStateTest, ClusterAdvancesOptindOnlyWithItsLastLetter) {
  Use({"-rv", "x"});
  EXPECT_EQ('r', Next());
  EXPECT_EQ(1, optind);
  EXPECT_EQ('v', Next());
  EXPECT_EQ(2, optind);
  EXPECT_EQ(-1, Next());
  EXPECT_EQ(2, optind);
}

TEST_F(GetoptStateTest, OptargIsEmptiedOnEveryCall) {
  Use({"-b", "value", "-a"});
  EXPECT_EQ('b', Next("ab:"));
  EXPECT_EQ("value", optarg);
  EXPECT_EQ('a', Next("ab:"));
  EXPECT_EQ("", optarg);
}

// POSIXLY_CORRECT decides both the order and the word of the diagnostic line, once a scan.
TEST_F(GetoptStateTest, PosixlyCorrectSetAfterTheFirstCallIsIgnored) {
  Use({"-r", "x", "-q"});
  EXPECT_EQ('r', Next());
  const testsupport::ScopedPosixlyCorrect later{"1"};
  const console::CapturedOutput captured;
  // Carries on after the r. Had the new value been heeded, the scan would have stopped at x and
  // never reported q.
  EXPECT_EQ("?q -1", ScanTrace(vector_, CountOf(parameters_), "hrv"));
  EXPECT_EQ(MakeVector({"-r", "-q", "x"}), vector_);
  EXPECT_EQ(std::string{testsupport::kProgramPath} + ": invalid option -- q" +
                std::string(platform::ConsoleLineEnd()),
            captured.Text());
}

TEST_F(GetoptStateTest, PosixlyCorrectRemovedAfterTheFirstCallStillHolds) {
  const testsupport::ScopedPosixlyCorrect early{"1"};
  Use({"-r", "-q", "x", "-v"});
  EXPECT_EQ('r', Next());
  const testsupport::ScopedPosixlyCorrect removed{nullptr};
  const console::CapturedOutput captured;
  EXPECT_EQ("?q -1", ScanTrace(vector_, CountOf(parameters_), "hrv"));
  // Entry 3 is x, where the scan stopped; the -v behind it is neither returned nor moved.
  EXPECT_EQ(3, optind);
  EXPECT_EQ(MakeVector({"-r", "-q", "x", "-v"}), vector_);
  EXPECT_EQ(std::string{testsupport::kProgramPath} + ": illegal option -- q" +
                std::string(platform::ConsoleLineEnd()),
            captured.Text());
}

TEST_F(GetoptStateTest, RestartInsideAClusterForgetsItsRest) {
  Use({"-rv"});
  EXPECT_EQ('r', Next());
  // Zero asks for a new scan. If the rest of the cluster survived, the trace would begin with v
  // instead of r.
  optind = 0;
  EXPECT_EQ("r v -1", ScanTrace(vector_, CountOf(parameters_), "hrv"));
}

// Without a restart, a further call after the end must not scan again nor lose optind.
TEST_F(GetoptStateTest, CallAfterTheEndEndsAgainOnTheSameNonOption) {
  Use({"a", "-r", "b", "--", "c"});
  EXPECT_EQ("r -1", ScanTrace(vector_, CountOf(parameters_), "hrv"));
  EXPECT_EQ(3, optind);
  EXPECT_EQ(-1, Next());
  EXPECT_EQ(-1, Next());
  EXPECT_EQ(3, optind);
  EXPECT_EQ(MakeVector({"-r", "--", "a", "b", "c"}), vector_);
}

TEST_F(GetoptStateTest, FullVectorScansUpToItsLastEntry) {
  // 62 files and "-r" fill entries 1 to 63, so the option is found in the last one and has to move
  // in front of all the others.
  std::vector<std::string> parameters(62, "file");
  parameters.emplace_back("-r");
  Use(parameters);
  EXPECT_EQ("r -1", ScanTrace(vector_, CountOf(parameters_), "hrv"));
  EXPECT_EQ(2, optind);
  EXPECT_EQ("-r", vector_[1]);
  EXPECT_EQ("file", vector_[63]);
}

struct RangeCase {
  const char* name;
  std::vector<std::string> parameters;
  std::int32_t count;
  std::int32_t highestIndex;
  std::optional<std::int32_t> optindAfterFirstCall;  // set between a first call and the next
};

// Each row pairs a count, a highest index or an optind that does not fit with the vector it is
// used on.
class GetoptRangeTest : public ::testing::TestWithParam<RangeCase> {
 protected:
  void SetUp() override { testsupport::ResetScanner(); }
  void TearDown() override { testsupport::ResetScanner(); }
};

TEST_P(GetoptRangeTest, RaisesRangeErrorInsteadOfLeavingTheVector) {
  const RangeCase& row = GetParam();
  argvarray vector = MakeVector(row.parameters);
  opterr = false;
  try {
    if (row.optindAfterFirstCall.has_value()) {
      // Starts a valid scan first, so that the changed optind is met in the middle of a scan.
      ASSERT_EQ('r', getopt(row.count, vector, row.highestIndex, "hrv"));
      optind = *row.optindAfterFirstCall;
    }
    // The bound keeps a scan that neither ends nor raises from hanging the test; both outcomes
    // fall through to FAIL.
    for (int call = 0; call < 100; ++call) {
      if (getopt(row.count, vector, row.highestIndex, "hrv") == -1) {
        break;
      }
    }
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(ErrorKind::ERangeError, error.Kind());
  }
}

// The last two rows move optind to 5 with a count of 3, and to -2. Zero is not among them because
// it means a restart.
INSTANTIATE_TEST_SUITE_P(
    Rows, GetoptRangeTest,
    ::testing::Values(RangeCase{"CountBeyondHighestIndex", {"a", "b", "-r"}, 4, 2, std::nullopt},
                      RangeCase{"CountBeyondTheArray", std::vector<std::string>(64, "file"), 70,
                                100, std::nullopt},
                      RangeCase{"NegativeHighestIndex", {"-r"}, 2, -1, std::nullopt},
                      RangeCase{"CountZero", {}, 0, 64, std::nullopt},
                      RangeCase{"OptindMovedPastCount", {"-r", "x"}, 3, 64, 5},
                      RangeCase{"OptindMovedBelowOne", {"-r", "x"}, 3, 64, -2}),
    testsupport::RowName{});

}  // namespace
}  // namespace chapmark::getoptlib
