#include "ownutils/oem_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/every_byte.h"

namespace chapmark::ownUtils {
namespace {

// The code page 850 byte of every code page 1252 byte, from the checked-in table of what
// CharToOemA gives for 0x80 to 0xFF; the lower half maps to itself.
std::string Cp850OfEveryByte() {
  std::string expected = testutil::EveryByteValue();
  std::ifstream table(CHAPMARK_TEST_DATA_DIR "/ownutils/cp1252-to-cp850.txt");
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line.starts_with('#')) {
      continue;
    }
    unsigned from = 0;
    unsigned to = 0;
    std::istringstream(line) >> std::hex >> from >> to;
    expected.at(from) = static_cast<char>(to);
    ++rows;
  }
  EXPECT_EQ(128, rows) << "the table should list every byte from 0x80 to 0xFF";
  return expected;
}

TEST(ToOemTextTest, MapsEveryByteAsCodePage850Does) {
  EXPECT_EQ(Cp850OfEveryByte(), ToOemText(testutil::EveryByteValue()));
}

TEST(ToOemTextTest, KeepsTheEmptyText) {
  EXPECT_EQ("", ToOemText(""));
}

TEST(ToOemTextTest, ConvertsTheUmlautsOfTheMessages) {
  EXPECT_EQ("geh\x84ngt Ung\x81ltig ge\x94\x66\x66net Gr\xE1\xE1\x65",
            ToOemText("geh\xE4ngt Ung\xFCltig ge\xF6\x66\x66net Gr\xDF\xDF\x65"));
}

}  // namespace
}  // namespace chapmark::ownUtils
