#include "program/markers.h"

#include <algorithm>
#include <array>
#include <optional>

#include "errors/checked_int.h"
#include "errors/error.h"
#include "ownutils/split_fields.h"

namespace chapmark {
namespace {

// "-19:-53:-02:-19", the line of the smallest position.
constexpr std::size_t kLongestTimeCode = 15;

int DigitValue(char c, int base) {
  int value = base;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < base ? value : -1;
}

// The digits as an unsigned magnitude, or nothing when there are none, one is no digit of the
// base, or the magnitude passes `limit`.
std::optional<std::uint64_t> Magnitude(std::string_view digits, int base, std::uint64_t limit) {
  if (digits.empty()) {
    return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) {
      return std::nullopt;
    }
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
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
  std::string_view rest = field;
  while (!rest.empty() && rest.front() == ' ') {
    rest.remove_prefix(1);
  }
  const bool negative = !rest.empty() && rest.front() == '-';
  if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
    rest.remove_prefix(1);
  }
  if (std::size_t prefixLength = 0; StartsWithHexPrefix(rest, prefixLength)) {
    const auto pattern = Magnitude(rest.substr(prefixLength), 16, 0xFFFF'FFFFu);
    if (!pattern) {
      RaiseConvertError(field);
    }
    // Two's complement in unsigned arithmetic: "-$80000000" wraps back onto itself.
    const auto bits = static_cast<std::uint32_t>(*pattern);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  const auto magnitude = Magnitude(rest, 10, limit);
  if (!magnitude) {
    RaiseConvertError(field);
  }
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::vector<std::int32_t> ParseMarkerValue(std::string_view markerValue) {
  // Every field but a last one ends in a blank, so this is the count or one more.
  std::vector<std::int32_t> positions;
  positions.reserve(
      static_cast<std::size_t>(std::count(markerValue.begin(), markerValue.end(), ' ')) + 1);
  ownUtils::ForEachField(markerValue, ' ', [&positions](std::string_view field) {
    positions.push_back(FieldToInteger(field));
  });
  return positions;
}

std::string PositionToTimeCode(std::int32_t position) {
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
