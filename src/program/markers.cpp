#include "program/markers.h"

#include <charconv>
#include <system_error>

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

// Appends `value` as "%02.2d" writes it: at least two digits, after a minus sign when it is
// negative. The fields of a time code lie within -59 and 59, so negating one is safe.
void AppendTimeCodeField(std::string& line, std::int32_t value) {
  if (value < 0) {
    line += '-';
    value = -value;
  }
  if (value < 10) {
    line += '0';
  }
  line += std::to_string(value);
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
  // from_chars takes no sign, blank or prefix for an unsigned type: the digits must be all
  // that is left, and too many of them for 32 bits are an error.
  std::uint32_t magnitude = 0;
  const char* const end = rest.data() + rest.size();
  const auto [stop, error] = std::from_chars(rest.data(), end, magnitude, hexadecimal ? 16 : 10);
  const std::uint32_t limit = negative ? kLargestInteger + 1 : kLargestInteger;
  if (error != std::errc() || stop != end || (!hexadecimal && magnitude > limit)) {
    RaiseConvertError(field);
  }
  // Negated as a 32-bit pattern: "-$80000000" and "-2147483648" give the smallest integer.
  return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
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
  std::string line;
  AppendTimeCodeField(line, secondsInAll / 3600);
  line += ':';
  AppendTimeCodeField(line, (secondsInAll / 60) % 60);
  line += ':';
  AppendTimeCodeField(line, secondsInAll % 60);
  line += ':';
  AppendTimeCodeField(line, framesInAll % kFramesPerSecond);
  return line;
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
