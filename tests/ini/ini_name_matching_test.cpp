#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ini/ini_document.h"

namespace chapmark::ini {
namespace {

using namespace std::string_literals;

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every byte that can stand inside a key name, against every byte asked for in its place.
TEST(NameMatchingTest, EveryPairOfBytesMatchesAsItsLowerCaseLetters) {
  for (int x = 0; x < 256; ++x) {
    const char inFile = static_cast<char>(x);
    // These would end the name or the line instead of standing in it.
    if (inFile == '=' || inFile == '\r' || inFile == '\n' || inFile == '\0') {
      continue;
    }
    const IniDocument document("[Ruler]\nk"s + inFile + "k=1\n");
    for (int y = 0; y < 256; ++y) {
      const char asked = static_cast<char>(y);
      const bool expected = LowerAscii(inFile) == LowerAscii(asked);
      ASSERT_EQ(expected, document.FindValue("rULER", "K"s + asked + "K").has_value())
          << x << ' ' << y;
    }
  }
}

TEST(NameMatchingTest, NamesOfOtherLengthsDiffer) {
  const IniDocument document("[Ruler]\nA=1\n=2\n[Rulers]\nB=3\n");
  EXPECT_EQ(std::nullopt, document.FindValue("Ruler", "AA"));
  EXPECT_EQ(std::nullopt, document.FindValue("Rule", "A"));
  EXPECT_EQ(std::nullopt, document.FindValue("Ruler", "B"));
  EXPECT_EQ("2", document.FindValue("Ruler", ""));
  // A NUL is a byte like any other in a name asked for: a name with a NUL after it is another.
  EXPECT_EQ(std::nullopt, document.FindValue("Ruler", "A\0"s));
  EXPECT_EQ(std::nullopt, document.FindValue("Ruler", "\0"s));
}

}  // namespace
}  // namespace chapmark::ini
