/*
 * Builds argument vectors for the getopt tests, runs the scanner over them and turns the results
 * into one line of text that a test can compare. The scanner's state lives in the globals
 * `optind`, `optarg`, `opterr` and `optopt`. ScanTrace does not reset them, so a trace depends on
 * ResetScanner having been called before it.
 */
#include "scanner_test_support.h"

#include <cstddef>
#include <string>

#include "ownutils/split_fields.h"
#include "support/environment.h"

namespace chapmark::getoptlib::testsupport {

argvarray MakeVector(const std::vector<std::string>& parameters) {
  argvarray vector;
  vector.at(0) = kProgramPath;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    vector.at(i + 1) = parameters[i];
  }
  return vector;
}

std::vector<std::string> Words(const std::string& text) {
  const std::vector<std::string_view> words = ownUtils::SplitFields(text, ' ', false);
  return {words.begin(), words.end()};
}

std::int32_t CountOf(const std::vector<std::string>& parameters) {
  // The extra one counts the program path in entry 0: two parameters give 3.
  return static_cast<std::int32_t>(parameters.size()) + 1;
}

void ResetScanner() {
  optind = 0;
  optarg.clear();
  opterr = true;
  optopt = '?';
}

namespace {

std::string RenderResult(std::int32_t result) {
  switch (result) {
    case -1:
      return "-1";
    case 1:
      return "1=" + optarg;
    case '?':
    case ':':
      // Braces choose the initializer-list constructor and give two characters, such as "?x";
      // parentheses would mean a count and a fill character.
      return std::string{static_cast<char>(result), optopt};
    default:
      break;
  }
  // A result such as 256 does not fit one character and becomes "#256".
  if (result < 32 || result > 255) {
    return "#" + std::to_string(result);
  }
  std::string token(1, static_cast<char>(result));
  if (!optarg.empty()) {
    token += "=" + optarg;
  }
  return token;
}

}  // namespace

std::string ScanTrace(argvarray& vector, std::int32_t count, const std::string& optionString,
                      std::span<const LongOption> longOptions) {
  std::string trace;
  // The cap turns a scan that does not reach -1 into a failed comparison instead of a hanging
  // test.
  for (int call = 0; call < 100; ++call) {
    const std::int32_t result =
        getopt(count, vector, kHighestArgumentIndex, optionString, longOptions);
    trace += trace.empty() ? "" : " ";
    trace += RenderResult(result);
    if (result == -1) {
      return trace;
    }
  }
  return trace + " ...";
}

ScopedPosixlyCorrect::ScopedPosixlyCorrect(const char* value) {
  if (value != nullptr) {
    testutil::SetEnvironment("POSIXLY_CORRECT", value);
  } else {
    testutil::UnsetEnvironment("POSIXLY_CORRECT");
  }
}

ScopedPosixlyCorrect::~ScopedPosixlyCorrect() {
  testutil::UnsetEnvironment("POSIXLY_CORRECT");
}

}  // namespace chapmark::getoptlib::testsupport
