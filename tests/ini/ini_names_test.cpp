#include "ini/ini_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace chapmark::ini {
namespace {

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every pair of bytes, at the start, in the middle and at the end of names of several lengths.
TEST(NamesTest, EveryPairOfBytesComparesAsItsLowerCaseLetters) {
  for (const std::size_t size : {1u, 8u, 11u, 16u, 19u}) {
    const std::set<std::size_t> places{0, size / 2, size - 1};
    for (const std::size_t at : places) {
      std::string a(size, 'k');
      std::string b(size, 'K');
      for (int x = 0; x < 256; ++x) {
        for (int y = 0; y < 256; ++y) {
          a[at] = static_cast<char>(x);
          b[at] = static_cast<char>(y);
          const bool expected = LowerAscii(a[at]) == LowerAscii(b[at]);
          ASSERT_EQ(expected, NamesEqual(a, b)) << size << ' ' << at << ' ' << x << ' ' << y;
          if (expected) {
            ASSERT_EQ(NameHash(a), NameHash(b)) << size << ' ' << at << ' ' << x;
          }
        }
      }
    }
  }
}

TEST(NamesTest, NamesOfOtherLengthsDiffer) {
  EXPECT_FALSE(NamesEqual("Ruler", "Ruler "));
  EXPECT_FALSE(NamesEqual("", std::string(1, '\0')));
  EXPECT_TRUE(NamesEqual("", ""));
  // A NUL is a byte like any other: a name with NULs after it is another name, and hashed
  // apart from it.
  EXPECT_NE(NameHash(std::string("A\0", 2)), NameHash("A"));
}

}  // namespace
}  // namespace chapmark::ini
