#include "expected_integer.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string_view>
#include <system_error>

namespace chapmark::fuzz {

std::optional<std::int32_t> ExpectedInteger(std::string_view field) {
  const std::size_t start = field.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view rest = field.substr(start);
  const bool negative = rest.front() == '-';
  if (negative || rest.front() == '+') {
    rest.remove_prefix(1);
  }
  int base = 10;
  // "0x" before "x": the longer prefix wins where both could match.
  constexpr std::array<std::string_view, 5> kHexPrefixes = {"0x", "0X", "$", "x", "X"};
  for (const std::string_view prefix : kHexPrefixes) {
    if (rest.starts_with(prefix)) {
      rest.remove_prefix(prefix.size());
      base = 16;
      break;
    }
  }
  // from_chars takes neither sign nor prefix, so anything but digits of the base stops it early.
  std::uint64_t magnitude = 0;
  const char* end = rest.data() + rest.size();
  const auto [stop, error] = std::from_chars(rest.data(), end, magnitude, base);
  if (rest.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  if (base == 16) {
    if (magnitude > 0xFFFF'FFFFu) {
      return std::nullopt;
    }
    // A 32-bit pattern read as two's complement, negated modulo 2^32 after "-".
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value & 0xFFFF'FFFF));
  }
  if (magnitude > 0x8000'0000u) {
    return std::nullopt;
  }
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value > INT32_MAX) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace chapmark::fuzz
