/*
 * Scans one command line holding three different long-option errors and compares both the returned
 * trace and the exact console text.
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

// With opterr on, each error names the argument as given, as GNU tools do.
TEST(GetoptLongDiagnosticsTest, NameTheArgument) {
  // opterr is not set here, so the test relies on the reset leaving it on.
  testsupport::ResetScanner();
  // In order: a start shared by two names, a value given to an option that takes none, and a
  // required value missing at the end.
  const std::vector<std::string> parameters = Words("--for --ntsc=1 --format");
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
  // The last error is "?f" and not ":f" because the letters "f:n" have no leading colon.
  EXPECT_EQ("?- ?- ?f -1", trace);
  EXPECT_EQ(path + ": unrecognized option --for" + end + path + ": unrecognized option --ntsc=1" +
                end + path + ": option requires an argument --format" + end,
            output);
}

}  // namespace
}  // namespace chapmark::getoptlib
