#include "program/markers.h"

#include <array>
#include <optional>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "ownutils/split_fields.h"

namespace chapmark {
namespace {

// "-19:-53:-02:-19", the line of the smallest position.
constexpr std::size_t kLongestTimeCode = 15;

// The digits of the largest 32-bit integer; a 64-bit sum of this many cannot overflow.
constexpr std::size_t kMostDecimalDigits = 10;
constexpr std::uint64_t kLargestInteger = 2147483647u;

// The value of `c` as a digit of `Base`, or `Base` when it is none. A million decimal fields
// pass here, so the base is known when this is compiled and decimal digits take one test.
template <unsigned Base>
unsigned DigitValue(char c) {
  const unsigned decimal = static_cast<unsigned>(static_cast<unsigned char>(c)) - '0';
  if (decimal < 10 || Base == 10) {
    return decimal < 10 ? decimal : Base;
  }
  // Setting the bit 0x20 makes "A" to "F" the lower-case letters and no other byte one.
  const unsigned letter = (static_cast<unsigned>(static_cast<unsigned char>(c)) | 0x20u) - 'a';
  return letter < Base - 10 ? letter + 10 : Base;
}

// The digits as an unsigned magnitude, or nothing when there are none, one is no digit of the
// base, or the magnitude passes `limit`.
template <unsigned Base>
std::optional<std::uint64_t> Magnitude(std::string_view digits, std::uint64_t limit) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    const unsigned digit = DigitValue<Base>(c);
    if (digit == Base) {
      return std::nullopt;
    }
    magnitude = magnitude * Base + digit;
    if (magnitude > limit) {
      return std::nullopt;
    }
  }
  return magnitude;
}

bool StartsWithHexPrefix(std::string_view text, std::size_t& prefixLength) {
  if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
    prefixLength = 1;
    return true;
  }
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    prefixLength = 2;
    return true;
  }
  return false;
}

// Writes `value` (|value| < 100) with at least two digits, and a sign when it is negative, at
// `text`; returns the end of what it wrote. A chapter line is four of these, a million times
// for a large list, so no string is built for each.
char* WriteTwoDigits(char* text, std::int32_t value) {
  if (value < 0) {
    *text++ = '-';
  }
  const std::int32_t magnitude = value < 0 ? -value : value;
  *text++ = static_cast<char>('0' + magnitude / 10);
  *text++ = static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace

std::int32_t FieldToInteger(std::string_view field) {
  // Nearly every field of a chapter list or a project is a few decimal digits and nothing
  // else, and millions of them make a large file: those need no checks for blanks, signs and
  // prefixes, and one for overflow at the end instead of one a digit.
  if (!field.empty() && field.size() <= kMostDecimalDigits) {
    std::uint64_t value = 0;
    bool allDigits = true;
    for (const char c : field) {
      const unsigned digit = DigitValue<10>(c);
      allDigits = allDigits && digit < 10;
      value = value * 10 + digit;
    }
    if (allDigits && value <= kLargestInteger) {
      return static_cast<std::int32_t>(value);
    }
  }
  std::string_view rest = field;
  while (!rest.empty() && rest.front() == ' ') {
    rest.remove_prefix(1);
  }
  const bool negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    rest.remove_prefix(1);
  }
  if (std::size_t prefixLength = 0; StartsWithHexPrefix(rest, prefixLength)) {
    const auto pattern = Magnitude<16>(rest.substr(prefixLength), 0xFFFF'FFFFu);
    if (!pattern) {
      RaiseConvertError(field);
    }
    // Two's complement in unsigned arithmetic: "-$80000000" wraps back onto itself.
    const auto bits = static_cast<std::uint32_t>(*pattern);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  const std::uint64_t limit = negative ? kLargestInteger + 1 : kLargestInteger;
  const auto magnitude = Magnitude<10>(rest, limit);
  if (!magnitude) {
    RaiseConvertError(field);
  }
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::vector<std::int32_t> ParseMarkerValue(std::string_view markerValue) {
  std::vector<std::int32_t> positions;
  AppendMarkerPositions(markerValue, positions);
  return positions;
}

void AppendMarkerPositions(std::string_view markerValue, std::vector<std::int32_t>& positions) {
  ownUtils::ForEachField(markerValue, ' ', [&positions](std::string_view field) {
    positions.push_back(FieldToInteger(field));
  });
}

std::string PositionToTimeCode(std::int32_t position) {
  std::string line;
  AppendTimeCode(line, position);
  return line;
}

void AppendTimeCode(std::string& text, std::int32_t position) {
  const std::int32_t framesInAll = position / kUnitsPerFrame;
  const std::int32_t secondsInAll = framesInAll / kFramesPerSecond;
  std::array<char, kLongestTimeCode> line{};
  char* end = WriteTwoDigits(line.data(), secondsInAll / 3600);
  *end++ = ':';
  end = WriteTwoDigits(end, (secondsInAll / 60) % 60);
  *end++ = ':';
  end = WriteTwoDigits(end, secondsInAll % 60);
  *end++ = ':';
  end = WriteTwoDigits(end, framesInAll % kFramesPerSecond);
  text.append(line.data(), end);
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
