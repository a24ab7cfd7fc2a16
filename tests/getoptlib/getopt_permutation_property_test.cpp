#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "getoptlib/getoptlib.h"
#include "scanner_test_support.h"

namespace chapmark::getoptlib {
namespace {

// One generated command line: the entries, and the same entries sorted the way the scan must
// leave them, with the letters it must return.
struct GeneratedLine {
  std::vector<std::string> parameters;
  std::vector<std::string> options;     // options with their arguments, in their order
  std::vector<std::string> nonOptions;  // non-options in their order, "--" and its tail last
  std::string letters;                  // the letters the scan returns, in order
};

// Draws command lines for the option string "ab:c" out of option clusters, options with an
// attached or separate argument, non-options (a lone "-" among them) and now and then an end
// marker, after which everything is a non-option.
class LineGenerator {
 public:
  explicit LineGenerator(std::uint32_t seed) : random_(seed) {}

  GeneratedLine Next() {
    GeneratedLine line;
    const int units = Draw(0, 20);
    const int endMarkerAt = Draw(0, 3) == 0 ? Draw(0, units) : -1;
    std::vector<std::string> tail;
    for (int unit = 0; unit < units; ++unit) {
      if (unit == endMarkerAt) {
        line.parameters.emplace_back("--");
        line.options.emplace_back("--");
      }
      AddUnit(line, endMarkerAt >= 0 && unit >= endMarkerAt ? &tail : nullptr, unit);
    }
    if (endMarkerAt == units) {
      line.parameters.emplace_back("--");
      line.options.emplace_back("--");
    }
    line.nonOptions.insert(line.nonOptions.end(), tail.begin(), tail.end());
    return line;
  }

 private:
  int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Adds one unit; after the end marker (`tail` given) every entry is a non-option.
  void AddUnit(GeneratedLine& line, std::vector<std::string>* tail, int unit) {
    const std::string tag = std::to_string(unit);
    std::vector<std::string> entries;
    std::string letters;
    bool isOption = true;
    switch (Draw(0, 5)) {
      case 0:
        entries = {"-a"};
        letters = "a";
        break;
      case 1:
        entries = {"-ca"};
        letters = "ca";
        break;
      case 2:
        entries = {"-cb" + tag};
        letters = "cb";
        break;
      case 3:
        // The separate argument may look like an option or a non-option: it is taken as it is.
        entries = {"-b", Draw(0, 1) == 0 ? "arg" + tag : "-a"};
        letters = "b";
        break;
      case 4:
        entries = {Draw(0, 4) == 0 ? "-" : "file" + tag};
        isOption = false;
        break;
      default:
        entries = {"name" + tag};
        isOption = false;
        break;
    }
    line.parameters.insert(line.parameters.end(), entries.begin(), entries.end());
    if (tail != nullptr) {
      tail->insert(tail->end(), entries.begin(), entries.end());
    } else if (isOption) {
      line.options.insert(line.options.end(), entries.begin(), entries.end());
      line.letters += letters;
    } else {
      line.nonOptions.insert(line.nonOptions.end(), entries.begin(), entries.end());
    }
  }

  std::mt19937 random_;
};

class GetoptPermutationProperty : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::ResetScanner(); }
  void TearDown() override { testsupport::ResetScanner(); }
};

TEST_F(GetoptPermutationProperty, OptionsComeFirstInOrderThenNonOptionsInOrder) {
  const testsupport::ScopedPosixlyCorrect environment(nullptr);
  LineGenerator generator(20240611U);
  for (int sample = 0; sample < 3000; ++sample) {
    const GeneratedLine line = generator.Next();
    argvarray vector = testsupport::MakeVector(line.parameters);
    const std::int32_t count = testsupport::CountOf(line.parameters);
    testsupport::ResetScanner();

    std::string letters;
    std::int32_t result = 0;
    for (int call = 0; call <= 64 && result != -1; ++call) {
      result = getopt(count, vector, kHighestArgumentIndex, "ab:c");
      if (result != -1) {
        letters += static_cast<char>(result);
      }
    }

    std::vector<std::string> expected = line.options;
    expected.insert(expected.end(), line.nonOptions.begin(), line.nonOptions.end());
    const std::int32_t firstNonOption = static_cast<std::int32_t>(line.options.size()) + 1;
    ASSERT_EQ(-1, result) << "sample " << sample;
    ASSERT_EQ(line.letters, letters) << "sample " << sample;
    ASSERT_EQ(testsupport::MakeVector(expected), vector) << "sample " << sample;
    ASSERT_EQ(firstNonOption, optind) << "sample " << sample;
  }
}

}  // namespace
}  // namespace chapmark::getoptlib
