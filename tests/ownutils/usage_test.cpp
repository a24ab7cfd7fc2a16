/*
 * Captures what ShowUsage writes and compares it with a stored text, then checks that the program
 * name passes through the same conversion to the console's code page as the rest of its line.
 */
#include "help/usage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "console/console.h"

namespace chapmark::help {
namespace {

std::string Golden(const std::string& name) {
  std::ifstream file(CHAPMARK_TEST_DATA_DIR "/help/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ShowUsageTest, WritesTheTwentyLinesOfTheGoldenFile) {
  const console::CapturedOutput output;
  ShowUsage("chapmark");
  const std::string golden = Golden("usage.golden");
  // A file that cannot be opened reads as an empty text; stopping here tells that apart from wrong
  // output.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(golden, output.Text());
}

TEST(ShowUsageTest, ConvertsTheProgramNameWithItsLine) {
  const console::CapturedOutput output;
  // The literal is split because a hex escape takes in all hex digits that follow, and the "fe" of
  // "fer" would be read as part of it.
  ShowUsage(
      "pr\xFC"
      "fer");
  const std::string& text = output.Text();
  EXPECT_NE(std::string::npos, text.find("\r\n    pr\x81"
                                         "fer <Womble Projekt Datei(*.wbp)>\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\n    pr\x81"
                                         "fer -r <DVDLab-Chapters-Datei>\r\n"));
  EXPECT_NE(std::string::npos, text.find("\r\n    pr\x81"
                                         "fer -v\r\n"));
  EXPECT_EQ(std::string::npos, text.find('\xFC'));
}

}  // namespace
}  // namespace chapmark::help
