/*
 * Checks the bytes ShowUsage writes, once against a golden file and once for a program name with a
 * non-ASCII byte. Each test constructs its CapturedOutput before the call and reads the text from
 * it afterwards.
 */
#include "help/usage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "console/console.h"

namespace chapmark::help {
namespace {

std::string Golden(const std::string& name) {
  std::ifstream file(CHAPMARK_TEST_DATA_DIR "/help/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(ShowUsageTest, WritesTheLinesOfTheGoldenFile) {
  const console::CapturedOutput output;
  ShowUsage("chapmark");
  const std::string golden = Golden(CHAPMARK_USAGE_GOLDEN);
  // A file that cannot be opened reads as empty, so a missing golden file fails here instead of
  // matching empty output.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(golden, output.Text());
}

TEST(ShowUsageTest, WritesTheProgramNameAsTheUsersBytesOfItsLine) {
  const console::CapturedOutput output;
  // The literal is split because a hex escape takes in the hex digits after it, and "f" and "e"
  // are such digits.
  const std::string name =
      "pr\xFC"
      "fer";
  ShowUsage(name);
  const std::string& text = output.Text();
  for (const std::string_view rest :
       {" <Womble Projekt Datei(*.wbp)>", " -r <DVDLab-Chapters-Datei>", " -v"}) {
    const console::Text line = console::Text("    ").AddUserBytes(name).AddWords(rest);
    EXPECT_NE(std::string::npos, text.find(console::LineBytes(line, console::CodePage::kOem,
                                                              console::Device::kFileOrPipe)))
        << rest;
  }
}

}  // namespace
}  // namespace chapmark::help
