/*
 * Runs the scanner with a table of long options and checks three results for each row: the letters
 * and values returned, the order in which the argument vector is left, and the final optind. The
 * rows run with opterr off, so they look at return values only. A separate test at the end leaves
 * reporting on and compares the console text. Both rest on the scanner's global state being reset
 * first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "getoptlib/getoptlib.h"
#include "platform/platform.h"
#include "scanner_test_support.h"

namespace chapmark::getoptlib {
namespace {

using testsupport::CountOf;
using testsupport::MakeVector;
using testsupport::ScanTrace;
using testsupport::Words;

// "format" and "force" share their start, so "--for" names neither.
constexpr std::array kLongOptions{
    LongOption{"format", 'f', true}, LongOption{"force", 'F', false},
    LongOption{"ntsc", 'n', false},  LongOption{"output", 'o', true},
    LongOption{"out", 'O', false},
};

struct LongCase {
  const char* name;
  std::string parameters;
  std::string expectedTrace;
  std::string expectedParameters;
  std::int32_t expectedOptind;
  const char* posixlyCorrect = nullptr;
  // gtest finds this overload by argument-dependent lookup and prints a failing row by its name
  // instead of dumping its bytes.
  friend void PrintTo(const LongCase& row, std::ostream* out) { *out << row.name; }
};

// A scan leaves optind and opterr behind in globals, so each row starts from a reset and cleans up
// after itself.
class GetoptLongTest : public ::testing::TestWithParam<LongCase> {
 protected:
  void SetUp() override { testsupport::ResetScanner(); }
  void TearDown() override { testsupport::ResetScanner(); }
};

TEST_P(GetoptLongTest, ReturnsTheLetterOfEachLongOption) {
  const LongCase& row = GetParam();
  // Created before the scan because the scanner looks at the variable only at the first call.
  const testsupport::ScopedPosixlyCorrect environment(row.posixlyCorrect);
  const std::vector<std::string> parameters = Words(row.parameters);
  argvarray vector = MakeVector(parameters);
  opterr = false;
  // The leading colon makes a missing value come back as ":f" instead of "?f". The other letters
  // mirror the table, with a colon after f and o, whose long forms take a value.
  EXPECT_EQ(row.expectedTrace, ScanTrace(vector, CountOf(parameters), ":f:Fno:O", kLongOptions));
  // Compares the whole vector, so rows that must not reorder anything are checked as strictly as
  // those that must.
  EXPECT_EQ(MakeVector(Words(row.expectedParameters)), vector);
  // Entry 0 is the program path, so positions count from 1.
  EXPECT_EQ(row.expectedOptind, optind);
}

// In "a --format x b --ntsc" the options move forward together with the value x, giving "--format
// x --ntsc a b"; optind is then 4, the position of a.
INSTANTIATE_TEST_SUITE_P(
    Rows, GetoptLongTest,
    ::testing::Values(
        LongCase{"WithoutValue", "--ntsc x", "n -1", "--ntsc x", 2},
        LongCase{"ValueAfterEquals", "--format=ogm", "f=ogm -1", "--format=ogm", 2},
        LongCase{"ValueInNextArgument", "--format ogm x", "f=ogm -1", "--format ogm x", 3},
        LongCase{"NextArgumentTakenEvenWhenItLooksLikeAnOption", "--output --ntsc", "o=--ntsc -1",
                 "--output --ntsc", 3},
        LongCase{"EqualsMayLeaveTheValueEmpty", "--format= -n", "f n -1", "--format= -n", 3},
        LongCase{"ValueMayHoldEquals", "--output=a=b", "o=a=b -1", "--output=a=b", 2},
        LongCase{"UniqueStartOfAName", "--form=x --nt", "f=x n -1", "--form=x --nt", 3},
        LongCase{"AmbiguousStart", "--for x", "?- -1", "--for x", 2},
        LongCase{"ExactNameBeatsALongerOne", "--out --outp=x", "O o=x -1", "--out --outp=x", 3},
        LongCase{"UnknownName", "--help -n", "?- n -1", "--help -n", 3},
        LongCase{"ValueGivenToOneWithout", "--ntsc=1", "?- -1", "--ntsc=1", 2},
        LongCase{"MissingValue", "-n --format", "n :f -1", "-n --format", 3},
        LongCase{"MovedInFrontOfNonOptions", "a --format x b --ntsc", "f=x n -1",
                 "--format x --ntsc a b", 4},
        LongCase{"EndMarkerEndsThem", "-- --ntsc", "-1", "-- --ntsc", 2},
        LongCase{"PosixlyCorrectStopsAtTheFirstNonOption", "a --ntsc", "-1", "a --ntsc", 1, "1"},
        LongCase{"ShortLettersAsBefore", "-nF -fogm", "n F f=ogm -1", "-nF -fogm", 3}),
    testsupport::RowName{});

// With opterr on, each error names the argument as given, as GNU tools do.
TEST(GetoptLongDiagnosticsTest, NameTheArgument) {
  // The reset must leave opterr on, since nothing here sets it and the rows above switch it off.
  testsupport::ResetScanner();
  const std::vector<std::string> parameters = Words("--for --ntsc=1 --format");
  // Three errors in turn: an ambiguous start, a value for an option without one, and a missing
  // value.
  argvarray vector = MakeVector(parameters);
  std::string trace;
  std::string output;
  {
    const console::CapturedOutput captured;
    trace = ScanTrace(vector, CountOf(parameters), "f:n", kLongOptions);
    output = captured.Text();
  }
  testsupport::ResetScanner();
  const std::string path = testsupport::kProgramPath;
  const std::string end(platform::ConsoleLineEnd());
  // Without a leading colon in "f:n" the missing value is returned as "?f".
  EXPECT_EQ("?- ?- ?f -1", trace);
  EXPECT_EQ(path + ": unrecognized option --for" + end + path + ": unrecognized option --ntsc=1" +
                end + path + ": option requires an argument --format" + end,
            output);
}

}  // namespace
}  // namespace chapmark::getoptlib
