#pragma once

#include <string>

namespace chapmark::testutil {

/// The 256 byte values in ascending order.
inline std::string EveryByteValue() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) {
    bytes += static_cast<char>(value);
  }
  return bytes;
}

}  // namespace chapmark::testutil
