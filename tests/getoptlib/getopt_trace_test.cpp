/*
 * Holds the table of scans that pins down the scanner's ordering and matching rules, for short and
 * long options alike. Each row gives an option string and a command line; the test builds the
 * vector, scans it once or several times, and compares the joined traces, the vector as left and
 * the final optind. Option order, non-option order and the place where the caller should go on
 * reading are thus checked together. Error text is left to a separate test at the end, which runs
 * with opterr on.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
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

// Vectors are written as their parameters separated by blanks, the program path left out.
struct ScanCase {
  const char* name;
  std::string optionString;
  std::string parameters;
  // A returned letter stands alone, "b=x" is a letter with its optarg, "?x" or ":b" is an error
  // with the letter concerned, and -1 is the end of the scan.
  std::string expectedTrace;  // the scans' traces, joined by " | "
  std::string expectedParameters;
  // Position of the first entry left for the caller, counted from 1 because entry 0 is the program
  // path. It equals the number of entries plus one when nothing is left.
  std::int32_t expectedOptind;
  const char* posixlyCorrect = nullptr;  // null: the variable is absent
  int scans = 1;  // further scans restart with optind = 0 on the vector as left
  // Only a view, so the table behind it must outlive the row; kLongOptions has static storage.
  // Short-option rows leave it empty, which is why "--help" is read there as a cluster of letters.
  std::span<const LongOption> longOptions = {};
  // Found by gtest through argument-dependent lookup, so a failure shows the row's name and not
  // its raw bytes.
  friend void PrintTo(const ScanCase& row, std::ostream* out) { *out << row.name; }
};

// optind, opterr and the place inside a cluster outlive a scan, so they are reset around each row.
class GetoptTraceTest : public ::testing::TestWithParam<ScanCase> {
 protected:
  void SetUp() override { testsupport::ResetScanner(); }
  void TearDown() override { testsupport::ResetScanner(); }
};

TEST_P(GetoptTraceTest, ReturnsTheTraceAndLeavesTheVectorAndOptind) {
  const ScanCase& row = GetParam();
  // Must exist before the first getopt call, which is when the scanner decides whether to reorder.
  const testsupport::ScopedPosixlyCorrect environment(row.posixlyCorrect);
  const std::vector<std::string> parameters = Words(row.parameters);
  argvarray vector = MakeVector(parameters);
  // The rows with errors would otherwise write diagnostic lines to the console; the returned trace
  // does not depend on this setting.
  opterr = false;

  std::string trace;
  // The vector is not rebuilt between scans. "a -r b -v" becomes "-r -v a b" in the first scan,
  // and the second reads that order, so the trace is "r v -1 | r v -1".
  for (int scan = 0; scan < row.scans; ++scan) {
    // Zero makes the scanner start afresh; without it a second scan would only report the end
    // again.
    optind = 0;
    trace += scan == 0 ? "" : " | ";
    trace += ScanTrace(vector, CountOf(parameters), row.optionString, row.longOptions);
  }

  EXPECT_EQ(row.expectedTrace, trace);
  // Compares all entries, so a lost, doubled or needlessly moved argument shows up even when the
  // trace is right.
  EXPECT_EQ(MakeVector(Words(row.expectedParameters)), vector);
  // Looked at after the last scan only.
  EXPECT_EQ(row.expectedOptind, optind);
}

// Any non-empty value will do; the row with an empty string shows that emptiness counts as
// absence.
constexpr const char* kPosix = "1";

// "format" and "force" share their start, so "--for" names neither.
constexpr std::array kLongOptions{
    LongOption{"format", 'f', true}, LongOption{"force", 'F', false},
    LongOption{"ntsc", 'n', false},  LongOption{"output", 'o', true},
    LongOption{"out", 'O', false},
};
// Must agree with the table: f and o carry a colon because their long forms take a value, while F,
// n and O do not. The leading colon makes a missing value return ":f" instead of "?f".
constexpr const char* kLongLetters = ":f:Fno:O";

// A row of the long options, which all scan with their letters `kLongLetters`.
ScanCase LongCase(const char* name, std::string parameters, std::string expectedTrace,
                  std::string expectedParameters, std::int32_t expectedOptind,
                  const char* posixlyCorrect = nullptr) {
  // The long-option table is the last field, so the environment value and the single scan have to
  // be spelled out to reach it.
  return ScanCase{name,
                  kLongLetters,
                  std::move(parameters),
                  std::move(expectedTrace),
                  std::move(expectedParameters),
                  expectedOptind,
                  posixlyCorrect,
                  1,
                  kLongOptions};
}

// The row "EverythingTogether" shows the rules at work on "x -a y -b z w -a -- -b". The options,
// the value z and the end marker move forward in their order, giving "-a -b z -a --", then come x,
// y and w, and the -b behind the marker stays last as a plain argument. Five entries are now in
// front, so optind is 6. With a leading "-" in the option string nothing moves: "a -r b" returns
// each non-option as code 1 with its text, and optind ends at 4, past the last entry.
INSTANTIATE_TEST_SUITE_P(
    Rows, GetoptTraceTest,
    ::testing::Values(
        // The plain cases of the driver's option string.
        ScanCase{"NoParameters", "hrv", "", "-1", "", 1},
        ScanCase{"OptionAfterNonOptionIsMovedInFront", "hrv", "a -r b", "r -1", "-r a b", 2},
        ScanCase{"ClusterGivesEachLetter", "hrv", "-rv x", "r v -1", "-rv x", 2},
        ScanCase{"UnknownLettersInsideClusterAreReportedOneByOne", "hrv", "-xry", "?x r ?y -1",
                 "-xry", 2},
        ScanCase{"LettersMatchByCase", "hrv", "-R", "?R -1", "-R", 2},
        ScanCase{"ColonIsNeverALetter", "hrv", "-:", "?: -1", "-:", 2},
        ScanCase{"ColonIsNeverALetterEvenBesideOne", ":a:", "-a: -:", "a=: ?: -1", "-a: -:", 3},
        ScanCase{"DoubleDashWordIsAClusterOfLetters", "hrv", "--help", "?- h ?e ?l ?p -1", "--help",
                 2},
        ScanCase{"HighByteLetterReturnsItsByteValue", "h\xE4", "-\xE4", "\xE4 -1", "-\xE4", 2},
        ScanCase{"LoneDashIsANonOption", "hrv", "-", "-1", "-", 1},
        ScanCase{"LoneDashMovesBehindOptions", "hrv", "-r - -v", "r v -1", "-r -v -", 3},
        // POSIXLY_CORRECT stops at the first non-option; empty counts as absent.
        ScanCase{"PosixlyCorrectStopsAtFirstNonOption", "hrv", "x -r", "-1", "x -r", 1, kPosix},
        ScanCase{"PosixlyCorrectStillTakesLeadingOptions", "hrv", "-r x -v", "r -1", "-r x -v", 2,
                 kPosix},
        ScanCase{"EmptyPosixlyCorrectPermutes", "hrv", "x -r", "r -1", "-r x", 2, ""},
        // The end marker.
        ScanCase{"EndMarkerFirstLeavesTheRestAlone", "hrv", "-- -r", "-1", "-- -r", 2},
        ScanCase{"EndMarkerMovesInFrontOfNonOptions", "hrv", "a -- b", "-1", "-- a b", 2},
        ScanCase{"EndMarkerLastAfterNonOption", "hrv", "a --", "-1", "-- a", 2},
        ScanCase{"EndMarkerLastAfterOption", "hrv", "-r --", "r -1", "-r --", 3},
        ScanCase{"SecondEndMarkerIsANonOption", "hrv", "-- --", "-1", "-- --", 2},
        ScanCase{"EndMarkerUnderPosixlyCorrect", "hrv", "-r -- -v", "r -1", "-r -- -v", 3, kPosix},
        // Blocks of several entries, each side the longer one.
        ScanCase{"LongerNonOptionBlockMovesBehind", "hrv", "a b c -r", "r -1", "-r a b c", 2},
        ScanCase{"LongerOptionBlockMovesInFront", "hrv", "a -r -v -h", "r v h -1", "-r -v -h a", 4},
        ScanCase{"AlternatingBlocksKeepTheirOrder", "hrv", "a b -r c -v d", "r v -1",
                 "-r -v a b c d", 3},
        ScanCase{"EverythingTogether", "ab:", "x -a y -b z w -a -- -b", "a b=z a -1",
                 "-a -b z -a -- x y w -b", 6},
        // Required arguments.
        ScanCase{"RequiredArgumentAttached", "ab:", "-bvalue", "b=value -1", "-bvalue", 2},
        ScanCase{"RequiredArgumentInNextEntry", "ab:", "-b value", "b=value -1", "-b value", 3},
        ScanCase{"RequiredArgumentAfterLetterInCluster", "ab:", "-ab x", "a b=x -1", "-ab x", 3},
        ScanCase{"RequiredArgumentRestOfCluster", "ab:", "-abx", "a b=x -1", "-abx", 2},
        ScanCase{"RequiredArgumentTakenEvenWhenItLooksLikeAnOption", "ab:", "-b -a", "b=-a -1",
                 "-b -a", 3},
        ScanCase{"RequiredArgumentTakenEvenWhenItIsTheEndMarker", "ab:", "-b -- -a", "b=-- a -1",
                 "-b -- -a", 4},
        ScanCase{"RequiredArgumentMovesWithItsOption", "a:", "x -a y", "a=y -1", "-a y x", 3},
        ScanCase{"MissingRequiredArgument", "ab:", "-b", "?b -1", "-b", 2},
        ScanCase{"MissingRequiredArgumentWithLeadingColon", ":ab:", "-b", ":b -1", "-b", 2},
        ScanCase{"FirstOccurrenceOfALetterDecides", "ab:b", "-b x", "b=x -1", "-b x", 3},
        ScanCase{"FirstOccurrenceWithoutArgumentDecides", "abb:", "-b x", "b -1", "-b x", 2},
        // Optional arguments.
        ScanCase{"OptionalArgumentAttached", "ab::", "-bvalue", "b=value -1", "-bvalue", 2},
        ScanCase{"OptionalArgumentNeverFromNextEntry", "ab::", "-b value", "b -1", "-b value", 2},
        ScanCase{"OptionalArgumentAbsentAtEnd", "ab::", "-ab", "a b -1", "-ab", 2},
        // Mode markers, honoured and set aside on every call.
        ScanCase{"PlusStopsAtFirstNonOption", "+hrv", "-r x -v", "r -1", "-r x -v", 2},
        ScanCase{"PlusIsNoLetterOnLaterCalls", "+hrv", "-r -+", "r ?+ -1", "-r -+", 3},
        ScanCase{"ColonAfterPlusReportsMissingArgument", "+:ab:", "-a -b", "a :b -1", "-a -b", 3},
        ScanCase{"DashDeliversNonOptionsInPlace", "-hrv", "a -r b", "1=a r 1=b -1", "a -r b", 4},
        ScanCase{"DashDeliversLoneDash", "-hrv", "- -r-", "1=- r ?- -1", "- -r-", 3},
        ScanCase{"DashStopsAtEndMarker", "-hrv", "a -- -r", "1=a -1", "a -- -r", 3},
        ScanCase{"DashOverridesPosixlyCorrect", "-hrv", "a -r", "1=a r -1", "a -r", 3, kPosix},
        ScanCase{"ColonAfterDashReportsMissingArgument", "-:ab:", "x -b", "1=x :b -1", "x -b", 3},
        // Restarting with optind = 0 scans the vector as the last scan left it.
        ScanCase{"RestartScansThePermutedVector", "hrv", "a -r b -v", "r v -1 | r v -1",
                 "-r -v a b", 3, nullptr, 2},
        ScanCase{"RestartRereadsTheEndMarker", "hrv", "a -- b", "-1 | -1", "-- a b", 2, nullptr, 2},
        ScanCase{"RestartUnderPosixlyCorrect", "hrv", "-r x -v", "r -1 | r -1", "-r x -v", 2,
                 kPosix, 2},
        // Long options: a whole argument "--name[=value]", a unique start of a name enough.
        LongCase("LongWithoutValue", "--ntsc x", "n -1", "--ntsc x", 2),
        LongCase("LongValueAfterEquals", "--format=ogm", "f=ogm -1", "--format=ogm", 2),
        LongCase("LongValueInNextArgument", "--format ogm x", "f=ogm -1", "--format ogm x", 3),
        LongCase("LongNextArgumentTakenEvenWhenItLooksLikeAnOption", "--output --ntsc",
                 "o=--ntsc -1", "--output --ntsc", 3),
        LongCase("LongEqualsMayLeaveTheValueEmpty", "--format= -n", "f n -1", "--format= -n", 3),
        LongCase("LongValueMayHoldEquals", "--output=a=b", "o=a=b -1", "--output=a=b", 2),
        LongCase("LongUniqueStartOfAName", "--form=x --nt", "f=x n -1", "--form=x --nt", 3),
        LongCase("LongAmbiguousStart", "--for x", "?- -1", "--for x", 2),
        LongCase("LongExactNameBeatsALongerOne", "--out --outp=x", "O o=x -1", "--out --outp=x", 3),
        LongCase("LongUnknownName", "--help -n", "?- n -1", "--help -n", 3),
        LongCase("LongValueGivenToOneWithout", "--ntsc=1", "?- -1", "--ntsc=1", 2),
        LongCase("LongMissingValue", "-n --format", "n :f -1", "-n --format", 3),
        LongCase("LongMovedInFrontOfNonOptions", "a --format x b --ntsc", "f=x n -1",
                 "--format x --ntsc a b", 4),
        LongCase("LongEndMarkerEndsThem", "-- --ntsc", "-1", "-- --ntsc", 2),
        LongCase("LongPosixlyCorrectStopsAtTheFirstNonOption", "a --ntsc", "-1", "a --ntsc", 1,
                 kPosix),
        LongCase("LongShortLettersAsBefore", "-nF -fogm", "n F f=ogm -1", "-nF -fogm", 3)),
    testsupport::RowName{});

// With opterr on, each error names the argument as given, as GNU tools do.
TEST(GetoptLongDiagnosticsTest, NameTheArgument) {
  // Undoes the opterr = false of earlier rows; the test sets nothing itself and needs reporting
  // on.
  testsupport::ResetScanner();
  const std::vector<std::string> parameters = Words("--for --ntsc=1 --format");
  // The three arguments fail in different ways: "--for" fits both format and force, ntsc takes no
  // value, and format is last with its value missing.
  argvarray vector = MakeVector(parameters);
  std::string trace;
  std::string output;
  {
    // Capturing stops at the end of this block, so the text is copied out before that and compared
    // afterwards.
    const console::CapturedOutput captured;
    trace = ScanTrace(vector, CountOf(parameters), "f:n", kLongOptions);
    output = captured.Text();
  }
  // Done before the expectations, so the scanner is clean for the next test whatever they find.
  testsupport::ResetScanner();
  const std::string path = testsupport::kProgramPath;
  const std::string end(platform::ConsoleLineEnd());
  // The first two errors have no single option letter to name and give "?-"; the third knows its
  // letter and gives "?f", since "f:n" has no leading colon.
  EXPECT_EQ("?- ?- ?f -1", trace);
  EXPECT_EQ(path + ": unrecognized option --for" + end + path + ": unrecognized option --ntsc=1" +
                end + path + ": option requires an argument --format" + end,
            output);
}

}  // namespace
}  // namespace chapmark::getoptlib
