#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The two formats of a chapter mark: a marker position of the project file, counted in
// 1200 units a frame at 25 frames a second, and a chapter time code HH:MM:SS:FF.
namespace chapmark {

inline constexpr std::int32_t kUnitsPerFrame = 1200;
inline constexpr std::int32_t kFramesPerSecond = 25;

/// The integer a field holds: leading blanks (0x20 only), at most one sign, then decimal
/// digits or "$", "x" or "0x" and hexadecimal digits, and nothing after them. Decimal values
/// must lie in the signed 32-bit range; hexadecimal ones must fit in 32 bits and are read as a
/// two's-complement pattern, negated after "-". Anything else raises `EConvertError` naming
/// the field unchanged.
std::int32_t FieldToInteger(std::string_view field);

/// The positions of a marker value, a list of integers each followed by one blank; a leading
/// blank or two blanks in a row give an empty field and so `EConvertError`.
std::vector<std::int32_t> ParseMarkerValue(std::string_view markerValue);

/// The chapter line of a position, without line break. Divisions truncate toward zero and
/// remainders keep the sign of the position, so a negative position gives negative fields.
std::string PositionToTimeCode(std::int32_t position);

/// The position of a chapter line cut into at least four fields (hours, minutes, seconds,
/// frames; the rest ignored). Each field is converted just before it enters the sum, so an
/// earlier overflow beats a later malformed field. Raises `EIntOverflow` when a step leaves
/// the signed 32-bit range and `ERangeError` for a negative position.
std::uint32_t TimeCodeToPosition(std::span<const std::string_view> fields);

}  // namespace chapmark
