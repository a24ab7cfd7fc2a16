#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace chapmark::testutil {

/// What a checked-in table of tests/data/platform makes of the 256 byte values in ascending
/// order, joined: each line of the table names a byte from 0x80 up and the bytes it becomes,
/// all in hexadecimal; the bytes below 0x80 stay as they are.
inline std::string EveryByteThroughTable(const std::string& name) {
  std::ifstream table(CHAPMARK_TEST_DATA_DIR "/platform/" + name);
  std::string converted[256];
  for (int value = 0; value < 0x80; ++value) {
    converted[value] = static_cast<char>(value);
  }
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    if (line.empty() || line.starts_with('#')) {
      continue;
    }
    std::istringstream fields(line);
    unsigned from = 0;
    fields >> std::hex >> from;
    for (unsigned to = 0; fields >> to;) {
      converted[from & 0xFFu] += static_cast<char>(to);
    }
    ++rows;
  }
  EXPECT_EQ(128, rows) << name << " should list every byte from 0x80 to 0xFF";
  std::string joined;
  for (const std::string& bytes : converted) {
    joined += bytes;
  }
  return joined;
}

}  // namespace chapmark::testutil
