#include "program/markers.h"

#include <array>
#include <optional>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "ownutils/split_fields.h"

namespace chapmark {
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

// Writes `value` at `text` as "%02.2d" writes it, and returns the end: at least two digits,
// after a minus sign when it is negative. The fields of a time code lie within -59 and 59, so
// two digits are all there are and negating one is safe.
char* WriteTimeCodeField(char* text, std::int32_t value) {
  if (value < 0) {
    *text++ = '-';
    value = -value;
  }
  *text++ = static_cast<char>('0' + value / 10);
  *text++ = static_cast<char>('0' + value % 10);
  return text;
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

std::vector<std::int32_t> ParseMarkerValue(std::string_view markerValue) {
  const std::vector<std::string_view> fields = ownUtils::SplitFields(markerValue, ' ', false);
  std::vector<std::int32_t> positions;
  positions.reserve(fields.size());
  for (const std::string_view field : fields) {
    positions.push_back(FieldToInteger(field));
  }
  return positions;
}

std::string PositionToTimeCode(std::int32_t position) {
  const std::int32_t framesInAll = position / kUnitsPerFrame;
  const std::int32_t secondsInAll = framesInAll / kFramesPerSecond;
  // The longest line, "-19:-53:-02:-19", is that of the smallest position.
  std::array<char, 15> line{};
  char* end = WriteTimeCodeField(line.data(), secondsInAll / 3600);
  *end++ = ':';
  end = WriteTimeCodeField(end, (secondsInAll / 60) % 60);
  *end++ = ':';
  end = WriteTimeCodeField(end, secondsInAll % 60);
  *end++ = ':';
  end = WriteTimeCodeField(end, framesInAll % kFramesPerSecond);
  return {line.data(), end};
}

std::uint32_t TimeCodeToPosition(std::span<const std::string_view> fields) {
  if (fields.size() < 4) {
    RaiseRangeError();
  }
  std::int32_t total = CheckedMultiply(FieldToInteger(fields[0]), 3600);
  total = CheckedAdd(total, CheckedMultiply(FieldToInteger(fields[1]), 60));
  total = CheckedAdd(total, FieldToInteger(fields[2]));
  total = CheckedMultiply(total, kFramesPerSecond);
  total = CheckedAdd(total, FieldToInteger(fields[3]));
  return CheckedToUnsigned(CheckedMultiply(total, kUnitsPerFrame));
}

}  // namespace chapmark
