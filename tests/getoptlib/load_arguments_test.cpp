/*
 * Checks how LoadArguments turns the parameters of main into the global argv and argc that the
 * scanner reads. Entry 0 becomes the executable's path, empty parameters are dropped, and the
 * remaining ones follow in order. The tests also cover a second load over a first one, and the
 * limit of 63 parameters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "errors/error.h"
#include "getoptlib/getoptlib.h"
#include "platform/platform.h"

namespace chapmark::getoptlib {
namespace {

// Loads `parameters` as `main` would hand them over.
void LoadParameters(const std::vector<std::string>& parameters) {
  // These pointers borrow from the strings in `parameters`, which stay alive until the call
  // returns.
  std::vector<const char*> pointers;
  for (const std::string& parameter : parameters) {
    pointers.push_back(parameter.c_str());
  }
  LoadArguments("chapmark", pointers);
}

// The vector LoadArguments must build: the executable, then `parameters`, the rest empty.
argvarray ExpectedVector(const std::vector<std::string>& parameters) {
  argvarray expected;
  // Built with the platform's own lookup, so the expectation holds wherever the test program is
  // installed.
  expected[0] = platform::ExecutablePath("chapmark");
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    expected.at(i + 1) = parameters[i];
  }
  return expected;
}

TEST(LoadArgumentsTest, EntryZeroIsTheExecutablesAbsolutePath) {
  LoadParameters({"movie.wbp"});
  EXPECT_FALSE(argv[0].empty());
  // A path that is already absolute comes back unchanged, which is how the test recognises one.
  EXPECT_EQ(platform::AbsolutePath(argv[0]), argv[0]);
  EXPECT_NE("chapmark", argv[0]);
}

TEST(LoadArgumentsTest, DropsEmptyParametersAndKeepsTheOrder) {
  LoadParameters({"", "-r", "", "b c", "movie.wbp", ""});
  EXPECT_EQ(ExpectedVector({"-r", "b c", "movie.wbp"}), argv);
  // The executable counts too: three parameters kept plus one.
  EXPECT_EQ(4, argc);
}

TEST(LoadArgumentsTest, EmptiesEntriesOfAnEarlierLoad) {
  LoadParameters({"a", "b", "c"});
  // The shorter second load must clear b and c, or they would linger behind the new end.
  LoadParameters({"d"});
  EXPECT_EQ(ExpectedVector({"d"}), argv);
  EXPECT_EQ(2, argc);
}

TEST(LoadArgumentsTest, SixtyThreeParametersFit) {
  std::vector<std::string> parameters;
  for (int i = 1; i <= 63; ++i) {
    // Distinct texts, so that swapped or repeated entries would be noticed.
    parameters.push_back("p" + std::to_string(i));
  }
  LoadParameters(parameters);
  EXPECT_EQ(ExpectedVector(parameters), argv);
  EXPECT_EQ(64, argc);
  // 63 parameters fill entries 1 to 63, and the entry after them stays empty.
  EXPECT_EQ("", argv[64]);
}

TEST(LoadArgumentsTest, EmptyParametersDoNotCountAgainstTheLimit) {
  std::vector<std::string> parameters(63, "p");
  // 65 parameters are passed but only 63 are non-empty, so the limit has to be tested after
  // dropping the empty ones.
  parameters.insert(parameters.begin() + 10, "");
  parameters.emplace_back("");
  LoadParameters(parameters);
  EXPECT_EQ(64, argc);
  EXPECT_EQ(ExpectedVector(std::vector<std::string>(63, "p")), argv);
}

TEST(LoadArgumentsTest, SixtyFourParametersRaiseRangeErrorAndChangeNothing) {
  LoadParameters({"kept"});
  try {
    // One too many. The earlier load must survive, so the limit has to be checked before argv or
    // argc is written.
    LoadParameters(std::vector<std::string>(64, "p"));
    FAIL() << "no error raised";
  } catch (const Error& error) {
    EXPECT_EQ(ErrorKind::ERangeError, error.Kind());
  }
  EXPECT_EQ(ExpectedVector({"kept"}), argv);
  EXPECT_EQ(2, argc);
}

}  // namespace
}  // namespace chapmark::getoptlib
