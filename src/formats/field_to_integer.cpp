#include "formats/field_to_integer.h"

#include <optional>

#include "errors/error.h"

namespace chapmark::formats {
namespace {

constexpr std::uint32_t kLargestInteger = 2147483647;

// Removes a hexadecimal prefix, "$", "x" or "0x" (x in either case), from the front of `text`
// and tells whether there was one.
bool RemoveHexPrefix(std::string_view& text) {
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    return true;
  }
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    text.remove_prefix(1);
    return true;
  }
  return false;
}

// The value of the digit `c` in `Base` (10 or 16, letters in either case), or `Base` when it
// is none.
template <unsigned Base>
unsigned DigitValue(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= '0' && byte <= '9') {
    return byte - '0';
  }
  const unsigned lower = byte | 0x20u;
  return Base == 16 && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : Base;
}

// The digits of `text` in `Base` as a number, or nothing when there are none, one is no digit
// of the base, or the number passes `limit`.
template <unsigned Base>
std::optional<std::uint64_t> Magnitude(std::string_view text, std::uint64_t limit) {
  if (text.empty()) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    const unsigned digit = DigitValue<Base>(c);
    magnitude = magnitude * Base + digit;
    if (digit == Base || magnitude > limit) {
      return std::nullopt;
    }
  }
  return magnitude;
}

}  // namespace

std::int32_t FieldToInteger(std::string_view field) {
  std::string_view rest = field;
  while (rest.starts_with(' ')) {
    rest.remove_prefix(1);
  }
  const bool negative = rest.starts_with('-');
  if (negative || rest.starts_with('+')) {
    rest.remove_prefix(1);
  }
  const bool hexadecimal = RemoveHexPrefix(rest);
  // A decimal value must lie in the signed range, its sign included; a hexadecimal one need
  // only fit in 32 bits.
  const std::optional<std::uint64_t> magnitude =
      hexadecimal ? Magnitude<16>(rest, 0xFFFF'FFFFu)
                  : Magnitude<10>(rest, negative ? kLargestInteger + 1 : kLargestInteger);
  if (!magnitude) {
    RaiseConvertError(field);
  }
  // Negated as a 32-bit pattern: "-$80000000" and "-2147483648" give the smallest integer.
  const auto bits = static_cast<std::uint32_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? 0u - bits : bits);
}

}  // namespace chapmark::formats
