#pragma once

#include <cstddef>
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

/// Appends the positions of `markerValue` to `positions`, as `ParseMarkerValue` reads them:
/// a million positions then go into one list without a list of their own for each value.
void AppendMarkerPositions(std::string_view markerValue, std::vector<std::int32_t>& positions);

/// How many positions to make room for at once when reading a file of `fileSize` bytes, a
/// project or a chapter list: a position takes about a dozen bytes in either (ten digits and a
/// blank, or a plain time code and its line break). Growing a list of a million positions step
/// by step would move it some twenty times, each time into memory the system must first hand
/// out, which costs more than reading them. Moderate for a huge file, which may hold few.
std::size_t PositionsToExpect(std::uint64_t fileSize);

/// The longest decimal text of an unsigned 32-bit value.
inline constexpr std::size_t kLongestDecimal = 10;

/// Writes the decimal text of `value` at `text`, which has room for `kLongestDecimal` bytes;
/// returns the end of what it wrote. A large project holds a million positions.
char* WriteDecimal(char* text, std::uint32_t value);

/// The longest chapter line, "-19:-53:-02:-19", that of the smallest position.
inline constexpr std::size_t kLongestTimeCode = 15;

/// The chapter line of a position, without line break. Divisions truncate toward zero and
/// remainders keep the sign of the position, so a negative position gives negative fields.
std::string PositionToTimeCode(std::int32_t position);

/// Writes the chapter line of `position`, as `PositionToTimeCode` gives it, at `text`, which
/// has room for `kLongestTimeCode` bytes; returns the end of what it wrote. A million lines
/// of a large list then go straight into the output with no string made for each.
char* WriteTimeCode(char* text, std::int32_t position);

/// The position of a chapter line cut into at least four fields (hours, minutes, seconds,
/// frames; the rest ignored). Each field is converted just before it enters the sum, so an
/// earlier overflow beats a later malformed field. Raises `EIntOverflow` when a step leaves
/// the signed 32-bit range and `ERangeError` for a negative position.
std::uint32_t TimeCodeToPosition(std::span<const std::string_view> fields);

/// What `QuickTimeCodeToPosition` gives: a position, when the line took the quick way. Not a
/// std::optional, which GCC returns through memory written in two parts and read back whole,
/// a stall on each of a million lines; this comes back in one register.
struct QuickPosition {
  std::uint32_t position = 0;
  bool taken = false;
};

/// The position of `line` when it is a plain time code, "HH:MM:SS:FF" with two decimal
/// digits in each field, and the position fits in 32 bits: the same position
/// `TimeCodeToPosition` gives for its fields, without cutting the line into fields first.
/// Not taken for any other line, which must then take that full way (and its errors).
QuickPosition QuickTimeCodeToPosition(std::string_view line);

/// Takes the plain chapter lines at the start of `bytes`, each a line that
/// `QuickTimeCodeToPosition` takes, ended by LF or CR LF as the first of them is, and appends
/// their positions to `positions`. Returns how many bytes they fill: up to the first other
/// line, or the first line that `bytes` cuts short, which must then take the way of every
/// line.
std::size_t AppendPlainLinePositions(std::string_view bytes, std::vector<std::uint32_t>& positions);

}  // namespace chapmark
